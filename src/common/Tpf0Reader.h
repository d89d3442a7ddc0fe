#pragma once
// Reads a binary component stream: the signature "TPF0", then one object (optional flags prefix, class
// name, object name, properties up to an empty name, child objects up to a 0 byte). Every length is
// checked against the bytes that remain and nesting is bounded, so a damaged or hostile file gives an
// error, never a crash or a huge allocation.
#include "common/Tpf0Value.h"

namespace Tpf0 {

inline const QByteArray Signature = QByteArrayLiteral("TPF0");
// Deepest nesting of objects, lists and collections that a stream may use.
inline constexpr int MaxNesting = 64;

// Parses bytes into root. On failure root is left as it was and the message names the byte offset.
// Bytes after the root object are ignored.
Result ParseStream(const QByteArray &bytes, Object &root);

} // namespace Tpf0
