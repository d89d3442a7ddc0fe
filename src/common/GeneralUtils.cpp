#include "common/GeneralUtils.h"

#include "common/ByteKeepingText.h"
#include "common/FileSaving.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GeneralUtils {

QString GetModuleFolder()
{
    // /proc/self/exe names the running executable even before QCoreApplication exists.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    if (target.isEmpty())
        return {};
    return AddTrailingBackslash(QFileInfo(target).absolutePath());
}

QString GetProgramFolder()
{
    const QString module = GetModuleFolder();
    if (!module.isEmpty())
        return module;
    return AddTrailingBackslash(QCoreApplication::applicationDirPath());
}

QString AddTrailingBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

namespace {

const QString lineBreak = QStringLiteral("\r\n");
const QString invalidFileNameChars = QStringLiteral("\\/:*?\"<>|");

QString listEntries(const QString &folder, QDir::Filters filters)
{
    const QDir dir(folder);
    return dir.entryList(filters | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase).join(lineBreak);
}

} // namespace

QString ListFiles(const QString &folder)
{
    return listEntries(folder, QDir::Files | QDir::System);
}

QString ListSubfolders(const QString &folder)
{
    return listEntries(folder, QDir::Dirs);
}

QString GetLongFileName(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return {};
    // Linux keeps one spelling of a name; the full, clean path is the name a document is known by.
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

QString ExtractFileExt(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < fileName.lastIndexOf(QLatin1Char('/')))
        return {};
    return fileName.mid(dot);
}

QString ExtractParenthesized(const QString &caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('('));
    QString inside = open < 0 ? caption : caption.mid(open + 1);
    if (inside.endsWith(QLatin1Char(')')))
        inside.chop(1);
    return inside;
}

bool IsNamedFile(const QString &fileName)
{
    return !fileName.isEmpty() && !fileName.toLower().startsWith(QLatin1String("untitled"));
}

bool HasInvalidFileNameChars(const QString &name)
{
    for (const QChar c : name) {
        if (invalidFileNameChars.contains(c))
            return true;
    }
    return false;
}

void RemoveInvalidFileNameChars(QString &name)
{
    ReplaceInvalidFileNameChars(name, {});
}

void ReplaceInvalidFileNameChars(QString &name, const QString &replacement)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (invalidFileNameChars.contains(c))
            result += replacement;
        else
            result += c;
    }
    name = result;
}

bool ExtensionInList(const QString &fileName, const QString &extensionList)
{
    const QString extension = ExtractFileExt(fileName).toLower();
    return !extension.isEmpty() && extensionList.toLower().contains(extension);
}

namespace {

// FileName relative to the folder of BaseFileName; FileName itself when either is not absolute.
QString relativePath(const QString &fileName, const QString &baseFileName)
{
    const QLatin1Char slash('/');
    if (!fileName.startsWith(slash) || !baseFileName.startsWith(slash))
        return fileName;
    const QStringList baseFolders = baseFileName.left(baseFileName.lastIndexOf(slash)).split(slash, Qt::SkipEmptyParts);
    const qsizetype nameStart = fileName.lastIndexOf(slash) + 1;
    const QStringList fileFolders = fileName.left(nameStart).split(slash, Qt::SkipEmptyParts);
    qsizetype common = 0;
    while (common < baseFolders.size() && common < fileFolders.size() && baseFolders[common] == fileFolders[common])
        ++common;
    QString result;
    for (qsizetype i = common; i < baseFolders.size(); ++i)
        result += QLatin1String("../");
    for (qsizetype i = common; i < fileFolders.size(); ++i)
        result += fileFolders[i] + slash;
    return result + fileName.mid(nameStart);
}

} // namespace

QString MakeRelativeURL(const QString &fileName, const QString &baseFileName)
{
    QString result = relativePath(fileName, baseFileName);
    // An absolute path that could not be made relative is given as a URL a browser can resolve.
    if (result.startsWith(QLatin1Char('/')))
        result.prepend(QLatin1String("file://"));
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString FileURLToRelative(const QString &url, const QString &baseFileName)
{
    return MakeRelativeURL(url.mid(7), baseFileName);
}

int BoolToInt(bool value)
{
    return value ? 1 : 0;
}

QString ReadResourceText(const QString &resourceName)
{
    QFile file(resourceName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void AdviseLargePages(void *data, qsizetype size)
{
#ifdef MADV_HUGEPAGE
    // Only whole large pages inside the buffer: its ends share pages with other memory. Below a
    // few of them the faults saved are too few to matter.
    constexpr quintptr large = 2 * 1024 * 1024;
    if (size < qsizetype(4 * large))
        return;
    const auto at = reinterpret_cast<quintptr>(data);
    const quintptr begin = (at + large - 1) & ~(large - 1);
    const quintptr end = (at + quintptr(size)) & ~(large - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

std::optional<QByteArray> ReadRegularFile(const QString &fileName, FileReadFailure *failure)
{
    const auto fail = [failure](const char *step, const QString &reason) -> std::optional<QByteArray> {
        if (failure)
            *failure = {QLatin1String(step), reason};
        return std::nullopt;
    };
    // The name's own bytes, so a file named in a legacy encoding opens too.
    const QByteArray path = ByteKeepingText::EncodeFileName(fileName);
    // Without O_NONBLOCK, opening a named pipe would wait for a writer, for ever.
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {
    };
    if (fd >= 0 && ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        // A folder opens, but it is no file to read; a pipe or a device may never end.
        ::close(fd);
        if (!S_ISDIR(info.st_mode))
            return fail("Cannot open file", FileSaving::NotARegularFileText());
        fd = -1;
        errno = EISDIR;
    }
    if (fd < 0)
        return fail("Cannot open file", FileSaving::SystemErrorText(errno));
    // A file bigger than the memory the program may take is refused before a byte is read: its
    // buffer could not be had, or would take the memory the rest of the program needs.
    const qint64 limit = LargestReadableFile();
    if (info.st_size > limit) {
        ::close(fd);
        return fail("Cannot open file", TooBigToReadText(info.st_size));
    }
    // Read into one buffer of the file's size (and one byte more, to see the end): a big page
    // grown piece by piece would be copied and its memory touched afresh at every growth, which
    // on a busy machine costs more than the reading itself. A file that grows meanwhile grows the
    // buffer as it comes.
    QByteArray content(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    AdviseLargePages(content.data(), content.size());
    qsizetype filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // A file that grows while it is read is held to the same bound.
            if (filled > limit) {
                ::close(fd);
                return fail("Cannot read file", TooBigToReadText(filled));
            }
            content.resize(content.size() + std::max<qsizetype>(content.size() / 2, 65536));
        }
        const ssize_t got = ::read(fd, content.data() + filled, size_t(content.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int errorNumber = errno;
            ::close(fd);
            return fail("Cannot read file", FileSaving::SystemErrorText(errorNumber));
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    content.truncate(filled);
    return content;
}

qint64 LargestReadableFile()
{
    // A quarter of the memory the program may have: the text is held more than once (the editor,
    // its undo, the saved copy), and the machine's other programs need theirs.
    qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * qint64(::sysconf(_SC_PAGESIZE));
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            memory = std::min(memory, qint64(limit.rlim_cur));
    }
    return memory > 0 ? memory / 4 : qint64(256) * 1024 * 1024;
}

QString TooBigToReadText(qint64 size)
{
    return QStringLiteral("It is %1 (%2 bytes), more than the program can hold in memory.")
        .arg(QLocale::c().formattedDataSize(size), QLocale::c().toString(size));
}

bool ReadFileText(const QString &fileName, QByteArray &text, QString *error)
{
    FileReadFailure failure;
    std::optional<QByteArray> content = ReadRegularFile(fileName, &failure);
    text = content ? std::move(*content) : QByteArray();
    if (!content && error)
        *error = QStringLiteral("%1 \"%2\". %3").arg(failure.step, fileName, failure.reason);
    return content.has_value();
}

bool WriteFileText(const QByteArray &text, const QString &fileName, QString *error)
{
    const FileSaving::Outcome outcome = FileSaving::WriteKeepingIdentity(text, fileName, KeptCopiesFolder());
    if (!outcome.ok && error)
        *error = outcome.error;
    return outcome.ok;
}

QString SetFileAside(const QString &fileName, const QString &suffix)
{
    const QByteArray from = ByteKeepingText::EncodeFileName(fileName);
    for (int n = 1; n < 1000; ++n) {
        const QString name = fileName + suffix + (n > 1 ? QStringLiteral(" %1").arg(n) : QString());
        const QByteArray to = ByteKeepingText::EncodeFileName(name);
        // A hard link never replaces a file of that name, and the old name goes only once the
        // new one is there.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return name;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool FileExists(const QString &fileName)
{
    struct stat info {
    };
    return ::stat(ByteKeepingText::EncodeFileName(fileName).constData(), &info) == 0;
}

QString PrivateTempFolder()
{
    // QTemporaryDir makes the folder with mode 0700 and removes it with its content at exit.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velvor-XXXXXX"));
    return folder.isValid() ? AddTrailingBackslash(folder.path()) : QString();
}

namespace {

QString &keptCopiesFolderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

QString KeptCopiesFolder()
{
    // Made inside a folder that exists, never with its parents: a user folder gone meanwhile is not
    // made again for it.
    const QString &folder = keptCopiesFolderSetting();
    if (!folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkdir(folder)))
        return AddTrailingBackslash(folder);
    return PrivateTempFolder();
}

void SetKeptCopiesFolder(const QString &folder)
{
    keptCopiesFolderSetting() = folder;
}

bool LooksBinary(QByteArrayView bytes)
{
    constexpr qsizetype probedBytes = 8 * 1024;
    return bytes.first(std::min(bytes.size(), probedBytes)).contains('\0');
}

void DeleteFileQuietly(const QString &fileName)
{
    QFile::remove(fileName);
}

bool SetHiddenAttribute(const QString &)
{
    return true;
}

QString ShownText(const QString &text)
{
    // The end of a path names the file: it gets the larger part.
    constexpr qsizetype head = 60;
    constexpr qsizetype tail = 100;
    if (text.size() <= head + tail + 1)
        return text;
    return text.first(head) + QChar(0x2026) + text.last(tail);
}

} // namespace GeneralUtils
