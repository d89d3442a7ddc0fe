#include "common/IniFileText.h"

#include <QStringConverter>

namespace IniFileText {

namespace {

const QByteArray littleEndianMark("\xff\xfe", 2);
const QByteArray bigEndianMark("\xfe\xff", 2);

// A file of carriage returns alone, with no line feed at all (as some tools end lines), has each
// of them end its line as a CR LF does. In a file of line feeds a carriage return alone is a byte
// of its line, kept as it is.
QByteArray withReturnsAsLineEnds(QByteArray text)
{
    if (!text.contains('\r') || text.contains('\n'))
        return text;
    return text.replace('\r', QByteArrayLiteral("\r\n"));
}

} // namespace

bool IsUtf16(QByteArrayView fileStart)
{
    return fileStart.startsWith(littleEndianMark) || fileStart.startsWith(bigEndianMark);
}

QByteArray TextOfFile(QByteArray bytes)
{
    if (IsUtf16(bytes)) {
        QStringDecoder decode(bytes.startsWith(littleEndianMark) ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::Default);
        const QString text = decode(QByteArrayView(bytes).sliced(2));
        bytes = text.toUtf8();
    }
    return withReturnsAsLineEnds(std::move(bytes));
}

QByteArray Utf16FileOf(QByteArrayView text, QByteArrayView fileStart)
{
    const bool little = fileStart.startsWith(littleEndianMark);
    QStringEncoder encode(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                          QStringConverter::Flag::Default);
    const QByteArray encoded = encode(QString::fromUtf8(text));
    return (little ? littleEndianMark : bigEndianMark) + encoded;
}

} // namespace IniFileText
