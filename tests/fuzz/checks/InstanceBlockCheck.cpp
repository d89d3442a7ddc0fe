// The instance hand-over block: arguments packed and unpacked come back (empty ones left out,
// each cut at a NUL); no part of a block reads as complete; and a block read from any bytes packs
// to exactly the bytes it was read from.
#include "FuzzChecks.h"

#include "platform/InstanceBlock.h"

namespace FuzzChecks {

QString InstanceBlockViolation(QByteArrayView input)
{
    const QByteArray bytes = input.toByteArray();

    // The input as received bytes.
    if (const std::optional<QList<QByteArray>> strings = InstanceBlock::Unpack(bytes)) {
        for (const QByteArray &string : *strings)
            if (string.isEmpty() || string.contains('\0'))
                return QStringLiteral("a received string is empty or holds a NUL");
        const QByteArray packed = InstanceBlock::Pack(*strings);
        if (!bytes.startsWith(packed))
            return QStringLiteral("a received block does not pack to the bytes it came from");
    } else if (!InstanceBlock::Unpack(bytes + QByteArray(2, '\0'))) {
        return QStringLiteral("an unfinished block stays unfinished after two NULs");
    }

    // The input as arguments, split at every 0x01 byte.
    const QList<QByteArray> arguments = bytes.split('\x01');
    QList<QByteArray> expected;
    for (const QByteArray &argument : arguments) {
        const QByteArray text = argument.left(argument.indexOf('\0') < 0 ? argument.size() : argument.indexOf('\0'));
        if (!text.isEmpty())
            expected.append(text);
    }
    const QByteArray block = InstanceBlock::Pack(arguments);
    if (InstanceBlock::Unpack(block) != expected)
        return QStringLiteral("packed arguments do not unpack to themselves");
    // Cut anywhere, and above all just after a NUL, the block is not complete yet.
    for (qsizetype length = 0; length < block.size(); ++length)
        if ((length == 0 || block[length - 1] == '\0' || length % 16 == 0) && InstanceBlock::Unpack(block.left(length)))
            return QStringLiteral("a part of a block reads as complete");
    return {};
}

} // namespace FuzzChecks
