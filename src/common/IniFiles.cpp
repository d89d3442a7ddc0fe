#include "common/IniFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace IniFiles {

namespace {

bool fileIsThere(const QString &path)
{
    // A dangling link counts as there: writing through it must not silently replace it.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

std::optional<IniDocument> Load(const QString &path)
{
    if (path.isEmpty() || !fileIsThere(path))
        return IniDocument();
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return IniDocument::fromBytes(bytes);
}

IniDocument LoadForReading(const QString &path)
{
    return Load(path).value_or(IniDocument());
}

bool SaveBytes(const QString &path, const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Update(const QString &path, const std::function<bool(IniDocument &)> &edit,
            std::optional<QFileDevice::Permissions> permissions)
{
    const bool existed = fileIsThere(path);
    std::optional<IniDocument> document = Load(path);
    if (!document)
        return false;
    const QByteArray before = document->toBytes();
    if (!edit(*document))
        return false;
    const QByteArray after = document->toBytes();
    if (after == before && (existed || after.isEmpty()))
        return true;
    return SaveBytes(path, after, permissions);
}

} // namespace IniFiles
