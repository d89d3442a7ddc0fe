#include "common/Tpf0File.h"

#include "common/GeneralUtils.h"

#include <QFile>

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
    QString error;
    if (!GeneralUtils::WriteFileText(bytes, path, &error))
        return Result::Failure(error);
    return Result::Success();
}

} // namespace Tpf0
