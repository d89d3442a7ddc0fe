/*
 * Converts HTML colour texts to and from QColor, shifts colours, and builds two fixed pieces of
 * markup: a new page's header and a Flash OBJECT/EMBED block. The colour parser gathers the hex
 * pairs that are present in reverse order, so the low byte of one parsed number is red. The markup
 * builders join byte arrays with CR LF line ends. The Flash builder passes each typed size through
 * unquotedSize, which writes it bare or in quotes.
 */
#include "common/HtmlUtils.h"

#include "common/HtmlEntities.h"
#include "common/StringUtils.h"

#include <algorithm>

namespace HTMLUtils {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

QByteArray twoHexDigits(int value)
{
    // QByteArray::number(10, 16) gives "a", padded to "0a", then "0A"; every value from 0 to 255
    // gives exactly two digits.
    return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
}

} // namespace

bool HTMLColorToColor(const QByteArray &text, QColor &color)
{
    if (text.isEmpty())
        return false;
    // The copy is needed because replace changes its own array in place and text is const.
    const QByteArray digits = QByteArray(text).replace("#", "");
    // Blue, green and red as far as the text reaches, most significant first.
    QByteArray hex;
    // Building BB GG RR puts red in the low byte: "#1A2B3C" gives "3C2B1A", value 0x3C2B1A, so red
    // 0x1A, green 0x2B, blue 0x3C. Five digits "12345" take only the red and green pairs: value
    // 0x3412. Characters past the sixth are never read.
    if (digits.size() > 5)
        hex += digits.mid(4, 2);
    if (digits.size() > 3)
        hex += digits.mid(2, 2);
    if (digits.size() > 1)
        hex += digits.left(2);
    // Only characters copied into hex are checked. With a single digit hex stays empty, all_of is
    // true, and value 0 gives black.
    if (!std::all_of(hex.begin(), hex.end(), isHexDigit))
        return false;
    const uint value = hex.isEmpty() ? 0 : hex.toUInt(nullptr, 16);
    color = QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    return true;
}

QByteArray ColorToHTMLColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return '#' + twoHexDigits(rgb.red()) + twoHexDigits(rgb.green()) + twoHexDigits(rgb.blue());
}

QByteArray AdjustHTMLColor(const QColor &color, int delta)
{
    const QColor rgb = color.toRgb();
    // A red of 250 with delta 10 gives 255; a red of 5 with delta -10 gives 0.
    const auto shift = [delta](int part) { return std::clamp(part + delta, 0, 255); };
    return ColorToHTMLColor(QColor(shift(rgb.red()), shift(rgb.green()), shift(rgb.blue())));
}

QByteArray GetDocumentHeader(bool xhtml, const QDateTime &now)
{
    const QByteArray lineEnd = "\r\n";
    // Each credit line is the text passed through StringUtils::CenterText with 45, wrapped in
    // "<!-- " and " -->", and ended with CR LF.
    const auto comment = [&lineEnd](const QByteArray &text) {
        return "<!-- " + StringUtils::CenterText(text, 45) + " -->" + lineEnd;
    };
    const QByteArray docType = xhtml ? QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">")
                                     : QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
    return docType + lineEnd + "<html>" + lineEnd + comment("Velvor HTML Editor") + comment(VelvorWebAddress)
           + comment("Brewed on " + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1());
}

namespace {

// A typed size for an attribute written without quotes: as typed while it is one plain word, else in
// quotes and escaped, so a blank, a quote or an empty text cannot start another attribute.
QByteArray unquotedSize(const QByteArray &typed)
{
    // Bytes at or below a space and the characters "'=<>` end the plain word. Bytes above 0x7F
    // pass because the cast is unsigned.
    const bool plainWord = !typed.isEmpty() && std::none_of(typed.begin(), typed.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || QByteArrayView("\"'=<>`").contains(c);
    });
    return plainWord ? typed : '"' + HtmlEntities::encodeAttribute(typed) + '"';
}

} // namespace

QByteArray BuildFlashObjectTag(const QByteArray &movieFile, const QByteArray &typedHeight,
                               const QByteArray &typedWidth, bool loop)
{
    // lastIndexOf returns -1 when there is no '/', so mid(0) keeps the whole text.
    const QByteArray name = HtmlEntities::encodeUrlAttribute(movieFile.mid(movieFile.lastIndexOf('/') + 1));
    const QByteArray height = unquotedSize(typedHeight);
    const QByteArray width = unquotedSize(typedWidth);
    // The OBJECT's PARAM takes "True" or "False"; the EMBED attribute takes the lower-case form of
    // the same word.
    const QByteArray loopValue = loop ? "True" : "False";
    const QByteArray lineEnd = "\r\n";
    return "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\""
           "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=4,0,0,0\" "
           "ID=Untitled WIDTH="
           + width + " HEIGHT=" + height + ">" + lineEnd + "<PARAM NAME=movie VALUE=\"" + name + "\">" + lineEnd
           + "<PARAM NAME=quality VALUE=high>" + lineEnd + "<PARAM NAME=loop VALUE=" + loopValue + ">" + lineEnd
           + "<EMBED src=\"" + name + "\" loop=" + loopValue.toLower() + " quality=high " + lineEnd + "WIDTH=" + width
           + " HEIGHT=" + height + " TYPE=\"application/x-shockwave-flash\" " + lineEnd
           + "PLUGINSPAGE=\"http://www.macromedia.com/go/getflashplayer\">" + lineEnd + "</EMBED>" + lineEnd
           + "</OBJECT>";
}

} // namespace HTMLUtils
