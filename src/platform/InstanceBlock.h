#pragma once
// The command-line block a second start hands to the running instance: every argument as its
// bytes followed by one NUL, then one more NUL. Without arguments the block is a single NUL.
#include <QByteArray>
#include <QList>

#include <optional>

namespace InstanceBlock {

// Packs the arguments. An empty argument would read as the end of the block, so it is left out;
// the receiver ignores empty strings anyway. An argument is cut at its first NUL, if any.
QByteArray Pack(const QList<QByteArray> &arguments);

// The strings of a complete block, in order, up to the terminating empty one; bytes after it are
// ignored. Nothing while the terminating NUL has not arrived yet.
std::optional<QList<QByteArray>> Unpack(const QByteArray &received);

} // namespace InstanceBlock
