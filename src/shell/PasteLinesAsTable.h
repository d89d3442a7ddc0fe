#pragma once
// The start of the table that "Paste Lines as Table" puts around the selection.
#include <QByteArray>

// "<table>" followed, for every non-empty line of Text in order, by "<tr><td>", the line and
// "</td></tr>", with no line breaks in between. Lines end at CR LF, LF or CR.
QByteArray LinesAsTableStart(const QByteArray &text);
