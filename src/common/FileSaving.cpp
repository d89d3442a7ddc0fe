#include "common/FileSaving.h"

#include "common/ByteKeepingText.h"
#include "common/KeptCopyRecord.h"
#include "common/TemporaryFiles.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace FileSaving {

namespace {

constexpr int maxLinkDepth = 40;

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int value) : fd(value) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Closes now and reports a failed close (a late write error on some file systems).
    bool close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }
};

QString displayName(const QByteArray &path)
{
    return ByteKeepingText::DecodeFileName(path);
}

Outcome failure(const char *what, const QByteArray &path, int errorNumber, Method method = Method::Created)
{
    Outcome outcome;
    outcome.method = method;
    outcome.errorNumber = errorNumber;
    outcome.error =
        QStringLiteral("%1 \"%2\". %3").arg(QString::fromLatin1(what), displayName(path), SystemErrorText(errorNumber));
    return outcome;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray baseNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a name finally stands for: symbolic links are followed, also to a target that does not
// exist yet (then it is created there). Nothing for a loop of links.
bool resolveLinks(QByteArray &path, int &errorNumber)
{
    for (int depth = 0; depth < maxLinkDepth; ++depth) {
        struct stat info {
        };
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        QByteArray target(info.st_size > 0 ? info.st_size + 1 : PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length < 0) {
            errorNumber = errno;
            return false;
        }
        target.truncate(length);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    errorNumber = ELOOP;
    return false;
}

using Pieces = QList<QByteArrayView>;

qsizetype totalSize(const Pieces &pieces)
{
    qsizetype size = 0;
    for (const QByteArrayView piece : pieces)
        size += piece.size();
    return size;
}

// Writes the pieces one after another from Offset on, as many at a time as one call takes.
bool writeAll(int fd, const Pieces &pieces, off_t offset)
{
    std::vector<iovec> parts;
    parts.reserve(size_t(pieces.size()));
    for (const QByteArrayView piece : pieces)
        if (!piece.isEmpty())
            parts.push_back({const_cast<char *>(piece.data()), size_t(piece.size())});
    for (size_t first = 0; first < parts.size();) {
        const int count = int(std::min<size_t>(parts.size() - first, IOV_MAX));
        const ssize_t written = ::pwritev(fd, parts.data() + first, count, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        offset += written;
        // Past the parts written whole; the rest of one written in part is written next.
        for (size_t left = size_t(written); left > 0;) {
            iovec &part = parts[first];
            const size_t taken = std::min(left, part.iov_len);
            part.iov_base = static_cast<char *>(part.iov_base) + taken;
            part.iov_len -= taken;
            left -= taken;
            if (part.iov_len == 0)
                ++first;
        }
    }
    return true;
}

bool readAll(int fd, QByteArray &bytes)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(buffer, got);
    }
}

// A new file with a name no one else uses, in Folder, with the mode the user's umask gives (or
// less, with a smaller mode asked). The name says which process made it, so a leftover of a killed
// run can be told and removed.
int createUnique(const QByteArray &folder, const QByteArray &stem, QByteArray &name, mode_t mode = 0666)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryFiles::SaveTemporaryName(folder, stem);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool hasExtendedAttributes(const QByteArray &path)
{
    return ::listxattr(path.constData(), nullptr, 0) > 0;
}

// Writes a new file beside the old one and renames it over it. False with Retry set when the new
// file could not be given the old owner and group: the caller writes in place instead.
Outcome replaceAtomically(const Pieces &bytes, const QByteArray &path, const struct stat *old,
                          std::optional<unsigned> exactMode, bool &retry)
{
    retry = false;
    const Method method = old ? Method::Replaced : Method::Created;
    const QByteArray folder = folderOf(path);
    QByteArray temporary;
    Descriptor file(createUnique(folder, baseNameOf(path), temporary, exactMode ? mode_t(*exactMode) : 0666));
    if (file.fd < 0)
        return failure("Cannot create file", path, errno, method);
    const auto discard = [&](int errorNumber) {
        ::unlink(temporary.constData());
        return failure("Cannot write file", path, errorNumber, method);
    };
    if (old) {
        struct stat made {
        };
        if (::fstat(file.fd, &made) != 0)
            return discard(errno);
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid)
            && ::fchown(file.fd, old->st_uid, old->st_gid) != 0) {
            ::unlink(temporary.constData());
            retry = true;
            return {};
        }
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(file.fd, exactMode ? mode_t(*exactMode) : old->st_mode & 07777) != 0)
            return discard(errno);
    } else if (exactMode && ::fchmod(file.fd, mode_t(*exactMode)) != 0) {
        return discard(errno);
    }
    if (!writeAll(file.fd, bytes, 0) || ::fsync(file.fd) != 0)
        return discard(errno);
    if (!file.close())
        return discard(errno);
    if (::rename(temporary.constData(), path.constData()) != 0)
        return discard(errno);
    Descriptor folderHandle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderHandle.fd >= 0)
        ::fsync(folderHandle.fd); // the rename itself is durable; a failure here loses nothing
    Outcome outcome;
    outcome.ok = true;
    outcome.method = method;
    return outcome;
}

const QByteArray keptCopyStem = QByteArrayLiteral("saved");

// Puts the old bytes back over the file in place (its other names see them), synced. The file
// changes in the order a killed run leaves a file its record can tell: its length first (cut to
// the old length, or the old bytes past its end written), then block by block from the last to the
// first, so that at any moment it is new blocks, one mixed block and old blocks. With the file's
// bytes known, the blocks that hold the old bytes already are not written.
bool putBackOldBytes(int fd, qsizetype currentSize, const QByteArray *current, const QByteArray &oldBytes)
{
    constexpr qsizetype block = KeptCopyRecord::BlockSize;
    const qsizetype oldSize = oldBytes.size();
    if (currentSize > oldSize && ::ftruncate(fd, oldSize) != 0)
        return false;
    if (currentSize < oldSize && !writeAll(fd, {QByteArrayView(oldBytes).sliced(currentSize)}, currentSize))
        return false;
    const qsizetype held = std::min(currentSize, oldSize);
    for (qsizetype begin = held > 0 ? (held - 1) / block * block : -1; begin >= 0; begin -= block) {
        const QByteArrayView bytes = QByteArrayView(oldBytes).sliced(begin, std::min(block, oldSize - begin));
        if (current && begin + bytes.size() <= current->size()
            && QByteArrayView(*current).sliced(begin, bytes.size()) == bytes)
            continue;
        if (!writeAll(fd, {bytes}, begin))
            return false;
    }
    return ::fsync(fd) == 0;
}

qsizetype sizeOfOpenFile(int fd)
{
    struct stat info {
    };
    return ::fstat(fd, &info) == 0 ? qsizetype(info.st_size) : -1;
}

Outcome writeInPlace(const Pieces &bytes, const QByteArray &path, const QString &backupFolder,
                     std::optional<unsigned> exactMode)
{
    constexpr Method method = Method::InPlace;
    QByteArray oldBytes;
    {
        Descriptor reader(::open(path.constData(), O_RDONLY | O_CLOEXEC));
        if (reader.fd < 0 || !readAll(reader.fd, oldBytes))
            return failure("Cannot read file", path, errno, method);
    }

    // The old bytes are kept until the new ones are safely on disk.
    const QByteArray backupDir = ByteKeepingText::EncodeFileName(backupFolder);
    if (backupDir.isEmpty())
        return failure("Cannot keep a copy of file", path, ENOENT, method);
    QByteArray backup;
    {
        const QByteArray folder = backupDir.endsWith('/') ? backupDir.chopped(1) : backupDir;
        Descriptor copy(createUnique(folder, keptCopyStem, backup));
        if (copy.fd < 0)
            return failure("Cannot keep a copy of file", path, errno, method);
        const QByteArray header = KeptCopyRecord::Header(path, oldBytes, bytes);
        if (!writeAll(copy.fd, {header, oldBytes}, 0) || ::fsync(copy.fd) != 0 || !copy.close()) {
            const int errorNumber = errno;
            ::unlink(backup.constData());
            return failure("Cannot keep a copy of file", path, errorNumber, method);
        }
        Descriptor folderHandle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folderHandle.fd >= 0)
            ::fsync(folderHandle.fd);
    }

    Descriptor file(::open(path.constData(), O_WRONLY | O_CLOEXEC));
    if (file.fd < 0 || (exactMode && ::fchmod(file.fd, mode_t(*exactMode)) != 0)) {
        const int errorNumber = errno;
        ::unlink(backup.constData());
        return failure("Cannot write file", path, errorNumber, method);
    }
    // Reserve the space first, so a full disk is found before a byte of the file changes.
    const qsizetype size = totalSize(bytes);
    if (size > 0 && ::fallocate(file.fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS
        && errno != EINVAL) {
        const int errorNumber = errno;
        ::unlink(backup.constData());
        return failure("Cannot write file", path, errorNumber, method);
    }
    if (writeAll(file.fd, bytes, 0) && ::ftruncate(file.fd, size) == 0 && ::fsync(file.fd) == 0 && file.close()) {
        ::unlink(backup.constData());
        Outcome outcome;
        outcome.ok = true;
        outcome.method = method;
        return outcome;
    }
    const int errorNumber = errno;
    Outcome outcome = failure("Cannot write file", path, errorNumber, method);
    if (file.fd < 0)
        file.fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    const qsizetype currentSize = file.fd >= 0 ? sizeOfOpenFile(file.fd) : -1;
    const bool restored =
        currentSize >= 0 && putBackOldBytes(file.fd, currentSize, nullptr, oldBytes) && file.close();
    if (restored)
        ::unlink(backup.constData());
    else
        outcome.error += QStringLiteral(" The previous content is kept in \"%1\".").arg(displayName(backup));
    return outcome;
}

} // namespace

Outcome WriteKeepingIdentity(const QByteArray &bytes, const QString &fileName, const QString &backupFolder,
                             std::optional<unsigned> exactMode)
{
    return WriteKeepingIdentity(Pieces{bytes}, fileName, backupFolder, exactMode);
}

Outcome WriteKeepingIdentity(const QList<QByteArrayView> &bytes, const QString &fileName, const QString &backupFolder,
                             std::optional<unsigned> exactMode)
{
    QByteArray path = ByteKeepingText::EncodeFileName(fileName);
    if (path.isEmpty())
        return failure("Cannot create file", path, ENOENT);
    int errorNumber = 0;
    if (!resolveLinks(path, errorNumber))
        return failure("Cannot create file", path, errorNumber);

    struct stat old {
    };
    if (::stat(path.constData(), &old) != 0) {
        if (errno != ENOENT)
            return failure("Cannot create file", path, errno);
        bool retry = false;
        return replaceAtomically(bytes, path, nullptr, exactMode, retry);
    }
    if (S_ISDIR(old.st_mode))
        return failure("Cannot write file", path, EISDIR, Method::Replaced);
    // A pipe or a device is no document: reading its old content could wait for ever.
    if (!S_ISREG(old.st_mode)) {
        Outcome refused = failure("Cannot write file", path, EINVAL, Method::InPlace);
        refused.error = QStringLiteral("Cannot write file \"%1\". %2").arg(displayName(path), NotARegularFileText());
        return refused;
    }
    // The user's own say over the file counts: one that may not be written is not replaced either.
    if (::access(path.constData(), W_OK) != 0)
        return failure("Cannot write file", path, errno, Method::InPlace);

    const bool replaceable = old.st_nlink == 1 && ::access(folderOf(path).constData(), W_OK | X_OK) == 0
                             && !hasExtendedAttributes(path);
    if (replaceable) {
        bool retry = false;
        Outcome outcome = replaceAtomically(bytes, path, &old, exactMode, retry);
        if (!retry)
            return outcome;
    }
    return writeInPlace(bytes, path, backupFolder, exactMode);
}

namespace {

bool readWholeFile(const QByteArray &path, QByteArray &bytes, int flags = 0)
{
    Descriptor reader(::open(path.constData(), O_RDONLY | O_CLOEXEC | flags));
    return reader.fd >= 0 && readAll(reader.fd, bytes);
}

// A name in the backup folder for the old bytes of File as a file of their own, one not taken yet.
QByteArray setApartName(const QByteArray &folder, const QByteArray &path)
{
    const QByteArray stem = folder + '/' + baseNameOf(path) + " (previous content";
    QByteArray name = stem + ')';
    // A name that cannot be looked at (a folder the program may not enter) is taken too: the
    // write to it then says why it failed.
    for (int n = 2; n < 10000 && ::access(name.constData(), F_OK) == 0; ++n)
        name = stem + ' ' + QByteArray::number(n) + ')';
    return name;
}

// What the next start does with one record of a run that ended: nothing when its file is as the
// write left it whole or never touched, the old bytes back when the file is what the write (or an
// earlier putting back) was cut short in, and the file left alone when it is anything else, its
// old bytes set apart as a file of their own for the user.
std::optional<UnfinishedSave> recoverOne(const QByteArray &folder, const QByteArray &recordPath)
{
    QByteArray bytes;
    if (!readWholeFile(recordPath, bytes, O_NOFOLLOW))
        return std::nullopt;
    const std::optional<KeptCopyRecord::Record> record = KeptCopyRecord::Parse(bytes);
    if (!record && !KeptCopyRecord::StartsAsRecord(bytes))
        return std::nullopt; // not a record this program can read
    bytes.clear();
    if (!record || !record->whole()) {
        // The copy was not finished, so the file was not touched (it is changed only once its copy
        // is on disk): the file is left as it is, and the part of a copy goes.
        ::unlink(recordPath.constData());
        return std::nullopt;
    }
    UnfinishedSave save;
    save.fileName = displayName(record->path);
    save.keptCopy = displayName(recordPath);
    struct stat info {
    };
    if (::stat(record->path.constData(), &info) != 0) {
        if (errno == ENOENT) {
            ::unlink(recordPath.constData()); // the file is gone: nothing is left to mend
            return std::nullopt;
        }
        save.error = SystemErrorText(errno);
        return save;
    }
    if (!S_ISREG(info.st_mode)) {
        save.error = NotARegularFileText();
        return save;
    }
    KeptCopyRecord::FileState state = KeptCopyRecord::FileState::Other;
    QByteArray current;
    if (KeptCopyRecord::SizeFits(quint64(info.st_size), *record)) {
        if (!readWholeFile(record->path, current, O_NONBLOCK)) {
            save.error = SystemErrorText(errno);
            return save;
        }
        state = KeptCopyRecord::StateOf(current, *record);
    }
    switch (state) {
    case KeptCopyRecord::FileState::Old:
    case KeptCopyRecord::FileState::New:
        ::unlink(recordPath.constData());
        return std::nullopt;
    case KeptCopyRecord::FileState::Mixed: {
        Descriptor file(::open(record->path.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        save.restored = file.fd >= 0 && putBackOldBytes(file.fd, current.size(), &current, record->oldBytes)
                        && file.close();
        if (save.restored) {
            ::unlink(recordPath.constData());
            save.keptCopy.clear();
        } else {
            save.error = SystemErrorText(errno);
        }
        return save;
    }
    case KeptCopyRecord::FileState::Other:
        break;
    }
    // Changed since the run ended: not the program's to write. The old bytes become a file the
    // user can open.
    save.changedSince = true;
    const QByteArray apart = setApartName(folder, record->path);
    const Outcome written = WriteKeepingIdentity(record->oldBytes, displayName(apart), displayName(folder));
    if (written.ok) {
        ::unlink(recordPath.constData());
        save.keptCopy = displayName(apart);
    } else {
        save.error = SystemErrorText(written.errorNumber);
    }
    return save;
}

} // namespace

QList<UnfinishedSave> RecoverUnfinishedSaves(const QString &backupFolder)
{
    QList<UnfinishedSave> found;
    QByteArray folder = ByteKeepingText::EncodeFileName(backupFolder);
    if (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    DIR *dir = folder.isEmpty() ? nullptr : ::opendir(folder.constData());
    if (!dir)
        return found;
    QList<QByteArray> leftovers;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.' + keptCopyStem + '.') && TemporaryFiles::IsSaveLeftover(name))
            leftovers.append(folder + '/' + name);
    }
    ::closedir(dir);
    for (const QByteArray &recordPath : leftovers)
        if (std::optional<UnfinishedSave> save = recoverOne(folder, recordPath))
            found.append(*save);
    return found;
}

QString NotARegularFileText()
{
    return QStringLiteral("It is not a regular file (a pipe, a device or a socket).");
}

QString SystemErrorText(int errorNumber)
{
    char buffer[256];
    // The GNU form returns the text, in the buffer or a static string.
    const char *text = ::strerror_r(errorNumber, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

} // namespace FileSaving
