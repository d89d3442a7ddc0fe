#include "common/IniFiles.h"

#include "common/FileSaving.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace IniFiles {

namespace {

bool fileIsThere(const QString &path)
{
    // A dangling link counts as there: writing through it must not silently replace it.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QList<WriteFailure> &writeFailures()
{
    static QList<WriteFailure> failures;
    return failures;
}

bool remember(const QString &path, int errorNumber)
{
    QList<WriteFailure> &failures = writeFailures();
    const bool known = std::any_of(failures.cbegin(), failures.cend(),
                                   [&](const WriteFailure &failure) { return failure.path == path; });
    if (!known)
        failures.append({path, FileSaving::SystemErrorText(errorNumber)});
    return false;
}

} // namespace

QList<WriteFailure> TakeWriteFailures()
{
    return std::exchange(writeFailures(), {});
}

std::optional<QByteArray> ReadBytes(const QString &path)
{
    if (path.isEmpty() || !fileIsThere(path))
        return QByteArray();
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<IniDocument> Load(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes)
        return std::nullopt;
    return IniDocument::fromBytes(*bytes);
}

IniDocument LoadForReading(const QString &path)
{
    return Load(path).value_or(IniDocument());
}

bool SaveBytes(const QString &path, const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    if (path.isEmpty())
        return false;
    errno = 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return remember(path, errno ? errno : EACCES);
    if (permissions && !file.setPermissions(*permissions)) {
        const int errorNumber = errno ? errno : EPERM;
        file.cancelWriting();
        return remember(path, errorNumber);
    }
    if (file.write(bytes) != bytes.size()) {
        const int errorNumber = errno ? errno : EIO;
        file.cancelWriting();
        return remember(path, errorNumber);
    }
    if (!file.commit())
        return remember(path, errno ? errno : EIO);
    return true;
}

bool Update(const QString &path, const std::function<bool(IniDocument &)> &edit,
            std::optional<QFileDevice::Permissions> permissions)
{
    const bool existed = fileIsThere(path);
    std::optional<IniDocument> document = Load(path);
    if (!document)
        return remember(path, QFileInfo(path).isDir() ? EISDIR : EACCES);
    const QByteArray before = document->toBytes();
    if (!edit(*document))
        return false;
    const QByteArray after = document->toBytes();
    if (after == before && (existed || after.isEmpty()))
        return true;
    return SaveBytes(path, after, permissions);
}

} // namespace IniFiles
