#pragma once
// Writes an object tree as a binary component stream: the signature "TPF0" and the root object, each value
// with the tag it carries (the Value::From... constructors pick the tags the platform's writer picks:
// the smallest integer tag that holds the number, String up to 255 bytes, else LString).
#include "common/Tpf0Value.h"

namespace Tpf0 {

// Appends the stream of root to out. Fails, leaving out as it was, when something cannot be expressed:
// a name or short string over 255 bytes, an integer outside its tag's range, an unknown tag.
Result WriteStream(const Object &root, QByteArray &out);

} // namespace Tpf0
