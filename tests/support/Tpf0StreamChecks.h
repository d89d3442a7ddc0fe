#pragma once
// The properties every input of the component-stream reader must keep, shared by the fuzz target and the
// regression tests of the inputs it found:
// - every tree the reader accepts can be written, and reading that back gives the same tree;
// - binding a tree to a class table with every kind of property either succeeds or leaves the object
//   exactly as it was.
#include "support/Tpf0Sample.h"

namespace Tpf0StreamChecks {

// Empty when the input keeps every property, else what went wrong.
inline QString Violation(const QByteArray &bytes)
{
    Tpf0::Object root;
    if (!Tpf0::ParseStream(bytes, root).ok)
        return {};

    QByteArray written;
    const Tpf0::Result write = Tpf0::WriteStream(root, written);
    if (!write.ok)
        return QStringLiteral("an accepted tree cannot be written: ") + write.error;
    Tpf0::Object again;
    const Tpf0::Result reread = Tpf0::ParseStream(written, again);
    if (!reread.ok)
        return QStringLiteral("a written tree cannot be read: ") + reread.error;
    if (!(again == root))
        return QStringLiteral("a written tree reads back different");

    // Bound to the table whatever class the stream names.
    using Tpf0Sample::Sample;
    root.className = Tpf0Sample::sampleTable().className();
    Sample sample;
    const Sample before = sample;
    if (!Tpf0Sample::sampleTable().read(root, sample).ok && !(sample == before))
        return QStringLiteral("a failed read changed the object");
    return {};
}

} // namespace Tpf0StreamChecks
