/*
 * Provides the browser-like readings the visual editor's hand-over relies on. BrowserTokens wraps
 * the byte tokenizer and, after the start tag of an element that takes text to its end tag,
 * restarts it at that end tag on a slice of the source, shifting each later token's spans by the
 * slice's start so that all offsets stay in the whole source. ImpliedBodyStart walks these tokens
 * to find where an implied body begins, and FindEndTag searches the lower-case copy that
 * BrowserTokens makes once.
 */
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
    // A lone CR counts as a line break of length 1; only CR followed by LF gives 2.
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

namespace {

// What the browser puts into the head even after the head's end tag.
bool belongsInHead(QByteArrayView name)
{
    for (const char *element : {"base", "basefont", "bgsound", "link", "meta", "title", "noscript", "noframes", "style",
                                "script", "template"})
        if (name == element)
            return true;
    return false;
}

} // namespace

qsizetype ImpliedBodyStart(QByteArrayView source)
{
    // A UTF-8 byte order mark is skipped: tokens lying wholly inside it are ignored, and text
    // scanning starts after it.
    const qsizetype from = source.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    BrowserTokens tokens(source);
    HtmlToken token;
    int templates = 0; // inside a template of the head, content is the template's
    while (tokens.next(token)) {
        if (token.span.end() <= from)
            continue;
        if (token.kind == HtmlTokenKind::Text) {
            if (templates > 0)
                continue;
            // For a text token that overlaps the mark, scanning begins at From, so in
            // "\xEF\xBB\xBF  x" the result is 5.
            for (qsizetype at = qMax(token.span.offset, from); at < token.span.end(); ++at) {
                const char c = source[at];
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f')
                    return at;
            }
            continue;
        }
        if (!token.isTag())
            continue; // comments, declarations and server blocks stay where they are
        const QByteArray name = HtmlTokenizer::toLower(token.tagName());
        if (token.kind == HtmlTokenKind::StartTag) {
            if (name == "template")
                ++templates;
            // A template start tag has just raised the count, so it and everything inside it are
            // passed over, as are html, head and the head's elements.
            if (templates > 0 || name == "html" || name == "head" || belongsInHead(name))
                continue;
            if (name == "body" || name == "frameset")
                return -1;
            return token.span.offset;
        }
        if (name == "template") {
            // A stray template end tag cannot drive the count below zero.
            templates = qMax(0, templates - 1);
            continue;
        }
        // These end tags start the body in the browser even when nothing else did.
        if (templates == 0 && (name == "body" || name == "html" || name == "br"))
            return token.span.offset;
    }
    // Only head content was found, so the body starts at the end, for example at 6 for "<head>".
    return source.size();
}

qsizetype FindEndTag(const QByteArray &lowerText, QByteArrayView name, qsizetype from)
{
    const QByteArray endTag = "</" + name.toByteArray();
    for (qsizetype at = lowerText.indexOf(endTag, from); at >= 0; at = lowerText.indexOf(endTag, at + 1)) {
        const qsizetype after = at + endTag.size();
        // A name that runs to the very end of the text counts as a whole name.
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
    // The flag describes the last token only, so it is cleared on every call.
    m_textRunsToTheEnd = false;
    if (!m_tokenizer->next(token))
        return false;
    // After a restart the tokenizer sees a slice, so its offsets are relative to that slice and
    // must be moved back into the whole source.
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
    // Without an end tag the tokenizer restarts on an empty slice, so the next call returns false.
    m_base = end < 0 ? m_source.size() : end;
    m_tokenizer.emplace(m_source.sliced(m_base));
    return true;
}
