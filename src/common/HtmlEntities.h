#pragma once
// Character references in HTML byte strings.
#include <QByteArray>
#include <QByteArrayView>

namespace HtmlEntities {

// Replaces &amp; &lt; &gt; &quot; &apos; and numeric references (&#38; &#x26;, the ";" optional
// after digits) by their characters; code points above 127 become UTF-8. Names it does not know,
// references to invalid code points and a lone "&" stay as written.
QByteArray decode(QByteArrayView text);

} // namespace HtmlEntities
