#include "common/PreviewCopies.h"

#include "common/ByteKeepingText.h"
#include "common/FileSaving.h"
#include "common/TemporaryFiles.h"

#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace PreviewCopies {

namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// The copies this run made, by their path (as bytes), with the file each name was made as.
QHash<QByteArray, FileIdentity> &madeCopies()
{
    static QHash<QByteArray, FileIdentity> copies;
    return copies;
}

// The records this run has written.
QSet<QByteArray> &ownRecords()
{
    static QSet<QByteArray> records;
    return records;
}

const QByteArray recordPrefix = QByteArrayLiteral(".~copies");
const QByteArray recordSuffix = QByteArrayLiteral(".lst");
// A record lists one path a copy; a record far longer than a run's copies is not read past this.
constexpr qsizetype recordReadLimit = 4 * 1024 * 1024;

QByteArray recordPath(const QString &recordFolder)
{
    QByteArray folder = ByteKeepingText::EncodeFileName(recordFolder);
    if (!folder.endsWith('/'))
        folder += '/';
    return folder + recordPrefix + QByteArray::number(qint64(::getpid())) + recordSuffix;
}

Outcome failure(int errorNumber)
{
    return {Status::Failed, errorNumber, FileSaving::SystemErrorText(errorNumber)};
}

// Writes all of Bytes to Fd; the error number of a failure, 0 on success.
int writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (wrote == 0)
            return ENOSPC;
        done += wrote;
    }
    return 0;
}

// Notes Path in this run's record in RecordFolder, whole or not at all; the error number of a
// failure, 0 on success.
int note(const QByteArray &path, const QString &recordFolder)
{
    const QByteArray record = recordPath(recordFolder);
    const int fd = ::open(record.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    struct stat info {
    };
    int error = ::fstat(fd, &info) != 0 ? errno : (S_ISREG(info.st_mode) ? 0 : EINVAL);
    if (!error) {
        ownRecords().insert(record);
        error = writeAll(fd, path + '\0');
        // A part left where this cannot be undone names nothing: an entry counts by its end.
        if (error)
            [[maybe_unused]] const int undone = ::ftruncate(fd, info.st_size);
    }
    ::close(fd);
    return error;
}

bool sameFile(const struct stat &info, const FileIdentity &identity)
{
    return S_ISREG(info.st_mode) && info.st_dev == identity.device && info.st_ino == identity.inode;
}

Outcome rewrite(const QByteArray &path, const FileIdentity &identity, const QByteArray &bytes)
{
    // No link is followed and nothing is made; a pipe planted at the name does not hold the open.
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        madeCopies().remove(path);
        return {Status::NameTaken, errno, {}};
    }
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !sameFile(info, identity)) {
        ::close(fd);
        madeCopies().remove(path);
        return {Status::NameTaken, EEXIST, {}};
    }
    int error = ::ftruncate(fd, 0) == 0 ? writeAll(fd, bytes) : errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error)
        return {Status::Written, 0, {}};
    Remove(ByteKeepingText::DecodeFileName(path)); // a part of a copy shows nothing true
    return failure(error);
}

void removeRecordsWhenNoCopyIsLeft();

Outcome create(const QByteArray &path, const QByteArray &bytes, const QString &recordFolder)
{
    struct stat info {
    };
    if (::lstat(path.constData(), &info) == 0)
        return {Status::NameTaken, EEXIST, {}};
    if (!recordFolder.isEmpty())
        if (const int error = note(path, recordFolder)) {
            removeRecordsWhenNoCopyIsLeft(); // a record made for this copy alone names nothing
            return failure(error);
        }
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? Outcome{Status::NameTaken, EEXIST, {}} : failure(errno);
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.constData());
        return failure(error);
    }
    madeCopies().insert(path, {info.st_dev, info.st_ino});
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error)
        return {Status::Written, 0, {}};
    Remove(ByteKeepingText::DecodeFileName(path));
    return failure(error);
}

void removeRecordsWhenNoCopyIsLeft()
{
    if (!madeCopies().isEmpty())
        return;
    for (const QByteArray &record : std::as_const(ownRecords()))
        ::unlink(record.constData());
    ownRecords().clear();
}

// The paths a record lists, read without following a link or waiting on a pipe, up to the limit.
QList<QByteArray> listedPaths(int folderFd, const char *recordName)
{
    const int fd = ::openat(folderFd, recordName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {
    };
    QByteArray text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.resize(qsizetype(std::min<off_t>(info.st_size, recordReadLimit)));
        qsizetype filled = 0;
        while (filled < text.size()) {
            const ssize_t got = ::read(fd, text.data() + filled, size_t(text.size() - filled));
            if (got <= 0 && errno != EINTR)
                break;
            if (got > 0)
                filled += got;
        }
        text.truncate(filled);
    }
    ::close(fd);
    QList<QByteArray> paths = text.split('\0');
    paths.removeLast(); // what follows the last end is no whole entry
    return paths;
}

struct FolderCloser {
    void operator()(DIR *dir) const { ::closedir(dir); }
};

} // namespace

Outcome Write(const QString &path, const QByteArray &bytes, const QString &recordFolder)
{
    const QByteArray encoded = ByteKeepingText::EncodeFileName(path);
    const auto made = madeCopies().constFind(encoded);
    if (made != madeCopies().cend())
        return rewrite(encoded, *made, bytes);
    return create(encoded, bytes, recordFolder);
}

void Remove(const QString &path)
{
    const QByteArray encoded = ByteKeepingText::EncodeFileName(path);
    const auto made = madeCopies().constFind(encoded);
    if (made == madeCopies().cend())
        return;
    struct stat info {
    };
    if (::lstat(encoded.constData(), &info) == 0 && sameFile(info, *made))
        ::unlink(encoded.constData());
    madeCopies().remove(encoded);
    removeRecordsWhenNoCopyIsLeft();
}

bool Made(const QString &path)
{
    return madeCopies().contains(ByteKeepingText::EncodeFileName(path));
}

int RemoveCopiesOfEndedRuns(const QString &recordFolder)
{
    QByteArray folder = ByteKeepingText::EncodeFileName(recordFolder);
    if (folder.isEmpty())
        return 0;
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.constData()));
    if (!dir)
        return 0;
    const int folderFd = ::dirfd(dir.get());
    const qint64 ownProcess = ::getpid();
    if (!folder.endsWith('/'))
        folder += '/';
    int removed = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArrayView name(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        if (!name.startsWith(recordPrefix) || !name.endsWith(recordSuffix))
            continue;
        bool isNumber = false;
        const qint64 process =
            name.sliced(recordPrefix.size(), name.size() - recordPrefix.size() - recordSuffix.size()).toLongLong(&isNumber);
        // A record of this process's number that this run did not write was left by an ended run
        // whose number came round again.
        const bool ended = process == ownProcess ? !ownRecords().contains(folder + name.toByteArray())
                                                 : TemporaryFiles::ProcessEnded(process);
        if (!isNumber || process <= 0 || !ended)
            continue;
        for (const QByteArray &path : listedPaths(folderFd, entry->d_name)) {
            // Only a file named as a copy of that run, never a link or a folder.
            const QByteArrayView fileName = QByteArrayView(path).sliced(path.lastIndexOf('/') + 1);
            struct stat info {
            };
            if (path.startsWith('/') && TemporaryFiles::PreviewCopyProcess(fileName) == process
                && ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.constData()) == 0)
                ++removed;
        }
        ::unlinkat(folderFd, entry->d_name, 0);
    }
    return removed;
}

} // namespace PreviewCopies
