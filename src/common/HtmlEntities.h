#pragma once
// Character references in HTML byte strings.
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

} // namespace HtmlEntities
