#pragma once
// The bytes of an INI file as another tool may have saved them, and the text the INI layer reads:
// a file in UTF-16 (it begins with its byte order mark) is read as the same text in UTF-8, and in a
// file whose lines end in carriage returns alone each ends its line as a CR LF does (a change then
// writes the file with CR LF). A file in UTF-16 is written back in UTF-16, with its mark, so that
// it never holds two encodings.
#include <QByteArray>
#include <QByteArrayView>

namespace IniFileText {

// The text of the file's bytes.
QByteArray TextOfFile(QByteArray bytes);
// True when a file that begins with these bytes is written in UTF-16.
bool IsUtf16(QByteArrayView fileStart);
// The text as the bytes of a file in UTF-16 of the order FileStart's mark gives, the mark first.
QByteArray Utf16FileOf(QByteArrayView text, QByteArrayView fileStart);

} // namespace IniFileText
