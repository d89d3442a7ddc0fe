#include "common/IniFiles.h"

#include "common/FileSaving.h"
#include "common/GeneralUtils.h"
#include "common/IniFileText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace IniFiles {

namespace {

bool fileIsThere(const QString &path)
{
    // A dangling link counts as there: writing through it must not silently replace it.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QList<FileFailure> &writeFailures()
{
    static QList<FileFailure> failures;
    return failures;
}

QList<FileFailure> &readFailures()
{
    static QList<FileFailure> failures;
    return failures;
}

// Each file once, with the reason of its latest failure.
void noteFailure(QList<FileFailure> &failures, const QString &path, const QString &reason)
{
    const auto known = std::find_if(failures.begin(), failures.end(),
                                    [&](const FileFailure &failure) { return failure.path == path; });
    if (known == failures.end())
        failures.append({path, reason});
    else
        known->reason = reason;
}

bool remember(const QString &path, const QString &reason)
{
    noteFailure(writeFailures(), path, reason);
    return false;
}

// QFileDevice's permission flags as a mode: an owner flag or a user flag grants the owner's bit.
unsigned iniModeOf(QFileDevice::Permissions permissions)
{
    unsigned mode = 0;
    if (permissions & (QFileDevice::ReadOwner | QFileDevice::ReadUser))
        mode |= 0400;
    if (permissions & (QFileDevice::WriteOwner | QFileDevice::WriteUser))
        mode |= 0200;
    if (permissions & (QFileDevice::ExeOwner | QFileDevice::ExeUser))
        mode |= 0100;
    if (permissions & QFileDevice::ReadGroup)
        mode |= 0040;
    if (permissions & QFileDevice::WriteGroup)
        mode |= 0020;
    if (permissions & QFileDevice::ExeGroup)
        mode |= 0010;
    if (permissions & QFileDevice::ReadOther)
        mode |= 0004;
    if (permissions & QFileDevice::WriteOther)
        mode |= 0002;
    if (permissions & QFileDevice::ExeOther)
        mode |= 0001;
    return mode;
}

// What tells one state of a file from another: another program's write changes the time of the
// change (ctime, which no one can set back) or the size, a replace changes the identity.
struct IniFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const IniFileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
               && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<IniFileStamp> iniStampOf(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return IniFileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// The last bytes read or written of each file, with its document once one was asked for: a file
// of many megabytes is read once, not once per value, and read again only when it changed.
struct CachedIniFile {
    IniFileStamp stamp;
    // In pieces once the program wrote them: a big file written with one change is not joined.
    PieceText bytes;
    std::optional<IniDocument> document;
};

QHash<QString, CachedIniFile> &cachedIniFiles()
{
    static QHash<QString, CachedIniFile> files;
    return files;
}

CachedIniFile *cachedIniFile(const QString &path)
{
    const std::optional<IniFileStamp> stamp = iniStampOf(path);
    const auto found = cachedIniFiles().find(path);
    if (found == cachedIniFiles().end())
        return nullptr;
    if (stamp && found->stamp == *stamp)
        return &*found;
    cachedIniFiles().erase(found);
    return nullptr;
}

// What the program itself has just written is kept at once: it knows those bytes. (Another
// program that wrote the file again within the same tick of the clock, to the same size, would go
// unseen until the file changes again; the program's own writes come in bursts at the end, and
// reading the whole file again after each would read a big file once per value.)
void keepIniFile(const QString &path, const PieceText &bytes, std::optional<IniDocument> document)
{
    if (const std::optional<IniFileStamp> stamp = iniStampOf(path))
        cachedIniFiles().insert(path, CachedIniFile{*stamp, bytes, std::move(document)});
    else
        cachedIniFiles().remove(path);
}

// A file changed in the current tick of the clock the file system stamps files with may change
// again within that tick and keep its stamp: what was read of it then is not kept. Files are
// stamped from the coarse clock, in its ticks, or in whole seconds (two on some file systems)
// where their times carry no fraction.
bool changedJustNow(const IniFileStamp &stamp, const timespec &now)
{
    const auto nanoseconds = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    timespec tick{};
    ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
    const bool wholeSeconds = stamp.modified.tv_nsec == 0 && stamp.changed.tv_nsec == 0;
    const qint64 margin = wholeSeconds ? qint64(2000000000) : nanoseconds(tick);
    const qint64 latest = std::max(nanoseconds(stamp.modified), nanoseconds(stamp.changed));
    return latest + margin >= nanoseconds(now);
}

// A file that cannot be read is noted with the reason: a folder, a pipe or a device in its place
// (never waited on nor read), a link that leads nowhere, no rights.
std::optional<QByteArray> readIniAnew(const QString &path, QString *reason)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    const std::optional<IniFileStamp> before = iniStampOf(path);
    GeneralUtils::FileReadFailure failure;
    std::optional<QByteArray> read = GeneralUtils::ReadRegularFile(path, &failure);
    if (!read) {
        noteFailure(readFailures(), path, failure.reason);
        if (reason)
            *reason = failure.reason;
        return std::nullopt;
    }
    // Saved by another tool in UTF-16, or with carriage returns alone as line ends: read as the
    // text it holds.
    const QByteArray bytes = IniFileText::TextOfFile(std::move(*read));
    // Kept only when the file did not change while it was read, nor just before.
    if (before && iniStampOf(path) == before && !changedJustNow(*before, now))
        cachedIniFiles().insert(path, CachedIniFile{*before, PieceText(bytes), std::nullopt});
    return bytes;
}

} // namespace

QList<FileFailure> TakeWriteFailures()
{
    return std::exchange(writeFailures(), {});
}

QList<FileFailure> TakeReadFailures()
{
    return std::exchange(readFailures(), {});
}

namespace {

QString reasonAmong(const QList<FileFailure> &failures, const QString &path)
{
    for (const FileFailure &failure : failures)
        if (failure.path == path)
            return failure.reason;
    return {};
}

} // namespace

QString WriteFailureReason(const QString &path)
{
    return reasonAmong(writeFailures(), path);
}

QString ReadFailureReason(const QString &path)
{
    return reasonAmong(readFailures(), path);
}

namespace {

std::optional<PieceText> readText(const QString &path, QString *reason)
{
    if (path.isEmpty() || !fileIsThere(path)) {
        cachedIniFiles().remove(path);
        return PieceText();
    }
    if (const CachedIniFile *cached = cachedIniFile(path))
        return cached->bytes;
    const std::optional<QByteArray> read = readIniAnew(path, reason);
    return read ? std::optional<PieceText>(PieceText(*read)) : std::nullopt;
}

// With Read given, it gets the bytes the document was made of. Taken, the document kept of the
// file is handed over rather than copied (for a change: a document of a million sections that
// another holds too would be copied whole at the first change); the next reader makes it again
// unless it is given back.
enum class Kept { Shared, Taken };
std::optional<IniDocument> load(const QString &path, QString *reason, PieceText *read = nullptr,
                                Kept kept = Kept::Shared)
{
    const std::optional<PieceText> bytes = readText(path, reason);
    if (!bytes)
        return std::nullopt;
    if (read)
        *read = *bytes;
    CachedIniFile *cached = path.isEmpty() ? nullptr : cachedIniFile(path);
    if (!cached)
        return IniDocument::fromBytes(bytes->joined());
    if (!cached->document)
        cached->document = IniDocument::fromBytes(cached->bytes.joined());
    if (kept == Kept::Taken)
        return std::exchange(cached->document, std::nullopt);
    return cached->document;
}

// A document taken and not changed goes back to be read again, while the file is as it was.
void giveBack(const QString &path, IniDocument &&document)
{
    if (CachedIniFile *cached = path.isEmpty() ? nullptr : cachedIniFile(path); cached && !cached->document)
        cached->document = std::move(document);
}

} // namespace

std::optional<QByteArray> ReadBytes(const QString &path)
{
    const std::optional<PieceText> text = readText(path, nullptr);
    return text ? std::optional<QByteArray>(text->joined()) : std::nullopt;
}

std::optional<IniDocument> Load(const QString &path)
{
    return load(path, nullptr);
}

IniDocument LoadForReading(const QString &path)
{
    return Load(path).value_or(IniDocument());
}

namespace {

// The first bytes of a regular file (never waiting on a pipe or a device); empty for none.
QByteArray iniFileStart(const QString &path)
{
    char start[2];
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    struct stat info {
    };
    const ssize_t got = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::read(fd, start, sizeof start) : 0;
    ::close(fd);
    return QByteArray(start, got > 0 ? qsizetype(got) : 0);
}

// The text written in its pieces, as they are; a file in UTF-16 stays in UTF-16.
bool saveText(const QString &path, const PieceText &text, std::optional<QFileDevice::Permissions> permissions)
{
    if (path.isEmpty())
        return false;
    const std::optional<unsigned> mode = permissions ? std::optional<unsigned>(iniModeOf(*permissions)) : std::nullopt;
    cachedIniFiles().remove(path);
    const QByteArray start = iniFileStart(path);
    const QByteArray utf16 = IniFileText::IsUtf16(start) ? IniFileText::Utf16FileOf(text.joined(), start) : QByteArray();
    const FileSaving::Outcome outcome =
        FileSaving::WriteKeepingIdentity(utf16.isEmpty() ? text.pieces() : QList<QByteArrayView>{utf16}, path,
                                         GeneralUtils::KeptCopiesFolder(), mode);
    if (!outcome.ok)
        return remember(path, FileSaving::SystemErrorText(outcome.errorNumber ? outcome.errorNumber : EIO));
    return true;
}

} // namespace

bool SaveBytes(const QString &path, const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    const PieceText text(bytes);
    if (!saveText(path, text, permissions))
        return false;
    keepIniFile(path, text, std::nullopt);
    return true;
}

bool Update(const QString &path, const std::function<bool(IniDocument &)> &edit,
            std::optional<QFileDevice::Permissions> permissions)
{
    QString unreadable;
    PieceText read;
    std::optional<IniDocument> document = load(path, &unreadable, &read, Kept::Taken);
    // A file that cannot be read is not written over: what it holds, or what it is, stays.
    if (!document)
        return remember(path, unreadable);
    const quint64 before = document->revision();
    const bool edited = edit(*document);
    if (document->revision() == before)
        giveBack(path, std::move(*document));
    if (!edited)
        return false;
    // Unchanged: nothing to write (a missing file that stays empty is not made either). A section
    // written afresh with what it held comes out as the same bytes: nothing to write either.
    if (document->revision() == before)
        return true;
    // The text in pieces: the ranges of the bytes read that no change reached are compared with
    // what was read only where they lie elsewhere, and written from where they were read.
    const PieceText after = document->text();
    if (after == read)
        return true;
    if (!saveText(path, after, permissions))
        return false;
    keepIniFile(path, after, std::move(document));
    return true;
}

IniDocument HeldValues(const IniStore &store)
{
    IniDocument held;
    if (store)
        store(held);
    return held;
}

bool UpdateChanged(const QString &path, const IniDocument &baseline, const IniStore &store)
{
    const IniDocument held = HeldValues(store);
    return Update(path, [&](IniDocument &file) {
        for (const QByteArray &section : held.sectionNames()) {
            for (const QByteArray &key : held.keyNames(section)) {
                const std::optional<QByteArray> value = held.value(section, key);
                if (value && (baseline.value(section, key) != value || !file.value(section, key)))
                    file.setValue(section, key, *value);
            }
        }
        return true;
    });
}

} // namespace IniFiles
