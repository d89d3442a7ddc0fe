/*
 * Walks the tokens of HtmlTokenizer in order and reports each one through the painter callback as
 * one or more style runs. Tokens follow one another, so the runs cover the bytes back to back.
 * Text tokens are split around character references, and tags are split into tag bytes, attribute
 * names, values and server blocks. A RunPainter keeps the offset painted so far, and every helper
 * passes it absolute end offsets rather than lengths. Raw text takes its style from the last start
 * tag seen.
 */
#include "common/HtmlStyling.h"

#include "common/HtmlTokenizer.h"

namespace {

bool isEntityByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

int serverBlockStyle(QByteArrayView block)
{
    // Any server block in a tag that does not open with "<%" gets the PHP style.
    return block.startsWith("<%") ? HtmlStyle::AspBlock : HtmlStyle::PhpBlock;
}

// Paints runs in order; every call extends the painted part up to an offset.
class RunPainter
{
public:
    explicit RunPainter(const HtmlStylePainter &paint) : m_paint(paint) {}
    // Offsets at or below the painted end are ignored. Callers may therefore pass the start of a
    // part that is empty or already covered, and no zero-length run is emitted.
    void fillTo(qsizetype end, int style)
    {
        if (end > m_done) {
            m_paint(end - m_done, style);
            m_done = end;
        }
    }
    qsizetype done() const { return m_done; }

private:
    // Held by reference: the painter must not outlive the callback it was built on.
    const HtmlStylePainter &m_paint;
    qsizetype m_done = 0;
};

// Text with its character references ("&amp;", "&#160;") marked.
void paintText(RunPainter &painter, QByteArrayView text, HtmlSpan span)
{
    qsizetype at = span.offset;
    const qsizetype end = span.end();
    while (at < end) {
        // Searched within the token only: a page without "&" must not cost a scan of its whole
        // rest for every piece of text.
        const qsizetype found = text.sliced(at, end - at).indexOf('&');
        if (found < 0)
            break;
        const qsizetype amp = at + found;
        qsizetype stop = amp + 1;
        while (stop < end && isEntityByte(text[stop]))
            ++stop;
        // A reference needs at least one byte before its ";", and the ";" must lie inside this
        // token. For "a&amp;b" at offset 0, "&" is at 1 and stop walks to 5, where ";" stands. So
        // 0..1 is Text, 1..6 is Entity and the rest is Text. A "&" without such an ending stays in
        // the text, and the search goes on from the next byte.
        if (stop < end && stop > amp + 1 && text[stop] == ';') {
            painter.fillTo(amp, HtmlStyle::Text);
            painter.fillTo(stop + 1, HtmlStyle::Entity);
            at = stop + 1;
        } else {
            at = amp + 1;
        }
    }
    painter.fillTo(end, HtmlStyle::Text);
}

void paintTag(RunPainter &painter, const HtmlToken &token)
{
    // The "<" or "</" and the name take the tag style. Blanks, "=" and other bytes between
    // attribute parts are filled with it by the call made before each part.
    painter.fillTo(token.name.end(), HtmlStyle::Tag);
    for (const HtmlAttribute &attribute : token.attributes) {
        painter.fillTo(attribute.name.offset, HtmlStyle::Tag);
        if (attribute.isServerBlock) {
            painter.fillTo(attribute.name.end(), serverBlockStyle(token.bytes(attribute.name)));
            continue;
        }
        painter.fillTo(attribute.name.end(), HtmlStyle::Attribute);
        if (!attribute.hasValue)
            continue;
        painter.fillTo(attribute.value.offset, HtmlStyle::Tag);
        const int valueStyle = attribute.quote == '"'    ? HtmlStyle::DoubleQuotedValue
                               : attribute.quote == '\'' ? HtmlStyle::SingleQuotedValue
                                                         : HtmlStyle::UnquotedValue;
        // The value span of a quoted value includes its quotes, so the quotes share the value's
        // style.
        painter.fillTo(attribute.value.end(), valueStyle);
    }
    painter.fillTo(token.span.end(), HtmlStyle::Tag);
}

} // namespace

qsizetype PaintHtmlStyles(QByteArrayView text, qsizetype stopAt, const HtmlStylePainter &paint)
{
    RunPainter painter(paint);
    HtmlTokenizer tokenizer(text);
    HtmlToken token;
    int rawTextStyle = HtmlStyle::ScriptText;
    // Checked before each token. The last token painted is the one that reaches or crosses stopAt,
    // so the returned offset is always a token boundary.
    while (painter.done() < stopAt && tokenizer.next(token)) {
        switch (token.kind) {
        case HtmlTokenKind::Text: paintText(painter, text, token.span); break;
        case HtmlTokenKind::StartTag:
            // Every start tag sets this style. Raw text, which the tokenizer gives only after an
            // open script or style tag, therefore takes the style of that tag. Server blocks cut
            // out of raw text arrive as their own tokens and leave the style unchanged.
            rawTextStyle = token.hasName("style") ? HtmlStyle::StyleSheet : HtmlStyle::ScriptText;
            paintTag(painter, token);
            break;
        case HtmlTokenKind::EndTag: paintTag(painter, token); break;
        case HtmlTokenKind::RawText: painter.fillTo(token.span.end(), rawTextStyle); break;
        case HtmlTokenKind::Comment:
        case HtmlTokenKind::ServerInclude: painter.fillTo(token.span.end(), HtmlStyle::Comment); break;
        case HtmlTokenKind::Declaration: painter.fillTo(token.span.end(), HtmlStyle::Declaration); break;
        case HtmlTokenKind::CData: painter.fillTo(token.span.end(), HtmlStyle::CData); break;
        case HtmlTokenKind::PhpBlock: painter.fillTo(token.span.end(), HtmlStyle::PhpBlock); break;
        case HtmlTokenKind::AspBlock: painter.fillTo(token.span.end(), HtmlStyle::AspBlock); break;
        }
    }
    return painter.done();
}

QByteArray HtmlStylesOf(QByteArrayView text)
{
    QByteArray styles;
    // Every style number fits in one byte, and each input byte gets one, so exactly text.size()
    // bytes are appended.
    styles.reserve(text.size());
    PaintHtmlStyles(text, text.size(),
                    [&styles](qsizetype length, int style) { styles.append(length, static_cast<char>(style)); });
    return styles;
}
