#pragma once
// Text that keeps every byte it came from. Settings values and file names are bytes; most are UTF-8,
// but a value or a name written by an older program may be Latin-1. Decoding maps valid UTF-8 as
// usual and each byte of an invalid sequence to the lone surrogate U+DC00 + byte (a code point that
// valid UTF-8 never yields); encoding maps those back. So Encode(Decode(b)) == b for any bytes b,
// and for valid UTF-8 both are the ordinary conversions.
#include <QByteArray>
#include <QString>

namespace ByteKeepingText {

QString Decode(QByteArrayView bytes);
QByteArray Encode(QStringView text);

// File names: the bytes the file system gave, and back.
inline QString DecodeFileName(QByteArrayView bytes)
{
    return Decode(bytes);
}
inline QByteArray EncodeFileName(QStringView name)
{
    return Encode(name);
}

} // namespace ByteKeepingText
