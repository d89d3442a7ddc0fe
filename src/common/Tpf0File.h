#pragma once
// Whole-file reads and atomic writes of component streams, with the error as a message.
#include "common/Tpf0Value.h"

namespace Tpf0 {

Result ReadStreamFile(const QString &path, QByteArray &bytes);
// Creates or replaces the file in one step: a failed write leaves the old file as it was.
Result WriteStreamFile(const QString &path, const QByteArray &bytes);

} // namespace Tpf0
