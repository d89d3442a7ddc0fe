/*
 * Helpers that follow a browser's reading of a page where the byte tokenizer differs.
 * BrowserTokens wraps HtmlTokenizer and passes its tokens on, but skips any token that starts
 * inside the text of an element read up to its end tag. That end tag is looked up in a lower-case
 * copy of the whole source, which is made once, on first need.
 */
#include "workspace/visual/BrowserReading.h"

bool TakesTextToItsEndTag(QByteArrayView name)
{
    for (const char *element : {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"})
        if (name == element)
            return true;
    return false;
}

bool DropsLeadingLineBreak(QByteArrayView name)
{
    return name == "pre" || name == "textarea" || name == "listing";
}

qsizetype LineBreakLength(QByteArrayView bytes, qsizetype at)
{
    if (at >= bytes.size())
        return 0;
    if (bytes[at] == '\n')
        return 1;
    if (bytes[at] != '\r')
        return 0;
    // CR LF counts as 2 bytes, and a lone CR as 1.
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

qsizetype FindEndTag(const QByteArray &lowerText, QByteArrayView name, qsizetype from)
{
    const QByteArray endTag = "</" + name.toByteArray();
    // A match counts only when the name ends there, so "</scripts" is passed over when looking for
    // "</script"; an end tag that ends the text also counts.
    for (qsizetype at = lowerText.indexOf(endTag, from); at >= 0; at = lowerText.indexOf(endTag, at + 1)) {
        const qsizetype after = at + endTag.size();
        if (after >= lowerText.size())
            return at;
        const char c = lowerText[after];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '/' || c == '>')
            return at;
    }
    return -1;
}

bool IsRefresh(const HtmlToken &token)
{
    return token.isStartTag("meta")
           && HtmlTokenizer::equalsIgnoreCase(token.attributeValue("http-equiv").trimmed(), "refresh");
}

BrowserTokens::BrowserTokens(QByteArrayView source) : m_source(source), m_tokenizer(source) {}

bool BrowserTokens::next(HtmlToken &token)
{
    m_textRunsToTheEnd = false;
    while (m_tokenizer.next(token)) {
        // Tokens that start before m_textUntil lie inside raw text and are dropped.
        if (token.span.offset < m_textUntil)
            continue;
        if (token.kind == HtmlTokenKind::StartTag) {
            const QByteArray name = HtmlTokenizer::toLower(token.tagName());
            if (TakesTextToItsEndTag(name)) {
                if (m_lower.isEmpty())
                    m_lower = HtmlTokenizer::toLower(m_source);
                const qsizetype end = FindEndTag(m_lower, name, token.span.end());
                // With no end tag, the text runs to the end of the source, and the caller can tell
                // that from this flag.
                m_textRunsToTheEnd = end < 0;
                m_textUntil = end < 0 ? m_source.size() : end;
            }
        }
        return true;
    }
    return false;
}
