#pragma once
// Character references in HTML byte strings, and the one place where texts typed into fields are
// written as attribute values.
#include <QByteArray>
#include <QByteArrayView>

namespace HtmlEntities {

// Replaces &amp; &lt; &gt; &quot; &apos; and numeric references (&#38; &#x26;, the ";" optional
// after digits) by their characters; code points above 127 become UTF-8. Names it does not know,
// references to invalid code points and a lone "&" stay as written.
QByteArray decode(QByteArrayView text);

// An attribute value as the page means it: decode() outside the server blocks closed in it
// (<?...?>, <%...%>, <!--#...-->), which stay as written.
QByteArray decodeAttribute(QByteArrayView value);

// Text for an attribute value inside double quotes that decodeAttribute gives back unchanged:
// "&" as &amp; (except where it starts a named reference that decode() keeps, so &eacute; still
// names its character), '"' as &quot;, "<" and ">" as &lt; and &gt;, CR and LF as &#13; and &#10;.
// Apostrophes stay. Server blocks closed in the text are written as they are.
QByteArray encodeAttribute(QByteArrayView text);

// A typed URL for an attribute value inside double quotes, keeping its meaning: '"' and the blanks
// and control characters inside it become %XX (the blanks at either end, tabs and line breaks, which
// a browser drops from a URL, stay), everything else stays as typed (a %XX the user wrote included);
// then it is escaped as encodeAttribute does, except that an "&" starting a complete character
// reference (&amp; &#38; &eacute;) stays, as such a URL was taken from a page's source. Server blocks
// closed in the text are written as they are.
QByteArray encodeUrlAttribute(QByteArrayView url);

// Text or an attribute value of a page as XML wants it: a numeric reference written without its
// ";" gets it, and every other "&" that starts no complete reference (&name; &#digits; &#xhex;) is
// written as &amp;. The rest stays byte for byte, server blocks closed in the text included.
QByteArray quoteBareAmpersands(QByteArrayView text);

// One part of a mailto: URL (the address, or a header value such as the subject) for an attribute
// value inside double quotes: every byte but letters, digits, "-._~" and "!$'()*+,;:@" becomes %XX,
// so "&", "?", "=", "#" and "%" cannot end the part. Server blocks closed in the text stay as written.
QByteArray encodeMailtoPart(QByteArrayView text);

} // namespace HtmlEntities
