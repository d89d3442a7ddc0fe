#pragma once
// The few places where a browser reads a page otherwise than the byte tokenizer does, for the
// hand-over to the visual editor: elements whose content it reads as text up to their end tag
// (the tokenizer does so for script and style only), and the refresh that the editor keeps out.
#include <QByteArray>
#include <QByteArrayView>

struct HtmlToken;

// Script, style, textarea, title, xmp, iframe, noembed and noframes (Name in lower case).
bool TakesTextToItsEndTag(QByteArrayView name);

// The offset of the end tag "</" + Name in LowerText at or after From (Name and LowerText in lower
// case; the name must end there), else -1.
qsizetype FindEndTag(const QByteArray &lowerText, QByteArrayView name, qsizetype from);

// A meta refresh, which the editor keeps out of its page.
bool IsRefresh(const HtmlToken &token);
