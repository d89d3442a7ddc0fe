// The line-break and blank passes of the HTML compressor. White space in text shows as one blank
// wherever it stands next to inline content (text, links, pictures, server code), so there it
// becomes one blank, never nothing; only between two elements shown as blocks (block-level ones
// that no style of the page may show inline), or the start and end of the page, does it show
// nothing and go.
#include "publishing/compressor/HtmlCompressorPasses.h"
#include "publishing/compressor/HtmlCompressorScan.h"

#include <cstring>

namespace CompressorPasses {

namespace {

using namespace CompressorMarkup;
using CompressorScan::Content;
using CompressorScan::InPlaceScan;

// What stands on one side of a run of white space in text.
enum class Edge {
    Block,  // a block-level tag, the page's start or end, a document type
    Word,   // a text character
    Inline, // any other tag, server code
};

bool isBlank(char c)
{
    return isWhiteSpace(c) && !isLineBreak(c);
}

// Keeps the run but drops every CR or LF that repeats the byte before it.
void collapseLineBreakRuns(InPlaceScan &scan, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        const char c = scan.ahead()[0];
        if (isLineBreak(c) && scan.hasBefore() && scan.before() == c)
            scan.drop(1);
        else
            scan.keep(1);
    }
}

// Keeps the blanks of the run and drops its line breaks.
void dropLineBreaks(InPlaceScan &scan, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (isLineBreak(scan.ahead()[0]))
            scan.drop(1);
        else
            scan.keep(1);
    }
}

// Every stretch of blanks in the run becomes one blank; a stretch at the run's end goes when
// dropLast is set. Line breaks stay.
void collapseBlankStretches(InPlaceScan &scan, qsizetype length, bool dropLast)
{
    const char *run = scan.ahead();
    qsizetype i = 0;
    while (i < length) {
        if (isLineBreak(run[i])) {
            scan.keep(1);
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < length && !isLineBreak(run[end]))
            ++end;
        if (end == length && dropLast) {
            scan.drop(end - i);
        } else if (end - i == 1 && run[i] == ' ') {
            scan.keep(1);
        } else {
            scan.drop(end - i);
            scan.put(" ", 1);
        }
        i = end;
    }
}

class WhiteSpacePass : public CompressorScan::KeepEverything
{
public:
    enum class Mode { CollapseLineBreakRuns, RemoveLineBreaks, CollapseBlanks };

    WhiteSpacePass(Mode mode, bool webbots, const TextLayout &layout) : m_mode(mode), m_webbots(webbots), m_layout(layout)
    {
    }

    void text(InPlaceScan &scan, qsizetype length)
    {
        const char *text = scan.ahead();
        qsizetype i = 0;
        while (i < length) {
            qsizetype end = i;
            if (!isWhiteSpace(text[i])) {
                while (end < length && !isWhiteSpace(text[end]))
                    ++end;
                scan.keep(end - i);
                m_left = Edge::Word;
            } else {
                while (end < length && isWhiteSpace(text[end]))
                    ++end;
                const Edge right = end < length ? Edge::Word : rightEdge(scan, scan.position() + (end - i));
                textRun(scan, end - i, right);
            }
            i = end;
        }
    }

    void serverBlock(InPlaceScan &scan, qsizetype length)
    {
        scan.keep(length);
        m_left = Edge::Inline;
    }

    void declaration(InPlaceScan &scan, const Markup &markup)
    {
        scan.keep(markup.length);
        m_left = markup.isDoctype ? Edge::Block : Edge::Inline;
    }

    void comment(InPlaceScan &scan, const Markup &markup)
    {
        if (m_mode == Mode::CollapseBlanks)
            return collapseBlanksInComment(scan, markup.length);
        // A web-bot comment goes, unless server code stands in it.
        if (m_webbots && startsWithIgnoringCase(scan.ahead(), markup.length, "<!--webbot")
            && !holdsServerBlock(scan.ahead(), markup.length))
            scan.drop(markup.length);
        else
            scan.keep(markup.length);
    }

    void tag(InPlaceScan &scan, const Markup &markup)
    {
        if (!(markup.element & Invisible))
            m_left = shownAsBlock(scan.ahead(), markup) ? Edge::Block : Edge::Inline;
        if (markup.element & Formatting) {
            // Counted roughly (browsers also close them at table cells): a miss only keeps a blank.
            if (markup.kind == MarkupKind::StartTag)
                ++m_openFormatting;
            else if (m_openFormatting > 0)
                --m_openFormatting;
        }
        const char *tag = scan.ahead();
        qsizetype at = markup.nameOffset + markup.nameLength;
        scan.keep(at);
        TagParts parts;
        while (at < markup.length) {
            const TagPart part = parts.next(tag + at, markup.length - at);
            at += part.length;
            if (part.kind == TagPartKind::WhiteSpace)
                spaceInTag(scan, part.length, at < markup.length && tag[at] == '>');
            else
                scan.keep(part.length);
        }
    }

    Content content(unsigned element) const
    {
        if (element & Preformatted)
            return Content::Keep;
        if (element & ScriptLike)
            return m_mode == Mode::CollapseBlanks ? Content::Keep : Content::Visit;
        return Content::Walk;
    }

    // Scripts and style sheets: runs of line breaks collapse, except from the first backtick to
    // the last, where a template literal may hold them; server code stays whole.
    void visitContent(InPlaceScan &scan, unsigned /*element*/, qsizetype length)
    {
        const char *content = scan.ahead();
        const void *firstTick = std::memchr(content, '`', size_t(length));
        const qsizetype literalStart = firstTick ? static_cast<const char *>(firstTick) - content : length;
        const qsizetype literalEnd = firstTick ? static_cast<const char *>(memrchr(content, '`', size_t(length)))
                                                     - content + 1
                                               : length;
        qsizetype i = 0;
        while (i < length) {
            if (i >= literalStart && i < literalEnd) {
                scan.keep(literalEnd - i);
                i = literalEnd;
                continue;
            }
            const char c = content[i];
            const qsizetype block = c == '<' ? serverBlockLength(content + i, length - i) : 0;
            if (block > 0) {
                scan.keep(block);
                i += block;
                continue;
            }
            if (isLineBreak(c)) {
                collapseLineBreakRuns(scan, 1);
                ++i;
                continue;
            }
            const qsizetype stop = i < literalStart ? literalStart : length;
            qsizetype end = i + 1;
            while (end < stop && !isLineBreak(content[end]) && content[end] != '<')
                ++end;
            scan.keep(end - i);
            i = end;
        }
    }

private:
    // A block-level element that no style of the page may show inline.
    bool shownAsBlock(const char *tag, const Markup &markup) const
    {
        if (!(markup.element & BlockLevel) || m_layout.blanksBetweenBlocksShow)
            return false;
        if (m_layout.inlineBlockNames.isEmpty())
            return true;
        return !m_layout.inlineBlockNames.contains(QByteArray(tag + markup.nameOffset, markup.nameLength).toLower());
    }

    void textRun(InPlaceScan &scan, qsizetype length, Edge right)
    {
        if (m_layout.keepText)
            return scan.keep(length);
        const char *run = scan.ahead();
        bool hasLineBreak = false;
        bool hasBlank = false;
        for (qsizetype i = 0; i < length; ++i)
            (isLineBreak(run[i]) ? hasLineBreak : hasBlank) = true;
        const bool betweenBlocks = m_left == Edge::Block && right == Edge::Block && m_openFormatting == 0;
        // White space already written right before (where a web-bot comment went) separates enough.
        const bool afterWhiteSpace = scan.hasBefore() && isWhiteSpace(scan.before());
        switch (m_mode) {
        case Mode::CollapseLineBreakRuns: return collapseLineBreakRuns(scan, length);
        case Mode::RemoveLineBreaks:
            if (!hasLineBreak)
                return scan.keep(length);
            if (betweenBlocks || hasBlank || afterWhiteSpace)
                return dropLineBreaks(scan, length);
            scan.drop(length);
            return scan.put(m_left == Edge::Word && right == Edge::Word ? "\n" : " ", 1);
        case Mode::CollapseBlanks:
            if (hasLineBreak)
                return collapseBlankStretches(scan, length, false);
            if (betweenBlocks || afterWhiteSpace)
                return scan.drop(length);
            return collapseBlankStretches(scan, length, false);
        }
    }

    void spaceInTag(InPlaceScan &scan, qsizetype length, bool beforeTagEnd)
    {
        const char *run = scan.ahead();
        switch (m_mode) {
        case Mode::CollapseLineBreakRuns: return collapseLineBreakRuns(scan, length);
        case Mode::RemoveLineBreaks:
            for (qsizetype i = 0; i < length; ++i) {
                if (isBlank(run[i]))
                    return dropLineBreaks(scan, length);
            }
            return collapseLineBreakRuns(scan, length);
        case Mode::CollapseBlanks: return collapseBlankStretches(scan, length, beforeTagEnd);
        }
    }

    void collapseBlanksInComment(InPlaceScan &scan, qsizetype length)
    {
        const char *comment = scan.ahead();
        qsizetype i = 0;
        while (i < length) {
            const qsizetype block = comment[i] == '<' ? serverBlockLength(comment + i, length - i) : 0;
            if (block > 0) {
                scan.keep(block);
                i += block;
            } else if (comment[i] == ' ' && scan.hasBefore() && scan.before() == ' ') {
                scan.drop(1);
                ++i;
            } else {
                scan.keep(1);
                ++i;
            }
        }
    }

    // What follows the white space that ends at the offset: comments, white space, scripts and
    // style sheets looked through. Remembered, so that the runs around a row of comments or
    // scripts look only once.
    Edge rightEdge(const InPlaceScan &scan, qsizetype from)
    {
        if (from >= m_lookedFrom && from <= m_lookedTo)
            return m_lookedEdge;
        const char *data = scan.data();
        const qsizetype size = scan.size();
        qsizetype at = from;
        Edge edge = Edge::Block;
        while (true) {
            while (at < size && isWhiteSpace(data[at]))
                ++at;
            if (at >= size)
                break;
            if (data[at] != '<') {
                edge = Edge::Word;
                break;
            }
            const Markup markup = readMarkup(data + at, size - at);
            if (markup.kind == MarkupKind::Comment && markup.closed) {
                at += markup.length;
                continue;
            }
            if ((markup.kind == MarkupKind::StartTag || markup.kind == MarkupKind::EndTag) && markup.closed
                && (markup.element & Invisible)) {
                const qsizetype contentStart = at + markup.length;
                const qsizetype content = markup.kind == MarkupKind::EndTag
                                              ? 0
                                              : elementContentLength(data + contentStart, size - contentStart,
                                                                     data + at + markup.nameOffset, markup.nameLength);
                if (content >= 0) {
                    at = contentStart + content;
                    continue;
                }
            }
            switch (markup.kind) {
            case MarkupKind::Text: edge = Edge::Word; break;
            case MarkupKind::Declaration: edge = markup.isDoctype ? Edge::Block : Edge::Inline; break;
            case MarkupKind::StartTag:
            case MarkupKind::EndTag:
                edge = markup.closed && shownAsBlock(data + at, markup) ? Edge::Block : Edge::Inline;
                break;
            default: edge = Edge::Inline; break;
            }
            break;
        }
        m_lookedFrom = from;
        m_lookedTo = at;
        m_lookedEdge = edge;
        return edge;
    }

    Mode m_mode;
    bool m_webbots;
    const TextLayout &m_layout;
    Edge m_left = Edge::Block;
    int m_openFormatting = 0; // formatting elements opened and not yet closed
    qsizetype m_lookedFrom = -1;
    qsizetype m_lookedTo = -1;
    Edge m_lookedEdge = Edge::Block;
};

} // namespace

void compressLineBreaks(QByteArray &text, LineBreaks mode, bool webbots, const TextLayout &layout)
{
    WhiteSpacePass pass(mode == LineBreaks::Remove ? WhiteSpacePass::Mode::RemoveLineBreaks
                                                   : WhiteSpacePass::Mode::CollapseLineBreakRuns,
                        webbots, layout);
    CompressorScan::walkMarkup(text, pass);
}

void compressBlanks(QByteArray &text, const TextLayout &layout)
{
    WhiteSpacePass pass(WhiteSpacePass::Mode::CollapseBlanks, false, layout);
    CompressorScan::walkMarkup(text, pass);
}

} // namespace CompressorPasses
