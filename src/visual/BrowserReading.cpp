#include "visual/BrowserReading.h"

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
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

qsizetype FindEndTag(const QByteArray &lowerText, QByteArrayView name, qsizetype from)
{
    const QByteArray endTag = "</" + name.toByteArray();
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

namespace {

void shiftSpan(HtmlSpan &span, qsizetype by)
{
    span.offset += by;
}

} // namespace

BrowserTokens::BrowserTokens(QByteArrayView source) : m_source(source)
{
    m_tokenizer.emplace(source);
}

bool BrowserTokens::next(HtmlToken &token)
{
    m_textRunsToTheEnd = false;
    if (!m_tokenizer->next(token))
        return false;
    if (m_base > 0) {
        token.source = m_source;
        shiftSpan(token.span, m_base);
        shiftSpan(token.name, m_base);
        shiftSpan(token.content, m_base);
        for (HtmlAttribute &attribute : token.attributes) {
            shiftSpan(attribute.name, m_base);
            shiftSpan(attribute.value, m_base);
            shiftSpan(attribute.unquoted, m_base);
        }
    }
    if (token.kind != HtmlTokenKind::StartTag)
        return true;
    const QByteArray name = HtmlTokenizer::toLower(token.tagName());
    if (!TakesTextToItsEndTag(name))
        return true;
    if (m_lower.isEmpty())
        m_lower = HtmlTokenizer::toLower(m_source);
    const qsizetype end = FindEndTag(m_lower, name, token.span.end());
    m_textRunsToTheEnd = end < 0;
    m_base = end < 0 ? m_source.size() : end;
    m_tokenizer.emplace(m_source.sliced(m_base));
    return true;
}
