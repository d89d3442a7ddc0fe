#include "common/Tpf0File.h"

#include "common/GeneralUtils.h"

namespace Tpf0 {

Result ReadStreamFile(const QString &path, QByteArray &bytes)
{
    // Neither a pipe nor a file bigger than the program can hold is read.
    QString error;
    if (!GeneralUtils::ReadFileText(path, bytes, &error))
        return Result::Failure(error);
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
