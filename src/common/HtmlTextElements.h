#pragma once
// The elements whose content browsers take as text up to the element's end tag rather than as
// markup, followed token by token: a tag standing in such content is no tag.
#include "common/HtmlTokenizer.h"

class HtmlTextElements
{
public:
    enum class Kind : quint8 {
        // Content the page shows as it is written: textarea, title, xmp, and plaintext (which no
        // end tag closes).
        ShownAsText,
        // Content browsers read no markup in at all: the above, and iframe, noembed, noframes and
        // noscript (as read with scripts on).
        NotMarkup,
    };

    explicit HtmlTextElements(Kind kind) : m_kind(kind) {}

    // Feeds the next token. True when it stands in such content and is to be taken as text; false
    // when it is markup, in which case a complete start tag of such an element begins its content
    // and its end tag ends it.
    bool IsText(const HtmlToken &token);

private:
    Kind m_kind;
    QByteArrayView m_open; // the element whose content the tokens stand in; empty outside
};
