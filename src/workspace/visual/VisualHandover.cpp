/*
 * Turns a page's bytes into the text the visual editor loads, and the editor's markup back into
 * bytes. The constructor does the work in order: chooseMarks picks placeholder characters that are
 * absent from the page, scanStructure finds the body tag, the suffix and the DOCTYPE, and
 * appendPageText writes the text while storing each server block in m_blocks behind its index.
 * restore looks blocks up by that index, so toPage's additions to m_blocks must exist before the
 * markup they produced is restored.
 */
#include "workspace/visual/VisualHandover.h"

#include "common/HtmlTokenizer.h"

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
    // Needs two bytes before limit: <? or <% opens a block whose body starts two bytes on, and
    // <!--# one whose body starts five bytes on.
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
    // The search stops at limit, so a closer beyond the tag does not count; for example, <?x?> at
    // 0 finds ?> at 3 and returns 5.
    const qsizetype found = bytes.sliced(0, limit).indexOf(closer, bodyStart);
    return found < 0 ? -1 : found + closer.size();
}

bool isRawTextElement(const HtmlToken &token)
{
    return token.hasName("script") || token.hasName("style");
}

bool isRefresh(const HtmlToken &token)
{
    return token.isStartTag("meta")
           && HtmlTokenizer::equalsIgnoreCase(token.attributeValue("http-equiv").trimmed(), "refresh");
}

bool isEscapableTextElement(const HtmlToken &token)
{
    return token.hasName("title") || token.hasName("textarea");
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
    // chooseMarks must run before appendPageText, which builds placeholders and the marker from
    // m_markBase; scanStructure sets the offsets used just below.
    chooseMarks();
    scanStructure();
    m_pageText.reserve(source.size() + 64);
    if (m_layout == Layout::Body) {
        // Only the bytes before the suffix go in, with the marker placed after the body start tag;
        // body and html are then closed here because the original closing tags stay out.
        appendPageText(m_pageText, m_source, 0, m_suffixStart, BlockForm::Comment, m_bodyTagEnd);
        m_pageText += QStringLiteral("</body></html>");
    } else {
        appendPageText(m_pageText, m_source, 0, m_source.size(), BlockForm::Comment);
    }
}

QString VisualHandover::layoutName() const
{
    switch (m_layout) {
    case Layout::Body:
        return QStringLiteral("body");
    case Layout::Document:
        return QStringLiteral("document");
    case Layout::Fragment:
        break;
    }
    return QStringLiteral("fragment");
}

// The placeholder characters must not occur in the page itself; the first free group is taken.
void VisualHandover::chooseMarks()
{
    const QString text = m_charset.decode(m_source);
    // Groups of MarkCount characters are tried from U+E000 in steps of 0x100, and the first group
    // with none of its characters in the decoded page is taken. If every group is in use,
    // m_markBase keeps 0xE000.
    for (char16_t base = 0xE000; base < 0xF800; base += 0x100) {
        bool used = false;
        for (const QChar c : text)
            if (c.unicode() >= base && c.unicode() < base + MarkCount) {
                used = true;
                break;
            }
        if (!used) {
            m_markBase = base;
            return;
        }
    }
}

void VisualHandover::scanStructure()
{
    HtmlTokenizer tokenizer(m_source);
    HtmlToken token;
    bool structure = false;
    bool seenMarkup = false;
    qsizetype lastBodyEnd = -1;
    qsizetype lastHtmlEnd = -1;
    while (tokenizer.next(token)) {
        if (token.kind == HtmlTokenKind::Declaration && !seenMarkup && m_doctypeStart < 0
            && HtmlTokenizer::equalsIgnoreCase(token.text().first(qMin<qsizetype>(9, token.span.length)), "<!doctype")) {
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
        // The first complete body start tag fixes the body; body and html end tags count only
        // after it, and the last of each wins.
        if (token.isStartTag("body") && m_bodyTagStart < 0 && token.complete) {
            m_bodyTagStart = token.span.offset;
            m_bodyTagEnd = token.span.end();
        } else if (m_bodyTagStart >= 0 && token.isEndTag("body")) {
            lastBodyEnd = token.span.offset;
        } else if (m_bodyTagStart >= 0 && token.isEndTag("html")) {
            lastHtmlEnd = token.span.offset;
        }
    }
    if (m_bodyTagStart >= 0) {
        m_layout = Layout::Body;
        // For example, a page ending in </body></html> has its suffix start at </body>, so both
        // tags return as original bytes.
        m_suffixStart = lastBodyEnd >= 0 ? lastBodyEnd : lastHtmlEnd >= 0 ? lastHtmlEnd : m_source.size();
    } else {
        m_layout = structure ? Layout::Document : Layout::Fragment;
    }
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
    // literal marks the first byte not yet copied; flush decodes up to a point and moves literal
    // there, so bytes replaced by placeholders are never decoded.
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
            // In raw or escapable text, and in pasted markup, the placeholder goes in bare;
            // elsewhere it is wrapped in a comment, which restore takes away with it.
            const bool inText = inRawText || inEscapableText || form == BlockForm::Inline;
            const QString mark = placeholder(token.text().toByteArray(), false);
            out += inText ? mark : QStringLiteral("<!--") + mark + QStringLiteral("-->");
            literal = token.span.end();
            continue;
        }
        if (!token.isTag())
            continue;
        if (isRefresh(token)) {
            // A refresh would take the editor's page away: the tag waits outside, like a block.
            flush(token.span.offset);
            out += QStringLiteral("<!--") + placeholder(token.text().toByteArray(), false) + QStringLiteral("-->");
            literal = token.span.end();
            continue;
        }
        const qsizetype end = token.span.end();
        // Server blocks inside a tag are found by scanning for '<', and at then jumps past each
        // block so its inner bytes are not scanned again.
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
    // When no token lies at or past markerAt, the marker goes in after the loop, at markerAt
    // itself.
    if (!markerDone)
        insertMarker();
    flush(qMin(to, bytes.size()));
}

QByteArray VisualHandover::encodeSegment(QStringView text) const
{
    if (text.isEmpty())
        return {};
    // Text without CR or LF is encoded as it is; otherwise CR LF pairs become LF first, and each
    // LF then takes the page's style, so on a CR LF page both a\nb and a\r\nb come out with CR LF.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return m_charset.encode(text);
    // Browsers give LF only; markup pasted in may still hold CR LF.
    QString converted = text.toString();
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (m_lineEnds != LineEndStyle::Lf)
        converted.replace(QLatin1Char('\n'), m_lineEnds == LineEndStyle::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\r"));
    return m_charset.encode(converted);
}

QByteArray VisualHandover::restore(QStringView markup, bool withDoctype) const
{
    QByteArray out;
    out.reserve(markup.size() + markup.size() / 8);
    qsizetype segment = 0;
    const auto flushTo = [&](qsizetype upTo) {
        out += encodeSegment(markup.sliced(segment, upTo - segment));
    };
    const char16_t last = m_markBase + MarkCount;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const char16_t c = markup[i].unicode();
        if (c < m_markBase || c >= last)
            continue;
        const char16_t mark = c - m_markBase;
        if (mark == MarkOpen || mark == MarkAttribute) {
            qsizetype close = i + 1;
            // Only ASCII digits count between the marks; a missing close mark or an index outside
            // m_blocks leaves the character to be dropped below as a lone mark.
            while (close < markup.size() && markup[close].isDigit() && markup[close].unicode() < 0x80)
                ++close;
            bool ok = false;
            const qsizetype number = close < markup.size() && markup[close].unicode() == m_markBase + MarkClose
                                         ? markup.sliced(i + 1, close - i - 1).toLongLong(&ok) : -1;
            if (ok && number >= 0 && number < qsizetype(m_blocks.size())) {
                qsizetype start = i;
                qsizetype end = close + 1;
                // The <!-- and --> around a comment placeholder go with it, but only when the <!--
                // lies after the last flushed point; an attribute placeholder also takes a
                // following ="".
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
        // The DOCTYPE mark gives back the declaration with the blanks after it, but only when
        // asked and only when the page had one.
        if (mark == MarkDoctype && withDoctype && m_doctypeStart >= 0)
            out += QByteArrayView(m_source).sliced(m_doctypeStart, m_doctypeEnd - m_doctypeStart);
        segment = i + 1; // any other mark of ours is dropped
    }
    flushTo(markup.size());
    return out;
}

QByteArray VisualHandover::rebuild(const PageMarkup &page) const
{
    const QByteArrayView source(m_source);
    // Bytes before the body start tag and from the suffix on are copied; only the tag, when it
    // changed, and the content are restored.
    if (m_layout == Layout::Body && page.bodyLayoutHeld) {
        QByteArray out = source.first(m_bodyTagStart).toByteArray();
        if (page.bodyStartTag.isEmpty()) {
            out += source.sliced(m_bodyTagStart, m_bodyTagEnd - m_bodyTagStart);
        } else {
            QByteArray tag = restore(page.bodyStartTag, false);
            if (tag.startsWith("<body"))
                tag.replace(1, 4, source.sliced(m_bodyTagStart + 1, 4).toByteArray()); // the name as written
            out += tag;
        }
        out += restore(page.body, false);
        out += source.sliced(m_suffixStart);
        return out;
    }
    QByteArray out = restore(page.document, true);
    if (m_layout == Layout::Body) {
        // The bytes from the body end tag on never entered the editor; they follow as written.
        static constexpr QByteArrayView closing("</body></html>");
        // The </body></html> that pageText appended comes back at the end of the serialised
        // document.
        if (out.endsWith(closing))
            out.chop(closing.size());
        out += source.sliced(m_suffixStart);
    }
    if (source.startsWith(utf8Bom) && !out.startsWith(utf8Bom) && m_charset.kind() == PageCharset::Kind::Utf8)
        out.prepend(utf8Bom.toByteArray());
    return out;
}

QString VisualHandover::toPage(const QByteArray &markup)
{
    QString out;
    // Inline form turns every block of the pasted markup into a bare placeholder added to
    // m_blocks, the list that restore reads.
    appendPageText(out, markup, 0, markup.size(), BlockForm::Inline);
    return out;
}

QByteArray VisualHandover::fromPage(const QString &markup) const
{
    return restore(markup, false);
}
