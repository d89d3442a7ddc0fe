#include "common/Tpf0File.h"

#include <QFile>
#include <QSaveFile>

namespace Tpf0 {

Result ReadStreamFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result::Failure(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return Result::Success();
}

Result WriteStreamFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::Failure(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    file.write(bytes);
    if (!file.commit())
        return Result::Failure(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
    return Result::Success();
}

} // namespace Tpf0
