/*
 * Cuts a byte view into tokens that each start where the previous one ended. The kinds are text,
 * start and end tags with their attributes, script and style bodies, comments, declarations, CDATA
 * and server blocks. next() picks the reader from the state: an open script or style body first,
 * then whether the bytes at the position open markup. Tokens hold offset spans into the input
 * along with a view of it, so the input must outlive them. Closed server blocks are also
 * recognised inside tags and raw text, and the searches for their closers keep a cache across
 * calls in m_closeSearches.
 */
#include "common/HtmlTokenizer.h"

#include <array>
#include <cstring>

namespace {

// Byte classes, looked up once per byte in the tight loops of tag scanning.
enum : quint8 {
    Space = 1,       // HTML white space
    TagNameEnd = 2,  // ends a tag name
    AttrNameEnd = 4, // ends an attribute name
    UnquotedEnd = 8, // ends an unquoted attribute value
    Letter = 16,     // ASCII letter: "<" + letter opens a tag
    Lt = 32,         // "<": may open a server block inside a tag
};

// Built at compile time, and a byte may carry several classes. White space ends everything, "/"
// ends names but not an unquoted value, and "=" ends only an attribute name. "<" is flagged so the
// loops can stop at a possible server block.
constexpr std::array<quint8, 256> makeByteClasses()
{
    std::array<quint8, 256> classes{};
    for (const unsigned char c : {' ', '\t', '\n', '\r', '\f'})
        classes[c] |= Space | TagNameEnd | AttrNameEnd | UnquotedEnd;
    classes['/'] |= TagNameEnd | AttrNameEnd;
    classes['>'] |= TagNameEnd | AttrNameEnd | UnquotedEnd;
    classes['='] |= AttrNameEnd;
    classes['<'] |= Lt;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] |= Letter;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] |= Letter;
    return classes;
}

constexpr std::array<quint8, 256> byteClasses = makeByteClasses();

inline bool is(char c, quint8 classMask)
{
    // The cast makes bytes from 0x80 up index 128 to 255 rather than a negative position.
    return byteClasses[static_cast<unsigned char>(c)] & classMask;
}

inline char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

constexpr QByteArrayView scriptElement("script");
constexpr QByteArrayView styleElement("style");

// A server-side comment "<%-- ... --%>" runs to its own closer: the "%>" of a "<%= x %>" inside it
// does not end it.
constexpr QByteArrayView serverCommentOpen("<%--");
constexpr QByteArrayView serverCommentClose("--%>");

bool isServerComment(QByteArrayView rest)
{
    return rest.startsWith(serverCommentOpen);
}

} // namespace

bool HtmlToken::isServerBlock() const
{
    return kind == HtmlTokenKind::PhpBlock || kind == HtmlTokenKind::AspBlock || kind == HtmlTokenKind::ServerInclude;
}

// False for any token that is not a tag. Otherwise the whole name must match in length, with ASCII
// case ignored.
bool HtmlToken::hasName(QByteArrayView tagName) const
{
    return isTag() && HtmlTokenizer::equalsIgnoreCase(bytes(name), tagName);
}

const HtmlAttribute *HtmlToken::attribute(QByteArrayView attributeName) const
{
    // The first match wins when a name repeats, and server blocks standing in the tag are never
    // taken as attributes. The returned pointer points into this token's list, and it dangles once
    // begin() clears that list for the next token.
    for (const HtmlAttribute &candidate : attributes)
        if (!candidate.isServerBlock && HtmlTokenizer::equalsIgnoreCase(bytes(candidate.name), attributeName))
            return &candidate;
    return nullptr;
}

QByteArrayView HtmlToken::attributeValue(QByteArrayView attributeName) const
{
    const HtmlAttribute *found = attribute(attributeName);
    // Gives the value without its quotes. A missing attribute and an attribute with no value both
    // give an empty view; attribute() tells them apart.
    return found ? bytes(found->unquoted) : QByteArrayView();
}

// The view is kept, not the bytes, so the input must stay alive and unchanged while the tokenizer
// and its tokens are in use.
HtmlTokenizer::HtmlTokenizer(QByteArrayView input) : m_input(input), m_data(input.data()), m_size(input.size())
{
}

std::vector<HtmlSpan> HtmlTokenizer::serverBlocks(QByteArrayView text)
{
    const HtmlTokenizer scanner(text);
    std::vector<HtmlSpan> blocks;
    // Every "<" is tried as an opener. After a found block the scan resumes at its end, so openers
    // inside a block are not reported, and an unclosed opener moves the scan on by one byte. For
    // "a<?x?>b" the result is one span {1, 5}.
    for (qsizetype at = scanner.findByte('<', 0, scanner.m_size); at < scanner.m_size;) {
        const qsizetype end = scanner.closedServerBlockEnd(at);
        if (end > 0)
            blocks.push_back({at, end - at});
        at = scanner.findByte('<', end > 0 ? end : at + 1, scanner.m_size);
    }
    return blocks;
}

bool HtmlTokenizer::equalsIgnoreCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

QByteArray HtmlTokenizer::toLower(QByteArrayView bytes)
{
    QByteArray lower(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        lower[i] = lowerAscii(bytes[i]);
    return lower;
}

bool HtmlTokenizer::next(HtmlToken &token)
{
    if (m_pos >= m_size)
        return false;
    // Inside a script or style body, the body is read up to its end tag. At the end tag the state
    // is dropped, and the tag is read below as an ordinary end tag.
    if (!m_rawTextElement.isEmpty()) {
        if (!atRawTextEnd(m_pos)) {
            readRawText(token);
            return true;
        }
        m_rawTextElement = {};
    }
    if (startsMarkup(m_pos))
        readMarkup(token);
    else
        readText(token);
    return true;
}

// Every field is reset because callers reuse one token for every call.
void HtmlTokenizer::begin(HtmlToken &token, HtmlTokenKind kind, qsizetype start) const
{
    token.kind = kind;
    token.span = {start, 0};
    token.name = {start, 0};
    token.content = {start, 0};
    token.selfClosing = false;
    token.complete = true;
    token.attributes.clear();
    token.source = m_input;
}

// The only place the position advances; every reader ends through here.
void HtmlTokenizer::finish(HtmlToken &token, qsizetype end)
{
    token.span.length = end - token.span.offset;
    m_pos = end;
}

// "<" opens markup when a letter, "/" + letter, "!", "?" or "%" follows; any other "<" is text.
bool HtmlTokenizer::startsMarkup(qsizetype at) const
{
    // A "<" as the last byte is text. After "</" the third byte must be a letter, so "</ >" or a
    // trailing "</" is text.
    if (m_data[at] != '<' || at + 1 >= m_size)
        return false;
    const char c = m_data[at + 1];
    if (is(c, Letter) || c == '!' || c == '?' || c == '%')
        return true;
    return c == '/' && at + 2 < m_size && is(m_data[at + 2], Letter);
}

qsizetype HtmlTokenizer::findByte(char c, qsizetype from, qsizetype to) const
{
    // An empty range may come with no data at all (an empty view), which memchr must not see.
    if (from >= to)
        return to;
    const void *hit = std::memchr(m_data + from, c, size_t(to - from));
    return hit ? static_cast<const char *>(hit) - m_data : to;
}

qsizetype HtmlTokenizer::find(QByteArrayView what, qsizetype from) const
{
    if (from >= m_size)
        return -1;
    const void *hit = memmem(m_data + from, size_t(m_size - from), what.data(), size_t(what.size()));
    return hit ? static_cast<const char *>(hit) - m_data : -1;
}

// Inside a tag or raw text a server block counts only when its closing delimiter follows; the
// end offset of the block, or -1. Searches remember their last answer, so that many unclosed
// openers in one input cost one scan, not one scan each.
qsizetype HtmlTokenizer::closedServerBlockEnd(qsizetype at) const
{
    if (at + 1 >= m_size || m_data[at] != '<')
        return -1;
    int which;
    qsizetype bodyStart;
    const char c = m_data[at + 1];
    if (c == '?') {
        which = 0;
        bodyStart = at + 2;
    } else if (c == '%' && isServerComment(m_input.sliced(at))) {
        which = 3;
        bodyStart = at + 4;
    } else if (c == '%') {
        which = 1;
        bodyStart = at + 2;
    } else if (c == '!' && m_input.sliced(at).startsWith("<!--#")) {
        which = 2;
        bodyStart = at + 5;
    } else {
        return -1;
    }
    static constexpr QByteArrayView closers[4] = {"?>", "%>", "-->", serverCommentClose};
    CloseSearch &cache = m_closeSearches[which];
    // A cached answer holds for any body start from cache.from up to the closer it found, since no
    // closer lies between them. When no closer was found at all, none lies anywhere later either.
    // With a cache of {10, 50}, a body starting at 30 reuses 50, while one at 60 or one before 10
    // searches again.
    if (cache.from < 0 || bodyStart < cache.from || (cache.found >= 0 && bodyStart > cache.found))
        cache = {bodyStart, find(closers[which], bodyStart)};
    // The end lies past the closer and so is always greater than at, which lets callers test it
    // with > 0.
    return cache.found < 0 ? -1 : cache.found + closers[which].size();
}

qsizetype HtmlTokenizer::skipServerBlockOrOne(qsizetype at) const
{
    const qsizetype end = closedServerBlockEnd(at);
    // A "<" that opens no closed block counts as one ordinary byte.
    return end > 0 ? end : at + 1;
}

void HtmlTokenizer::readText(HtmlToken &token)
{
    begin(token, HtmlTokenKind::Text, m_pos);
    qsizetype at = findByte('<', m_pos + 1, m_size); // the first byte is text even when it is a "<"
    // A "<" that opens no markup, as in "a < b", stays inside the text.
    while (at < m_size && !startsMarkup(at))
        at = findByte('<', at + 1, m_size);
    token.content = {m_pos, at - m_pos};
    finish(token, at);
}

bool HtmlTokenizer::atRawTextEnd(qsizetype at) const
{
    const qsizetype nameStart = at + 2;
    const qsizetype nameEnd = nameStart + m_rawTextElement.size();
    // The name must be followed by a byte that ends tag names, or by the end of input, so
    // "</scripts" does not end a script body. nameEnd is checked first to keep the slice in
    // bounds.
    return nameEnd <= m_size && m_data[at] == '<' && m_data[at + 1] == '/'
           && equalsIgnoreCase(m_input.sliced(nameStart, m_rawTextElement.size()), m_rawTextElement)
           && (nameEnd == m_size || is(m_data[nameEnd], TagNameEnd));
}

// Script and style bodies run to their end tag; only server blocks are cut out of them.
void HtmlTokenizer::readRawText(HtmlToken &token)
{
    qsizetype at = findByte('<', m_pos, m_size);
    while (at < m_size && !atRawTextEnd(at)) {
        // A closed server block ends the raw text token before it. When the block stands at the
        // position, it is read as its own token instead, and the raw text state stays set so the
        // body resumes after it.
        if (closedServerBlockEnd(at) > 0) {
            if (at == m_pos)
                return readMarkup(token);
            break;
        }
        at = findByte('<', at + 1, m_size);
    }
    begin(token, HtmlTokenKind::RawText, m_pos);
    // Never empty: the position is neither at the end tag, which next() handled, nor at a server
    // block, which was read above.
    token.content = {m_pos, at - m_pos};
    finish(token, at);
}

void HtmlTokenizer::readMarkup(HtmlToken &token)
{
    // The byte after "<" exists here. next() arrives only through startsMarkup, and readRawText
    // only for a closed server block.
    const char c = m_data[m_pos + 1];
    if (is(c, Letter))
        return readTag(token, HtmlTokenKind::StartTag);
    if (c == '/')
        return readTag(token, HtmlTokenKind::EndTag);
    if (c == '?')
        return readDelimited(token, HtmlTokenKind::PhpBlock, 2, "?>");
    if (c == '%' && isServerComment(m_input.sliced(m_pos))) {
        // The body keeps the dashes, as the body of "<%= x %>" keeps its "=".
        readDelimited(token, HtmlTokenKind::AspBlock, 4, serverCommentClose);
        // For "<%--x--%>", spanning 0..9, the content is {2, 5}, which is "--x--". When the
        // comment is unclosed, only the "<%" is left out.
        token.content = {token.span.offset + 2, token.span.length - (token.complete ? 4 : 2)};
        return;
    }
    if (c == '%')
        return readDelimited(token, HtmlTokenKind::AspBlock, 2, "%>");
    const QByteArrayView rest = m_input.sliced(m_pos);
    // Tested before the plain comment forms, which share the "<!--" start.
    if (rest.startsWith("<!--#"))
        return readDelimited(token, HtmlTokenKind::ServerInclude, 5, "-->");
    if (rest.startsWith("<!-->") || rest.startsWith("<!--->")) {
        // An empty comment closed early, as browsers read it.
        begin(token, HtmlTokenKind::Comment, m_pos);
        token.content = {m_pos + 4, 0};
        // "<!-->" has ">" at index 4 and is five bytes long; "<!--->" is six.
        return finish(token, m_pos + (rest[4] == '>' ? 5 : 6));
    }
    if (rest.startsWith("<!--"))
        return readDelimited(token, HtmlTokenKind::Comment, 4, "-->");
    if (rest.startsWith("<![CDATA["))
        return readDelimited(token, HtmlTokenKind::CData, 9, "]]>");
    // Any other "<!" is a declaration running to the next ">".
    readDelimited(token, HtmlTokenKind::Declaration, 2, ">");
}

void HtmlTokenizer::readDelimited(HtmlToken &token, HtmlTokenKind kind, qsizetype openLength, QByteArrayView close)
{
    begin(token, kind, m_pos);
    const qsizetype bodyStart = m_pos + openLength;
    const qsizetype closeAt = find(close, bodyStart);
    if (closeAt < 0) {
        // When unclosed, the token and its content run to the end of the input.
        token.complete = false;
        token.content = {bodyStart, m_size - bodyStart};
        return finish(token, m_size);
    }
    token.content = {bodyStart, closeAt - bodyStart};
    finish(token, closeAt + close.size());
}

void HtmlTokenizer::readTag(HtmlToken &token, HtmlTokenKind kind)
{
    begin(token, kind, m_pos);
    qsizetype at = m_pos + (kind == HtmlTokenKind::EndTag ? 2 : 1);
    const qsizetype nameStart = at;
    // The name runs to white space, "/" or ">". Quotes, "=" and "<" become part of it.
    while (at < m_size && !is(m_data[at], TagNameEnd))
        ++at;
    token.name = {nameStart, at - nameStart};
    for (;;) {
        while (at < m_size && is(m_data[at], Space))
            ++at;
        // The input ended before ">": the tag is incomplete and, if it is a start tag, starts no
        // raw text.
        if (at >= m_size) {
            token.complete = false;
            break;
        }
        const char c = m_data[at];
        if (c == '>') {
            ++at;
            break;
        }
        if (c == '/') {
            if (at + 1 < m_size && m_data[at + 1] == '>') {
                token.selfClosing = true;
                at += 2;
                break;
            }
            ++at; // a stray "/" between attributes separates like white space
            continue;
        }
        // Each call consumes at least one byte, which keeps this loop moving.
        at = readAttribute(token, at);
    }
    finish(token, at);
    // "<script/>" in an XHTML page closes itself; only an open script or style starts raw text.
    if (kind == HtmlTokenKind::StartTag && token.complete && !token.selfClosing) {
        if (token.hasName(scriptElement))
            m_rawTextElement = scriptElement;
        else if (token.hasName(styleElement))
            m_rawTextElement = styleElement;
    }
}

qsizetype HtmlTokenizer::readAttribute(HtmlToken &token, qsizetype at)
{
    // Added before parsing, so each call appends exactly one attribute.
    HtmlAttribute &attribute = token.attributes.emplace_back();
    const qsizetype blockEnd = closedServerBlockEnd(at);
    // A closed server block standing where a name would be is taken whole as one attribute with no
    // value.
    if (blockEnd > 0) {
        attribute.name = {at, blockEnd - at};
        attribute.isServerBlock = true;
        return blockEnd;
    }
    qsizetype p = at;
    if (m_data[p] == '=')
        ++p; // a name may begin with "="
    for (;;) {
        // A "<" in a name either skips a closed server block whole, so the block's "=" or blanks
        // do not end the name, or is taken as one name byte. For "a<?= $x ?>b=1" the name is "a<?=
        // $x ?>b".
        while (p < m_size && !is(m_data[p], AttrNameEnd | Lt))
            ++p;
        if (p < m_size && m_data[p] == '<') {
            p = skipServerBlockOrOne(p);
            continue;
        }
        break;
    }
    attribute.name = {at, p - at};

    qsizetype q = p;
    while (q < m_size && is(m_data[q], Space))
        ++q;
    // Without "=", the end of the name is returned rather than q, so readTag skips the blanks
    // itself.
    if (q >= m_size || m_data[q] != '=')
        return p;
    attribute.hasValue = true;
    ++q;
    while (q < m_size && is(m_data[q], Space))
        ++q;
    if (q >= m_size || m_data[q] == '>') {
        // For "a= >", or "a=" at the end of the input, the value is empty but hasValue stays true.
        attribute.value = attribute.unquoted = {q, 0};
        return q;
    }
    if (m_data[q] == '"' || m_data[q] == '\'')
        return readQuotedValue(attribute, q);
    return readUnquotedValue(attribute, q);
}

// A quoted value ends at its closing quote, or at the end of the input; a server block inside
// it may hold that quote character without ending the value.
qsizetype HtmlTokenizer::readQuotedValue(HtmlAttribute &attribute, qsizetype at)
{
    const char quote = m_data[at];
    qsizetype p = at + 1;
    for (;;) {
        // Finds the next quote, then looks for a "<" before it. A server block found there is
        // skipped whole and the search repeats from its end; otherwise the quote ends the value.
        // In "a<?= "x" ?>b" written as a quoted value, the quotes inside the block are passed
        // over.
        const qsizetype quoteAt = findByte(quote, p, m_size);
        const qsizetype ltAt = findByte('<', p, quoteAt);
        if (ltAt == quoteAt) {
            p = quoteAt;
            break;
        }
        p = skipServerBlockOrOne(ltAt);
    }
    attribute.quote = quote;
    attribute.unquoted = {at + 1, p - (at + 1)};
    // With no closing quote, p is the end of the input: the value runs to it and no quote byte is
    // counted.
    const qsizetype end = p < m_size ? p + 1 : m_size;
    attribute.value = {at, end - at};
    return end;
}

qsizetype HtmlTokenizer::readUnquotedValue(HtmlAttribute &attribute, qsizetype at)
{
    qsizetype p = at;
    for (;;) {
        // Only white space and ">" end the value, so "/" stays inside it: "a=b/>" gives the value
        // "b/".
        while (p < m_size && !is(m_data[p], UnquotedEnd | Lt))
            ++p;
        if (p < m_size && m_data[p] == '<') {
            p = skipServerBlockOrOne(p);
            continue;
        }
        break;
    }
    attribute.value = attribute.unquoted = {at, p - at};
    return p;
}
