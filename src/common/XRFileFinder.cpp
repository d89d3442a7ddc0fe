#include "common/XRFileFinder.h"

#include "common/GeneralUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

const TFileAttributes defaultAttributes = ffNormal | ffArchive | ffReadonly | ffHidden | ffSystem;

// "*" any run, "?" one unit; mask and name are already case-folded.
template <typename Char>
bool globMatch(const Char *mask, qsizetype maskLength, const Char *name, qsizetype nameLength)
{
    qsizetype m = 0, n = 0, starMask = -1, starName = 0;
    while (n < nameLength) {
        if (m < maskLength && (mask[m] == Char('?') || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (m < maskLength && mask[m] == Char('*')) {
            starMask = m++;
            starName = n;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < maskLength && mask[m] == Char('*'))
        ++m;
    return m == maskLength;
}

// As on Windows, "name.*" also finds "name": the extension may be missing altogether.
template <typename Char>
bool maskMatch(const Char *mask, qsizetype maskLength, const Char *name, qsizetype nameLength)
{
    if (globMatch(mask, maskLength, name, nameLength))
        return true;
    return maskLength >= 2 && mask[maskLength - 2] == Char('.') && mask[maskLength - 1] == Char('*')
           && globMatch(mask, maskLength - 2, name, nameLength);
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

class MaskMatcher
{
public:
    explicit MaskMatcher(const QString &mask)
        : m_folded(mask.toCaseFolded()), m_ascii(isAscii(mask.toUtf8())),
          m_matchesAll(mask == QLatin1String("*") || mask == QLatin1String("*.*"))
    {
        if (m_ascii)
            m_asciiLower = mask.toLatin1().toLower();
    }

    bool matches(const QString &name) const
    {
        if (m_matchesAll)
            return true;
        const QString folded = name.toCaseFolded();
        return maskMatch(m_folded.utf16(), m_folded.size(), folded.utf16(), folded.size());
    }

    // A raw file name from the directory; ASCII names are matched without building a QString.
    bool matches(QByteArrayView name) const
    {
        if (m_matchesAll)
            return true;
        if (!m_ascii || name.size() > NAME_MAX || !isAscii(name))
            return matches(QFile::decodeName(name.toByteArray()));
        char lower[NAME_MAX + 1];
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char c = name[i];
            lower[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
        }
        return maskMatch(m_asciiLower.constData(), m_asciiLower.size(), lower, name.size());
    }

private:
    QString m_folded;
    QByteArray m_asciiLower;
    bool m_ascii;
    bool m_matchesAll; // "*" and "*.*" (a name without extension too)
};

struct DirCloser {
    void operator()(DIR *dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Opens a folder for listing; below the start folder a symbolic link is refused. The path
// loses its trailing "/" first: with it, the kernel would follow a link despite O_NOFOLLOW.
DirHandle openFolder(const QByteArray &path, bool followLink)
{
    const QByteArray target = path.size() > 1 && path.endsWith('/') ? path.chopped(1) : path;
    const int fd = open(target.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return {};
    DIR *dir = fdopendir(fd);
    if (!dir)
        close(fd);
    return DirHandle(dir);
}

QString expandFileName(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

} // namespace

TXRFileInfo::TXRFileInfo(const TXRFileInfo &other)
{
    *this = other;
}

TXRFileInfo &TXRFileInfo::operator=(const TXRFileInfo &other)
{
    if (this == &other)
        return *this;
    Name = other.Name;
    m_path = other.inWalk() ? other.m_walkFolderPath + other.m_walkName : other.m_path;
    m_walkFolderPath.clear();
    m_walkName = nullptr;
    m_walkFolderFd = -1;
    m_isFolder = other.m_isFolder;
    m_statusLoaded = other.m_statusLoaded;
    m_readonlyLoaded = other.m_readonlyLoaded;
    m_readonly = other.m_readonly;
    m_size = other.m_size;
    m_time = other.m_time;
    return *this;
}

TFileAttributes TXRFileInfo::Attributes() const
{
    if (m_isFolder)
        return ffDirectory;
    if (!m_readonlyLoaded) {
        m_readonly = inWalk() ? faccessat(m_walkFolderFd, m_walkName, W_OK, AT_EACCESS) != 0
                              : faccessat(AT_FDCWD, m_path.constData(), W_OK, AT_EACCESS) != 0;
        m_readonlyLoaded = true;
    }
    return m_readonly ? ffArchive | ffReadonly : TFileAttributes(ffArchive);
}

qint64 TXRFileInfo::Size() const
{
    loadStatus();
    return m_size;
}

QDateTime TXRFileInfo::Time() const
{
    loadStatus();
    return m_time;
}

int TXRFileInfo::OpenForReading() const
{
    const int flags = O_RDONLY | O_CLOEXEC;
    return inWalk() ? openat(m_walkFolderFd, m_walkName, flags) : open(m_path.constData(), flags);
}

void TXRFileInfo::loadStatus() const
{
    if (m_statusLoaded)
        return;
    m_statusLoaded = true;
    struct stat info;
    if (inWalk() ? fstatat(m_walkFolderFd, m_walkName, &info, 0) != 0 : stat(m_path.constData(), &info) != 0)
        return;
    if (!m_isFolder)
        m_size = info.st_size;
    m_time = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000,
                                            Qt::UTC);
}

class TXRFileFinder::Walk
{
public:
    Walk(TXRFileFinder &finder, const QString &startFolder)
        : m_finder(finder), m_mask(SearchMask(finder.m_filename)), m_selected(finder.m_attributes)
    {
        const QByteArray start = QFile::encodeName(startFolder);
        if (char *real = realpath(start.constData(), nullptr)) {
            m_realRoot = real;
            free(real);
            if (!m_realRoot.endsWith('/'))
                m_realRoot += '/';
        }
    }

    void folderStep(const QString &folder, const QByteArray &path, bool isStart);

private:
    enum class EntryKind { Skip, File, Folder, LinkedFile, LinkedFolder };

    EntryKind classify(int dirFd, const dirent &entry, const QByteArray &path) const;
    bool linkStaysInside(const QByteArray &linkPath) const;
    bool isEnteredFolder(const struct stat &info) const;
    bool linkedFileInEnteredFolder(int dirFd, const char *name) const;
    void report(int dirFd, const QString &folder, const QByteArray &folderPath, const char *rawName,
                const QString &name, bool isFolder);

    TXRFileFinder &m_finder;
    MaskMatcher m_mask;
    TFileAttributes m_selected;
    QByteArray m_realRoot; // the start folder without links, with a trailing "/"
    // The folders the walk has entered (device and inode): all lie inside the start folder, as the
    // walk enters no link below it. Most links that loop lead back to one of them.
    std::set<std::pair<dev_t, ino_t>> m_enteredFolders;
};

// From the directory entry's type when the file system gives it, else from the entry itself.
TXRFileFinder::Walk::EntryKind TXRFileFinder::Walk::classify(int dirFd, const dirent &entry,
                                                             const QByteArray &path) const
{
    unsigned char type = entry.d_type;
    struct stat info;
    if (type == DT_UNKNOWN) {
        if (fstatat(dirFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return EntryKind::Skip;
        type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : 0;
    }
    if (type == DT_REG)
        return EntryKind::File;
    if (type == DT_DIR)
        return EntryKind::Folder;
    if (type != DT_LNK || fstatat(dirFd, entry.d_name, &info, 0) != 0) // dangling links too
        return EntryKind::Skip;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return EntryKind::Skip;
    // Whether the target lies inside: at once when it is a folder the walk has entered, or a file
    // of one; else by the target's full path, which costs a look at every folder on the way.
    const bool inside = !m_realRoot.isEmpty()
                        && ((S_ISDIR(info.st_mode) && isEnteredFolder(info))
                            || (S_ISREG(info.st_mode) && linkedFileInEnteredFolder(dirFd, entry.d_name))
                            || linkStaysInside(path + entry.d_name));
    if (!inside)
        return EntryKind::Skip;
    return S_ISDIR(info.st_mode) ? EntryKind::LinkedFolder : EntryKind::LinkedFile;
}

bool TXRFileFinder::Walk::isEnteredFolder(const struct stat &info) const
{
    return m_enteredFolders.count({info.st_dev, info.st_ino}) != 0;
}

// A link whose text names a plain file (not another link) in a folder the walk has entered: the
// folder part of the text is opened as it stands, links on the way included, and checked by its
// identity.
bool TXRFileFinder::Walk::linkedFileInEnteredFolder(int dirFd, const char *name) const
{
    char target[PATH_MAX];
    const ssize_t length = readlinkat(dirFd, name, target, sizeof target - 1);
    if (length <= 0 || length >= ssize_t(sizeof target - 1))
        return false;
    target[length] = '\0';
    char *const slash = std::strrchr(target, '/');
    const char *const fileName = slash ? slash + 1 : target;
    if (!*fileName || std::strcmp(fileName, ".") == 0 || std::strcmp(fileName, "..") == 0)
        return false;
    int folderFd = dirFd;
    if (slash) {
        *slash = '\0';
        folderFd = openat(dirFd, slash == target ? "/" : target, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0)
            return false;
    }
    struct stat folder;
    struct stat file;
    const bool inside = fstat(folderFd, &folder) == 0 && isEnteredFolder(folder)
                        && fstatat(folderFd, fileName, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode);
    if (folderFd != dirFd)
        close(folderFd);
    return inside;
}

bool TXRFileFinder::Walk::linkStaysInside(const QByteArray &linkPath) const
{
    if (m_realRoot.isEmpty())
        return false;
    char *real = realpath(linkPath.constData(), nullptr);
    if (!real)
        return false;
    const QByteArray target = QByteArray(real) + '/';
    free(real);
    return target.startsWith(m_realRoot);
}

void TXRFileFinder::Walk::report(int dirFd, const QString &folder, const QByteArray &folderPath, const char *rawName,
                                 const QString &name, bool isFolder)
{
    TXRFileInfo found;
    found.Name = name;
    found.m_walkFolderPath = folderPath;
    found.m_walkName = rawName;
    found.m_walkFolderFd = dirFd;
    found.m_isFolder = isFolder;
    // The kind alone decides unless only ffReadonly (of the file attributes) is chosen.
    const TFileAttributes known = isFolder ? ffDirectory : ffArchive;
    const bool selected = (known & m_selected)
                          || (!isFolder && m_selected.testFlag(ffReadonly) && found.Attributes().testFlag(ffReadonly));
    if (selected && m_finder.OnFound)
        m_finder.OnFound(folder, found);
}

void TXRFileFinder::Walk::folderStep(const QString &folder, const QByteArray &path, bool isStart)
{
    if (m_finder.OnNewFolder) {
        bool ignoreFolder = false;
        m_finder.OnNewFolder(folder, ignoreFolder);
        if (ignoreFolder)
            return;
    }
    if (m_finder.m_stopped)
        return;
    DirHandle dir = openFolder(path, isStart);
    if (!dir)
        return; // a folder that cannot be listed yields no entries
    const int dirFd = dirfd(dir.get());
    struct stat entered;
    if (fstat(dirFd, &entered) == 0)
        m_enteredFolders.insert({entered.st_dev, entered.st_ino});
    std::vector<std::pair<QString, QByteArray>> subfolders;
    while (!m_finder.m_stopped) {
        const dirent *entry = readdir(dir.get());
        if (!entry)
            break;
        const QByteArrayView name(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        if (name.startsWith('.'))
            continue;
        const bool matches = m_mask.matches(name);
        if (!matches && (!m_finder.m_subfolders || entry->d_type == DT_REG))
            continue;
        const EntryKind kind = classify(dirFd, *entry, path);
        if (kind == EntryKind::Skip || (!matches && kind != EntryKind::Folder))
            continue;
        // Names that do not survive the trip through QString could not be opened by the owner.
        // Plain ASCII names, the usual ones, need no trip through the locale's decoder.
        const bool ascii = isAscii(name);
        const QString qname = ascii ? QString::fromLatin1(name) : QFile::decodeName(entry->d_name);
        if (!ascii && QFile::encodeName(qname) != name)
            continue;
        if (matches)
            report(dirFd, folder, path, entry->d_name, qname,
                   kind == EntryKind::Folder || kind == EntryKind::LinkedFolder);
        if (kind == EntryKind::Folder && m_finder.m_subfolders)
            subfolders.emplace_back(qname, path + entry->d_name + '/');
    }
    dir.reset(); // one open folder at a time, however deep the tree
    for (const auto &[subfolderName, subfolderPath] : subfolders) {
        if (m_finder.m_stopped)
            return;
        folderStep(folder + subfolderName + QLatin1Char('/'), subfolderPath, false);
    }
}

TXRFileFinder::TXRFileFinder() : m_attributes(defaultAttributes), m_filename(QStringLiteral("*.*"))
{
}

bool TXRFileFinder::SetFilename(const QString &value, QString *error)
{
    if (value.contains(QLatin1Char('/'))) {
        if (error)
            *error = value + QStringLiteral("\n\rInvalid filename specified");
        return false;
    }
    m_filename = value;
    return true;
}

bool TXRFileFinder::SetLocation(const QString &value, QString *error)
{
    if (!value.isEmpty() && !QFileInfo(value).isDir()) {
        if (error)
            *error = expandFileName(value) + QStringLiteral("\n\rdirectory does not exists");
        return false;
    }
    m_location = value.size() > 1 && value.endsWith(QLatin1Char('/')) ? value.chopped(1) : value;
    return true;
}

QString TXRFileFinder::SearchMask(const QString &filename)
{
    if (filename.isEmpty())
        return QStringLiteral("*.*");
    return filename.contains(QLatin1Char('.')) ? filename : filename + QStringLiteral(".*");
}

bool TXRFileFinder::MatchesMask(const QString &mask, const QString &name)
{
    return MaskMatcher(mask).matches(name);
}

void TXRFileFinder::Execute()
{
    const QString startFolder = GeneralUtils::AddTrailingBackslash(m_location.isEmpty() ? QDir::currentPath()
                                                                                        : expandFileName(m_location));
    m_stopped = false;
    Walk walk(*this, startFolder);
    walk.folderStep(startFolder, QFile::encodeName(startFolder), true);
}
