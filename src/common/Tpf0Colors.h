#pragma once
// Colours of component streams: a 32-bit value in blue-green-red order ($00BBGGRR), stored as the
// identifier of a named colour (clWhite, clNavy, clBtnFace...) when it has one, else as an integer.
#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace Tpf0 {

// The colour value of a named colour (letter case ignored), or nothing for an unknown name.
std::optional<qint32> ColorFromIdent(const QByteArray &ident);
// The name of a colour value (the first name when two share a value), or empty when it has none.
QByteArray ColorIdent(qint32 color);

} // namespace Tpf0
