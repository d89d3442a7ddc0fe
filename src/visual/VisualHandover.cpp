#include "visual/VisualHandover.h"

#include "common/HtmlTagCase.h"
#include "common/HtmlTokenizer.h"
#include "visual/BrowserReading.h"
#include "visual/OriginalAttributes.h"
#include "visual/OriginalLineEnds.h"
#include "visual/OriginalSpelling.h"
#include "visual/SerialisedMarkup.h"

#include <QStringList>

namespace {

constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");
constexpr QByteArrayView blankPage("<html><head></head><body></body></html>");

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The end of a server block that opens at `at` and closes before `limit`, else -1.
qsizetype serverBlockEnd(QByteArrayView bytes, qsizetype at, qsizetype limit)
{
    if (at + 1 >= limit || bytes[at] != '<')
        return -1;
    QByteArrayView closer;
    qsizetype bodyStart;
    if (bytes[at + 1] == '?' || bytes[at + 1] == '%') {
        closer = bytes[at + 1] == '?' ? QByteArrayView("?>") : QByteArrayView("%>");
        bodyStart = at + 2;
    } else if (bytes.sliced(at, limit - at).startsWith("<!--#")) {
        closer = "-->";
        bodyStart = at + 5;
    } else {
        return -1;
    }
    const qsizetype found = bytes.sliced(0, limit).indexOf(closer, bodyStart);
    return found < 0 ? -1 : found + closer.size();
}

bool isRawTextElement(const HtmlToken &token)
{
    return token.hasName("script") || token.hasName("style");
}

bool isEscapableTextElement(const HtmlToken &token)
{
    return token.hasName("title") || token.hasName("textarea");
}

// Where the browser stops reading the page as markup: the start of the first construct that is
// not closed (a tag with an unclosed quote, a comment, a declaration) or that takes the rest of
// the page in as text (<plaintext>, a script or textarea without its end tag), or a template left
// open (in which the browser keeps even the body and html end tags); else the size.
qsizetype markupReadEnd(QByteArrayView source)
{
    BrowserTokens tokens(source);
    HtmlToken token;
    std::vector<qsizetype> openTemplates; // the browser takes the rest of the page into one left open
    while (tokens.next(token)) {
        if (token.isServerBlock())
            continue;
        if (!token.complete || token.isStartTag("plaintext") || tokens.textRunsToTheEnd())
            return openTemplates.empty() ? token.span.offset : openTemplates.front();
        if (token.isStartTag("template")) // "/>" does not close it
            openTemplates.push_back(token.span.offset);
        else if (token.isEndTag("template") && !openTemplates.empty())
            openTemplates.pop_back();
    }
    return openTemplates.empty() ? source.size() : openTemplates.front();
}

// The value of a digit of a numeric character reference, else -1.
int digitValue(char16_t c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The browser's serialiser drops the line break that opens the content of pre, textarea and
// listing, although the parser takes one away there when it reads the markup again: the
// serialised text gets it back.
QString withLeadingLineBreaks(QStringView markup)
{
    QString out;
    qsizetype copied = 0;
    SerialisedMarkup pieces(markup);
    SerialisedPiece piece;
    while (pieces.next(piece)) {
        if (piece.kind != SerialisedPiece::Kind::StartTag || piece.to >= markup.size()
            || markup[piece.to] != QLatin1Char('\n'))
            continue;
        if (piece.name == QLatin1String("pre") || piece.name == QLatin1String("textarea")
            || piece.name == QLatin1String("listing")) {
            out += markup.sliced(copied, piece.to - copied);
            out += QLatin1Char('\n');
            copied = piece.to;
        }
    }
    if (copied == 0)
        return markup.toString();
    out += markup.sliced(copied);
    return out;
}

// A pre, textarea or listing start tag: its name, where its content starts and the length of the
// line break that opens that content.
struct LineBreakSite {
    QByteArray name;
    qsizetype contentStart = 0;
    qsizetype lineBreak = 0;
};

std::vector<LineBreakSite> lineBreakSites(QByteArrayView markup)
{
    std::vector<LineBreakSite> sites;
    BrowserTokens tokens(markup);
    HtmlToken token;
    while (tokens.next(token)) {
        if (token.kind != HtmlTokenKind::StartTag)
            continue;
        QByteArray name = HtmlTokenizer::toLower(token.tagName());
        if (DropsLeadingLineBreak(name))
            sites.push_back({std::move(name), token.span.end(), LineBreakLength(markup, token.span.end())});
    }
    return sites;
}

// A single line break that opened the content of a pre, textarea or listing in the original is
// gone from what the browser gives back (its parser dropped it): it goes back in, where the
// rebuilt markup holds the same such elements in the same order.
QByteArray withOriginalLineBreaks(QByteArray rebuilt, QByteArrayView original)
{
    const std::vector<LineBreakSite> was = lineBreakSites(original);
    if (was.empty())
        return rebuilt;
    const std::vector<LineBreakSite> now = lineBreakSites(rebuilt);
    if (now.size() != was.size())
        return rebuilt;
    for (size_t i = 0; i < was.size(); ++i)
        if (was[i].name != now[i].name)
            return rebuilt;
    for (size_t i = was.size(); i-- > 0;)
        if (was[i].lineBreak > 0 && now[i].lineBreak == 0)
            rebuilt.insert(now[i].contentStart, original.sliced(was[i].contentStart, was[i].lineBreak));
    return rebuilt;
}

// The body's content rebuilt whole in place of Original, where Original holds body or html end
// tags that content followed (the browser gives none of them back): they keep their places in the
// bytes that stayed alike at the start and at the end, and from the first one that lay in the
// change on they follow the content, where no new markup can take them in.
QByteArray withLateEndTags(const QByteArray &rebuilt, QByteArrayView original)
{
    std::vector<std::pair<qsizetype, QByteArrayView>> tags; // at, in the original without them
    QByteArray plain;
    BrowserTokens tokens(original);
    HtmlToken token;
    while (tokens.next(token)) {
        if (!token.isEndTag("body") && !token.isEndTag("html"))
            continue;
        tags.push_back({token.span.offset, token.text()});
    }
    if (tags.empty())
        return rebuilt;
    qsizetype copied = 0;
    for (auto &[at, bytes] : tags) {
        plain += original.sliced(copied, at - copied);
        copied = at + bytes.size();
        at = plain.size();
    }
    plain += original.sliced(copied);
    const auto [prefix, suffix] = SameEnds(plain, rebuilt);
    const qsizetype changedEnd = plain.size() - suffix;
    QByteArray out;
    copied = 0;
    size_t next = 0;
    for (; next < tags.size(); ++next) {
        const qsizetype at = tags[next].first;
        if (at > prefix && at < changedEnd)
            break;
        const qsizetype placed = at <= prefix ? at : at + rebuilt.size() - plain.size();
        out += QByteArrayView(rebuilt).sliced(copied, placed - copied);
        out += tags[next].second;
        copied = placed;
    }
    out += QByteArrayView(rebuilt).sliced(copied);
    for (; next < tags.size(); ++next)
        out += tags[next].second;
    return out;
}

// Text and comments rebuilt in place of Original, where Original also holds html, head or body
// tags, which the browser drops inside the body (a head start tag after text, the body start tag
// after the place where the browser started the body): those tags stay as written, where they
// stood in the text that did not change, and after the new text where the change took in their
// place. Rebuilt markup that holds tags of its own is given as it is, but for the body and html
// end tags (see withLateEndTags).
QByteArray withDroppedTags(const QByteArray &rebuilt, QByteArrayView original)
{
    struct DroppedTag {
        qsizetype at; // in the original without its tags
        QByteArrayView bytes;
    };
    std::vector<DroppedTag> dropped;
    QByteArray plain;
    {
        HtmlTokenizer tokens(original);
        HtmlToken token;
        qsizetype copied = 0;
        while (tokens.next(token)) {
            if (!token.isTag() || !(token.hasName("html") || token.hasName("head") || token.hasName("body")))
                continue;
            plain += original.sliced(copied, token.span.offset - copied);
            dropped.push_back({plain.size(), token.text()});
            copied = token.span.end();
        }
        if (dropped.empty())
            return rebuilt;
        plain += original.sliced(copied);
    }
    {
        HtmlTokenizer tokens(rebuilt);
        HtmlToken token;
        while (tokens.next(token))
            if (token.isTag())
                return withLateEndTags(rebuilt, original);
    }
    const auto [prefix, suffix] = SameEnds(plain, rebuilt);
    const qsizetype changedEnd = plain.size() - suffix; // in the original without its tags
    const qsizetype shift = rebuilt.size() - plain.size();
    QByteArray out;
    qsizetype copied = 0;
    for (const DroppedTag &tag : dropped) {
        // Before the change and after it the tag keeps its place in the text; inside it, or where
        // text was put in right at its place, it follows the new text.
        const qsizetype at = tag.at < prefix                           ? tag.at
                             : tag.at >= changedEnd && tag.at > prefix ? tag.at + shift
                                                                       : changedEnd + shift;
        out += QByteArrayView(rebuilt).sliced(copied, at - copied);
        out += tag.bytes;
        copied = at;
    }
    out += QByteArrayView(rebuilt).sliced(copied);
    return out;
}

// Whether the browser reads anything from From on into the body: text that is not white space, or
// a tag other than the body and html end tags (comments and server blocks it leaves outside).
bool contentFollows(QByteArrayView read, qsizetype from)
{
    BrowserTokens tokens(read);
    HtmlToken token;
    while (tokens.next(token)) {
        if (token.span.offset < from || token.isServerBlock())
            continue;
        if (token.kind == HtmlTokenKind::Text) {
            for (const char c : token.text())
                if (!isSpace(c))
                    return true;
        } else if (token.isTag() && !token.isEndTag("body") && !token.isEndTag("html")) {
            return true;
        }
    }
    return false;
}

} // namespace

VisualHandover::VisualHandover()
{
    m_layout = Layout::Document;
    m_pageText = QString::fromLatin1(blankPage);
}

VisualHandover::VisualHandover(const QByteArray &source)
    : m_source(source), m_charset(PageCharset::ForPage(source)), m_lineEnds(DetectLineEndStyle(source))
{
    chooseMarks();
    scanStructure();
    m_pageText.reserve(source.size() + 64);
    appendPageText(m_pageText, m_source, 0, m_suffixStart, BlockForm::Comment,
                   m_layout == Layout::Body ? m_bodyTagEnd : -1);
    m_pageText += QStringLiteral("<!--") + endMarker() + QStringLiteral("-->");
    if (m_layout == Layout::Body)
        m_pageText += QStringLiteral("</body></html>");
}

QString VisualHandover::layoutName() const
{
    switch (m_layout) {
    case Layout::Body: return QStringLiteral("body");
    case Layout::Document: return QStringLiteral("document");
    case Layout::Fragment: break;
    }
    return QStringLiteral("fragment");
}

// The placeholder characters must not occur in the page itself, neither as characters nor as
// numeric references (&#xE000; or &#57344;, which the browser turns into those characters); the
// first free run of them in the private-use area is taken, so that even a page of icon-font
// references in every block leaves room for them.
void VisualHandover::chooseMarks()
{
    constexpr char16_t first = 0xE000;
    constexpr char16_t last = 0xF900;
    std::vector<bool> used(last - first, false);
    const auto note = [&](char32_t c) {
        if (c >= first && c < last)
            used[c - first] = true;
    };
    const QString text = m_charset.decode(m_source);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        note(c);
        if (c != '&' || i + 2 >= size || text[i + 1] != QLatin1Char('#'))
            continue;
        const bool hex = text[i + 2] == QLatin1Char('x') || text[i + 2] == QLatin1Char('X');
        char32_t value = 0;
        for (qsizetype d = i + (hex ? 3 : 2); d < size && value < 0x110000; ++d) {
            const int digit = digitValue(text[d].unicode(), hex);
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + char32_t(digit);
        }
        note(value);
    }
    qsizetype freeRun = 0;
    for (char16_t c = first; c < last; ++c) {
        freeRun = used[c - first] ? 0 : freeRun + 1;
        if (freeRun == MarkCount) {
            m_markBase = char16_t(c + 1 - MarkCount);
            return;
        }
    }
}

void VisualHandover::scanStructure()
{
    // What the browser does not read as markup stays out of the editor, like the bytes after the
    // body, and comes back as written.
    const qsizetype readEnd = markupReadEnd(m_source);
    const QByteArrayView read = QByteArrayView(m_source).first(readEnd);
    // Tags in the text of a textarea or title are no structure.
    BrowserTokens tokens(read);
    HtmlToken token;
    bool structure = false;
    bool seenMarkup = false;
    while (tokens.next(token)) {
        if (token.kind == HtmlTokenKind::Declaration && !seenMarkup && m_doctypeStart < 0
            && HtmlTokenizer::equalsIgnoreCase(token.text().first(qMin<qsizetype>(9, token.span.length)),
                                               "<!doctype")) {
            m_doctypeStart = token.span.offset;
            m_doctypeTagEnd = token.span.end();
            m_doctypeEnd = m_doctypeTagEnd;
            while (m_doctypeEnd < m_source.size() && isSpace(m_source[m_doctypeEnd]))
                ++m_doctypeEnd;
        }
        if (!token.isTag())
            continue;
        seenMarkup = true;
        if (token.hasName("html") || token.hasName("head") || token.hasName("body"))
            structure = true;
        if (token.isStartTag("body") && m_bodyTagStart < 0 && token.complete) {
            m_bodyTagStart = token.span.offset;
            m_bodyTagEnd = token.span.end();
        }
    }
    // A page that leaves out its body start tag, or has content before it, has its body start where
    // the browser starts it: that place takes the part of the body start tag (of none, in bytes),
    // so that such a page is edited in its body only, as one with all its tags.
    const qsizetype implied = ImpliedBodyStart(read);
    if (implied >= 0 && (m_bodyTagStart < 0 || implied < m_bodyTagStart)) {
        m_laterBodyTagStart = m_bodyTagStart;
        m_laterBodyTagEnd = m_bodyTagEnd;
        m_bodyTagStart = m_bodyTagEnd = implied;
        m_impliedBody = true;
    }
    qsizetype lastBodyEnd = -1;
    qsizetype lastHtmlEnd = -1;
    if (m_bodyTagStart >= 0) {
        BrowserTokens after(read);
        while (after.next(token)) {
            if (token.span.offset < m_bodyTagEnd)
                continue;
            if (token.isEndTag("body"))
                lastBodyEnd = token.span.offset;
            else if (token.isEndTag("html"))
                lastHtmlEnd = token.span.offset;
        }
    }
    m_suffixStart = lastBodyEnd >= 0 ? lastBodyEnd : lastHtmlEnd >= 0 ? lastHtmlEnd : readEnd;
    // Content after the body or html end tag (as typed at the end of a file) is read by the
    // browser into the end of the body: the body then ends where the browser ends it, with those
    // end tags inside it as written, like a body end tag that content follows.
    if (m_bodyTagStart >= 0 && m_suffixStart < readEnd && contentFollows(read, m_suffixStart))
        m_suffixStart = readEnd;
    m_structureTags = structure;
    if (m_bodyTagStart >= 0)
        m_layout = Layout::Body;
    else
        m_layout = structure ? Layout::Document : Layout::Fragment;
}

QString VisualHandover::doctype() const
{
    if (m_doctypeStart < 0)
        return {};
    return m_charset.decode(QByteArrayView(m_source).sliced(m_doctypeStart, m_doctypeTagEnd - m_doctypeStart));
}

QString VisualHandover::placeholder(QByteArray block, bool asAttribute)
{
    m_blocks.push_back(std::move(block));
    const QChar open(char16_t(m_markBase + (asAttribute ? MarkAttribute : MarkOpen)));
    return open + QString::number(m_blocks.size() - 1) + QChar(char16_t(m_markBase + MarkClose));
}

void VisualHandover::appendPageText(QString &out, const QByteArray &source, qsizetype from, qsizetype to,
                                    BlockForm form, qsizetype markerAt)
{
    const QByteArrayView bytes(source);
    HtmlTokenizer tokenizer(bytes);
    HtmlToken token;
    qsizetype literal = from;
    bool markerDone = markerAt < 0;
    bool inRawText = false;
    bool inEscapableText = false;
    const auto flush = [&](qsizetype upTo) {
        if (upTo > literal)
            out += m_charset.decode(bytes.sliced(literal, upTo - literal));
        literal = upTo;
    };
    const auto insertMarker = [&] {
        flush(markerAt);
        if (m_impliedBody)
            out += QStringLiteral("<body>"); // the body the browser would start there, made plain
        out += QStringLiteral("<!--") + bodyMarker() + QStringLiteral("-->");
        markerDone = true;
    };
    while (tokenizer.next(token)) {
        if (token.span.offset >= to)
            break;
        if (!markerDone && token.span.offset >= markerAt)
            insertMarker();
        if (token.isServerBlock()) {
            flush(token.span.offset);
            const bool inText = inRawText || inEscapableText || form == BlockForm::Inline;
            const QString mark = placeholder(token.text().toByteArray(), false);
            out += inText ? mark : QStringLiteral("<!--") + mark + QStringLiteral("-->");
            literal = token.span.end();
            continue;
        }
        if (!token.isTag())
            continue;
        if (IsRefresh(token)) {
            // A refresh would take the editor's page away: the tag waits outside, like a block.
            flush(token.span.offset);
            out += QStringLiteral("<!--") + placeholder(token.text().toByteArray(), false) + QStringLiteral("-->");
            literal = token.span.end();
            continue;
        }
        const qsizetype end = token.span.end();
        if (form == BlockForm::Comment && token.kind == HtmlTokenKind::StartTag && !inRawText && !inEscapableText
            && !token.text().sliced(1).contains('<')) {
            for (const HtmlAttribute &attribute : token.attributes) {
                if (attribute.hasValue || attribute.isServerBlock)
                    continue;
                flush(attribute.name.end());
                out += QStringLiteral("=\"") + valuelessMark() + QLatin1Char('"');
            }
        }
        for (qsizetype at = token.span.offset + 1; at < end; ++at) {
            if (bytes[at] != '<')
                continue;
            const qsizetype blockEnd = serverBlockEnd(bytes, at, end);
            if (blockEnd < 0)
                continue;
            bool asAttribute = false;
            for (const HtmlAttribute &attribute : token.attributes)
                if (attribute.isServerBlock && attribute.name.offset == at)
                    asAttribute = true;
            flush(at);
            out += placeholder(bytes.sliced(at, blockEnd - at).toByteArray(), asAttribute);
            literal = blockEnd;
            at = blockEnd - 1;
        }
        if (token.kind == HtmlTokenKind::StartTag && token.complete && !token.selfClosing) {
            if (isRawTextElement(token))
                inRawText = true;
            else if (isEscapableTextElement(token))
                inEscapableText = true;
        } else if (token.kind == HtmlTokenKind::EndTag) {
            if (isRawTextElement(token))
                inRawText = false;
            else if (isEscapableTextElement(token))
                inEscapableText = false;
        }
    }
    if (!markerDone)
        insertMarker();
    flush(qMin(to, bytes.size()));
}

QByteArray VisualHandover::encodeSegment(QStringView text) const
{
    if (text.isEmpty())
        return {};
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return m_charset.encode(text);
    // The browser's parser turns every line break into LF, so a CR in the page came from a
    // reference (&#13;) and is written as one again.
    QString converted = text.toString();
    converted.replace(QLatin1Char('\r'), QStringLiteral("&#13;"));
    if (m_lineEnds != LineEndStyle::Lf)
        converted.replace(QLatin1Char('\n'),
                          m_lineEnds == LineEndStyle::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\r"));
    return m_charset.encode(converted);
}

QByteArray VisualHandover::restore(QStringView serialised, bool withDoctype) const
{
    const QString fixed = WithReferences(withLeadingLineBreaks(serialised), m_references);
    const QStringView markup(fixed);
    QByteArray out;
    out.reserve(markup.size() + markup.size() / 8);
    qsizetype segment = 0;
    const auto flushTo = [&](qsizetype upTo) { out += encodeSegment(markup.sliced(segment, upTo - segment)); };
    const char16_t last = m_markBase + MarkCount;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const char16_t c = markup[i].unicode();
        if (c < m_markBase || c >= last)
            continue;
        const char16_t mark = c - m_markBase;
        if (mark == MarkOpen || mark == MarkAttribute) {
            qsizetype close = i + 1;
            while (close < markup.size() && markup[close].isDigit() && markup[close].unicode() < 0x80)
                ++close;
            bool ok = false;
            const qsizetype number = close < markup.size() && markup[close].unicode() == m_markBase + MarkClose
                                         ? markup.sliced(i + 1, close - i - 1).toLongLong(&ok)
                                         : -1;
            if (ok && number >= 0 && number < qsizetype(m_blocks.size())) {
                qsizetype start = i;
                qsizetype end = close + 1;
                if (mark == MarkOpen && start - 4 >= segment && markup.sliced(start - 4, 4) == QLatin1String("<!--")
                    && markup.sliced(end).startsWith(QLatin1String("-->"))) {
                    start -= 4;
                    end += 3;
                } else if (mark == MarkAttribute && markup.sliced(end).startsWith(QLatin1String("=\"\""))) {
                    end += 3;
                }
                flushTo(start);
                out += m_blocks[size_t(number)];
                segment = end;
                i = end - 1;
                continue;
            }
        }
        flushTo(i);
        if (mark == MarkDoctype && withDoctype && m_doctypeStart >= 0)
            out += QByteArrayView(m_source).sliced(m_doctypeStart, m_doctypeEnd - m_doctypeStart);
        segment = i + 1; // any other mark of ours is dropped
    }
    flushTo(markup.size());
    return out;
}

PageSpelling VisualHandover::pageSpelling() const
{
    PageSpelling spelling;
    spelling.serialised = [this](char32_t c) -> QByteArray {
        if (const auto found = m_references.find(c); found != m_references.end())
            return found->second.toLatin1();
        switch (c) {
        case U'&': return "&amp;";
        case U'<': return "&lt;";
        case U'>': return "&gt;";
        case U'\u00A0': return "&nbsp;";
        default: return encodeSegment(QString::fromUcs4(&c, 1));
        }
    };
    const QByteArray noBreakSpace = m_charset.encode(u"\u00A0");
    if (m_charset.decode(noBreakSpace) == QStringView(u"\u00A0") && !noBreakSpace.contains('&'))
        spelling.noBreakSpace = noBreakSpace;
    for (const auto &[character, reference] : m_references) {
        const QString text = QString::fromUcs4(&character, 1);
        const QByteArray raw = m_charset.encode(text);
        // A character the charset cannot hold stands as a numeric reference, which the
        // comparison reads as one already.
        if (m_charset.decode(raw) == text && !raw.contains('&'))
            spelling.references.push_back({raw, reference.toLatin1()});
    }
    return spelling;
}

bool VisualHandover::writeAsReference(const QByteArray &reference)
{
    const std::optional<char32_t> character = ReferencedCharacter(reference);
    if (!character || *character < 0x20 || *character == U'&' || *character == U'<' || *character == U'>'
        || *character == 0xA0 || (*character >= m_markBase && *character < m_markBase + MarkCount))
        return false;
    m_references[*character] = QString::fromLatin1(reference);
    return true;
}

QByteArray VisualHandover::withOriginalReferences(const QByteArray &rebuilt, QByteArrayView original) const
{
    if (m_references.empty())
        return rebuilt;
    PageSpelling spelling = pageSpelling();
    spelling.referencesOnly = true;
    return WithOriginalSpelling(rebuilt, original, {}, spelling);
}

QByteArray VisualHandover::newMarkup(QByteArray bytes, bool lowerCase, bool textContent)
{
    QByteArray lowered;
    if (lowerCase && !textContent && ConvertTagCase(true, true, lowered, bytes))
        return lowered;
    return bytes;
}

QByteArray VisualHandover::rebuild(const PageMarkup &page, bool lowerCaseNewMarkup) const
{
    const QByteArrayView source(m_source);
    if (m_layout == Layout::Body && page.bodyLayoutHeld) {
        QByteArray out = upToBodyContent(page, true);
        const QByteArrayView body = source.sliced(m_bodyTagEnd, m_suffixStart - m_bodyTagEnd);
        out += withLateEndTags(
            newMarkup(WithOriginalLineEnds(
                          withOriginalReferences(withOriginalLineBreaks(restore(page.body, false), body), body), body),
                      lowerCaseNewMarkup),
            body);
        out += source.sliced(m_suffixStart);
        return out;
    }
    const QByteArrayView original = source.first(m_suffixStart);
    QByteArray out = newMarkup(
        WithOriginalLineEnds(
            withOriginalReferences(withOriginalLineBreaks(restore(page.document, true), original), original), original),
        lowerCaseNewMarkup);
    if (m_suffixStart < source.size()) {
        // The bytes from the body end tag (or the part the browser does not read) on never
        // entered the editor; they follow as written.
        static constexpr QByteArrayView closing("</body></html>");
        if (out.endsWith(closing))
            out.chop(closing.size());
        out += source.sliced(m_suffixStart);
    }
    if (source.startsWith(utf8Bom) && !out.startsWith(utf8Bom) && m_charset.kind() == PageCharset::Kind::Utf8)
        out.prepend(utf8Bom.toByteArray());
    return out;
}

QByteArray VisualHandover::upToBodyContent(const PageMarkup &page, bool wholeBody) const
{
    const QByteArrayView source(m_source);
    QByteArray out = source.first(m_bodyTagStart).toByteArray();
    // Where the body starts before a body start tag, that tag stays in the content as written
    // unless the content is written anew, which has no place for it: then it goes where the
    // body starts.
    const bool tagHere = !m_impliedBody || (wholeBody && m_laterBodyTagStart >= 0);
    const qsizetype tagStart = m_impliedBody ? m_laterBodyTagStart : m_bodyTagStart;
    const qsizetype tagEnd = m_impliedBody ? m_laterBodyTagEnd : m_bodyTagEnd;
    if (page.bodyStartTag.isEmpty()) {
        if (tagHere)
            out += source.sliced(tagStart, tagEnd - tagStart);
    } else if (tagHere || m_laterBodyTagStart < 0) {
        out += bodyStartTag(page);
    }
    return out;
}

QByteArray VisualHandover::bodyStartTag(const PageMarkup &page) const
{
    QByteArray tag = restore(page.bodyStartTag, false);
    const qsizetype written = m_impliedBody ? m_laterBodyTagStart : m_bodyTagStart;
    if (tag.startsWith("<body") && written >= 0)
        tag.replace(1, 4, QByteArrayView(m_source).sliced(written + 1, 4).toByteArray()); // the name as written
    return tag;
}

VisualHandover::Splice VisualHandover::spliceEdits(const PageMarkup &page, bool lowerCaseNewMarkup) const
{
    Splice splice;
    if (m_layout != Layout::Body || !page.bodyLayoutHeld || !page.editsGiven)
        return splice;
    const EditedSpans located = LocateEditedSpans(m_source, m_bodyTagEnd, m_suffixStart, page.elementNames, page.edits);
    if (!located.placed) {
        splice.lift = located.lift;
        splice.noKeep = located.noKeep;
        splice.implied = located.implied;
        return splice;
    }
    const QByteArrayView source(m_source);
    const PageSpelling spelling = pageSpelling();
    QByteArray out = upToBodyContent(page, false);
    out.reserve(m_source.size() + m_source.size() / 16);
    // A body start tag after the place where the body starts is rewritten where it stands.
    const bool laterTagChanged = m_impliedBody && m_laterBodyTagStart >= 0 && !page.bodyStartTag.isEmpty();
    const auto copy = [&](qsizetype from, qsizetype to) {
        if (laterTagChanged && from <= m_laterBodyTagStart && m_laterBodyTagEnd <= to) {
            out += source.sliced(from, m_laterBodyTagStart - from);
            out += bodyStartTag(page);
            from = m_laterBodyTagEnd;
        }
        out += source.sliced(from, to - from);
    };
    qsizetype at = m_bodyTagEnd;
    for (const EditedSpan &span : located.spans) {
        copy(at, span.start);
        if (span.leadingLineBreak)
            out += encodeSegment(u"\n");
        for (size_t p = 0; p < span.parts.size(); ++p) {
            const SplicePart &part = span.parts[p];
            const QByteArrayView original = source.sliced(part.from, part.to - part.from);
            if (!part.isMarkup) {
                copy(part.from, part.to);
                continue;
            }
            // Original bytes follow it unless more markup does.
            constexpr qsizetype enoughToEndAName = 40;
            const bool markupNext = p + 1 < span.parts.size() && span.parts[p + 1].isMarkup;
            const QByteArrayView following =
                markupNext ? QByteArrayView() : source.sliced(part.to).first(qMin(enoughToEndAName, source.size() - part.to));
            QByteArray bytes = newMarkup(
                withDroppedTags(WithOriginalLineEnds(
                                    WithOriginalSpelling(withOriginalLineBreaks(restore(part.markup, false), original),
                                                         original, following, spelling),
                                    original),
                                original),
                lowerCaseNewMarkup, span.textContent);
            out += span.textContent ? bytes : WithOriginalAttributes(bytes, original);
        }
        at = span.end;
    }
    copy(at, source.size());
    splice.bytes = std::move(out);
    return splice;
}

bool VisualHandover::setTitle(const QString &title)
{
    if (m_layout != Layout::Body)
        return false;
    BrowserTokens tokens(QByteArrayView(m_source).first(m_bodyTagStart));
    HtmlToken token;
    qsizetype headEnd = -1;
    qsizetype textStart = -1;
    qsizetype textEnd = -1;
    while (textEnd < 0 && tokens.next(token)) {
        if (!token.complete)
            continue;
        if (headEnd < 0 && token.isStartTag("head"))
            headEnd = token.span.end();
        else if (textStart < 0 && token.isStartTag("title") && !token.selfClosing)
            textStart = token.span.end();
        else if (textStart >= 0 && token.isEndTag("title"))
            textEnd = token.span.offset;
    }
    QString escaped = title;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
    QByteArray text = encodeSegment(escaped);
    qsizetype at = textStart;
    qsizetype removed = textEnd - textStart;
    if (textStart < 0 || textEnd < 0) {
        if (headEnd < 0)
            return false;
        at = headEnd;
        removed = 0;
        text = "<title>" + text + "</title>";
    }
    m_source.replace(at, removed, text);
    const qsizetype shift = text.size() - removed;
    for (qsizetype *offset : {&m_bodyTagStart, &m_bodyTagEnd, &m_suffixStart, &m_laterBodyTagStart, &m_laterBodyTagEnd})
        if (*offset >= at)
            *offset += shift;
    return true;
}

QString VisualHandover::toPage(const QByteArray &markup)
{
    QString out;
    appendPageText(out, markup, 0, markup.size(), BlockForm::Inline);
    // Line breaks as the browser's parser gives them (an attribute set from here is not parsed).
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QByteArray VisualHandover::fromPage(const QString &markup) const
{
    return restore(markup, false);
}
