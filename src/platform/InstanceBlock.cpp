/*
 * Converts between the argument list and the NUL-separated block: Pack trims each argument at its
 * first NUL and drops empty ones, while Unpack reads strings until an empty one.
 */
#include "platform/InstanceBlock.h"

namespace InstanceBlock {

QByteArray Pack(const QList<QByteArray> &arguments)
{
    QByteArray block;
    for (const QByteArray &argument : arguments) {
        const qsizetype nul = argument.indexOf('\0');
        const QByteArray text = nul < 0 ? argument : argument.left(nul);
        if (text.isEmpty())
            continue;
        block += text;
        block += '\0';
    }
    block += '\0';
    return block;
}

std::optional<QList<QByteArray>> Unpack(const QByteArray &received)
{
    QList<QByteArray> strings;
    qsizetype start = 0;
    while (start < received.size()) {
        const qsizetype end = received.indexOf('\0', start);
        if (end < 0)
            break;
        // The empty string ends the block: for "a\0\0", "a" is taken, start moves to 2, the next
        // NUL is also at 2, and {"a"} is returned.
        if (end == start)
            return strings;
        strings.append(received.mid(start, end - start));
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace InstanceBlock
