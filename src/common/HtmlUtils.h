#pragma once
// Colour texts, the standard start of a new page and the Flash movie markup. Markup is bytes.
#include <QByteArray>
#include <QColor>
#include <QDateTime>

namespace HTMLUtils {

// The maker's web address, credited in the pages and maps the programs write.
inline constexpr char VelvorWebAddress[] = "https://velvor.example/";

// Reads an HTML colour text: every "#" is dropped, then the first two characters are red, the
// next two green and the next two blue; missing parts are 0, so "FFF" is pure red. False for an
// empty text and for one whose colour characters are not hexadecimal digits (Color unchanged).
bool HTMLColorToColor(const QByteArray &text, QColor &color);
// "#RRGGBB" with upper-case hexadecimal digits.
QByteArray ColorToHTMLColor(const QColor &color);
// Red, green and blue each moved by Delta and held within 0..255, written as ColorToHTMLColor does.
QByteArray AdjustHTMLColor(const QColor &color, int delta);
// The first lines of a new page: the document type (XHTML 1.0 Strict or HTML 4.0 Transitional),
// "<html>" and three centred comment lines crediting the editor with the time Now; CR LF line ends.
QByteArray GetDocumentHeader(bool xhtml, const QDateTime &now = QDateTime::currentDateTime());
// The OBJECT/EMBED markup of a Flash movie, referring to MovieFile by its name without folder (as a
// URL). Height and Width go in as typed while each is one plain word, else quoted and escaped.
QByteArray BuildFlashObjectTag(const QByteArray &movieFile, const QByteArray &height, const QByteArray &width,
                               bool loop);

} // namespace HTMLUtils
