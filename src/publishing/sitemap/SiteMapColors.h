#pragma once
// Colour values of site-map profiles ($00BBGGRR, system colours $FF0000nn, -1 for none) as HTML text.
#include <QString>

namespace SiteMapColors {

constexpr qint32 NoColor = -1;

// Empty for NoColor; otherwise "#RRGGBB" in upper case, a system colour taken from the application's
// current palette first.
QString ColorToHTMLHex(qint32 color);

} // namespace SiteMapColors
