/*
 * Follows, across calls, whether the tokens fed in stand inside the content of a text-only
 * element. The only state is one field holding the open element's name.
 */
#include "common/HtmlTextElements.h"

namespace {

constexpr QByteArrayView plainTextElement("plaintext");
constexpr QByteArrayView shownAsTextElements[] = {"textarea", "title", "xmp", plainTextElement};
constexpr QByteArrayView unparsedElements[] = {"iframe", "noembed", "noframes", "noscript"};

QByteArrayView TextElementOf(const HtmlToken &token, HtmlTextElements::Kind kind)
{
    for (const QByteArrayView name : shownAsTextElements)
        if (token.hasName(name))
            return name;
    if (kind == HtmlTextElements::Kind::NotMarkup)
        for (const QByteArrayView name : unparsedElements)
            if (token.hasName(name))
                return name;
    return {};
}

} // namespace

bool HtmlTextElements::IsText(const HtmlToken &token)
{
    if (!m_open.isEmpty()) {
        // Nothing ends plaintext: the rest of the page is its text.
        if (m_open == plainTextElement || !token.isEndTag(m_open))
            return true;
        // The matching end tag itself is markup: it closes the element and is reported as such.
        m_open = {};
        return false;
    }
    // "<textarea/>" in an XHTML page closes itself.
    if (token.kind == HtmlTokenKind::StartTag && token.complete && !token.selfClosing)
        m_open = TextElementOf(token, m_kind);
    return false;
}
