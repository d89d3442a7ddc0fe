#include "publishing/HtmlCompressor.h"

#include <QFile>
#include <QSaveFile>

#include <array>
#include <cstring>
#include <vector>

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// True when the text starts with the lower-case literal, letter case of the text ignored.
bool startsWithLower(const char *text, qsizetype available, const char *literal, qsizetype length)
{
    if (length > available)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (lowerAscii(text[i]) != literal[i])
            return false;
    }
    return true;
}

// Offset of the first occurrence of the lower-case literal (whose first byte is no letter),
// letter case of the text ignored; -1 when there is none.
qsizetype findLower(const char *text, qsizetype available, const char *literal, qsizetype from = 0)
{
    const qsizetype length = qsizetype(std::strlen(literal));
    for (qsizetype at = from; at + length <= available;) {
        const void *hit = std::memchr(text + at, literal[0], size_t(available - at - length + 1));
        if (!hit)
            return -1;
        at = static_cast<const char *>(hit) - text;
        if (startsWithLower(text + at, available - at, literal, length))
            return at;
        ++at;
    }
    return -1;
}

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c;
}

bool isLineBreakOrBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// A working buffer scanned from left to right and rewritten in place. The text as it now stands
// is data[0, written) (behind the scan position) followed by data[read, size) (ahead of it).
// Every replacement of the passes is as long as its find text or shorter, except "</p>" ->
// "</center>", which always follows a shrink of at least eight bytes; so the gap between the two
// parts always has room and the buffer never grows.
class InPlaceScan
{
public:
    explicit InPlaceScan(QByteArray &text)
        : m_text(text), m_data(text.data()), m_size(text.size())
    {
    }

    bool atEnd() const { return m_read >= m_size; }
    qsizetype remaining() const { return m_size - m_read; }
    const char *ahead() const { return m_data + m_read; }
    bool hasBefore() const { return m_written > 0; }
    char before() const { return m_data[m_written - 1]; }

    // The nearest character behind the position that is no white space, or NUL.
    char lastNonSpace() const
    {
        for (qsizetype at = m_written - 1; at >= 0; --at) {
            if (!isHtmlSpace(m_data[at]))
                return m_data[at];
        }
        return '\0';
    }

    // Moves the position over count characters, keeping them.
    void keep(qsizetype count)
    {
        count = std::min(count, remaining());
        if (m_written != m_read)
            std::memmove(m_data + m_written, m_data + m_read, size_t(count));
        m_written += count;
        m_read += count;
    }

    // Deletes count characters at the position.
    void drop(qsizetype count) { m_read += std::min(count, remaining()); }

    // Replaces count characters at the position by the replacement; the position stays before it.
    void replace(qsizetype count, const char *replacement, qsizetype length)
    {
        qsizetype start = m_read + count - length;
        if (start < m_written) {
            // Never reached by the passes (see above); kept so that the scan stays correct anyway.
            const qsizetype grow = m_written - start;
            m_text.insert(m_read, QByteArray(grow, ' '));
            m_data = m_text.data();
            m_size = m_text.size();
            m_read += grow;
            start += grow;
        }
        std::memcpy(m_data + start, replacement, size_t(length));
        m_read = start;
    }

    // Keeps the rest and cuts the buffer to the text as it now stands.
    void finish()
    {
        keep(remaining());
        m_text.truncate(m_written);
    }

private:
    QByteArray &m_text;
    char *m_data;
    qsizetype m_size;
    qsizetype m_written = 0;
    qsizetype m_read = 0;
};

struct Literal {
    const char *text;
    qsizetype length;
};

template <qsizetype N>
constexpr Literal lit(const char (&text)[N])
{
    return {text, N - 1};
}

struct ProtectedBlock {
    Literal open;
    const char *close;
};

// Preformatted text and text areas, whose blanks and line breaks are content.
constexpr std::array textBlocks{ProtectedBlock{lit("<textarea"), "</textarea>"},
                                ProtectedBlock{lit("<pre"), "</pre>"}};
constexpr ProtectedBlock scriptBlock{lit("<script"), "</script>"};
// Server code (<?php ... ?>, <% ... %>) is program text, not markup: no pass touches it.
constexpr std::array serverBlocks{ProtectedBlock{lit("<?"), "?>"}, ProtectedBlock{lit("<%"), "%>"}};

constexpr qsizetype NoBlock = -1;
constexpr qsizetype Unterminated = -2;

// When the text starts one of the blocks, the offset of the start of its closing text, or
// Unterminated; else NoBlock.
template <typename Blocks>
qsizetype blockClose(const char *text, qsizetype available, const Blocks &blocks)
{
    for (const ProtectedBlock &block : blocks) {
        if (startsWithLower(text, available, block.open.text, block.open.length)) {
            const qsizetype close = findLower(text, available, block.close, block.open.length);
            return close < 0 ? Unterminated : close;
        }
    }
    return NoBlock;
}

enum class Protect { TextBlocksAndScripts, TextBlocks, Scripts };

qsizetype protectedClose(const char *text, qsizetype available, Protect mode)
{
    qsizetype close = NoBlock;
    if (mode != Protect::Scripts)
        close = blockClose(text, available, textBlocks);
    if (close == NoBlock && mode != Protect::TextBlocks)
        close = blockClose(text, available, std::array{scriptBlock});
    if (close == NoBlock)
        close = blockClose(text, available, serverBlocks);
    return close;
}

// Moves the scan to the first character that may start a match: '<' or the first byte of find.
void keepUninteresting(InPlaceScan &scan, const std::array<bool, 256> &interesting)
{
    const char *text = scan.ahead();
    const qsizetype available = scan.remaining();
    qsizetype count = 0;
    while (count < available && !interesting[static_cast<unsigned char>(text[count])])
        ++count;
    scan.keep(count);
}

// One replace-all run of find (lower case) by replacement over the text. An empty replacement
// deletes a match only next to a tag or a blank, so a line break between two words survives.
// While a line-break find runs, tags are passed over whole and web-bot comments are deleted.
void replaceAll(QByteArray &text, Literal find, Literal replacement, Protect mode, bool webbots)
{
    const bool findsCarriageReturn = find.text[0] == '\r';
    std::array<bool, 256> interesting{};
    interesting['<'] = true;
    interesting[static_cast<unsigned char>(find.text[0])] = true;
    interesting[static_cast<unsigned char>(upperAscii(find.text[0]))] = true;

    InPlaceScan scan(text);
    while (true) {
        keepUninteresting(scan, interesting);
        if (scan.atEnd())
            break;
        const char *at = scan.ahead();
        const qsizetype available = scan.remaining();
        if (at[0] == '<') {
            const qsizetype close = protectedClose(at, available, mode);
            if (close == Unterminated)
                break;
            if (close != NoBlock) {
                // One past the start of the closing text, and one further.
                scan.keep(close + 2);
                continue;
            }
        }
        if (startsWithLower(at, available, find.text, find.length)) {
            if (replacement.length > 0) {
                scan.replace(find.length, replacement.text, replacement.length);
                continue;
            }
            const bool besideTagOrBlank =
                (scan.hasBefore() && (scan.before() == '>' || scan.before() == ' ')) ||
                (find.length < available &&
                 (at[find.length] == '<' || isLineBreakOrBlank(at[find.length])));
            if (besideTagOrBlank) {
                scan.drop(find.length);
                continue;
            }
        }
        if (findsCarriageReturn && at[0] == '<') {
            const void *tagEnd = std::memchr(at, '>', size_t(available));
            const qsizetype tagLength =
                tagEnd ? static_cast<const char *>(tagEnd) - at + 1 : available;
            if (webbots && tagEnd && startsWithLower(at, available, "<!--webbot", 10))
                scan.drop(tagLength);
            else
                scan.keep(tagLength);
            continue;
        }
        scan.keep(1);
    }
    scan.finish();
}

// Replaces the bare opening tag (find text "<name>") and the closing tags that belong to it. An
// opening tag with attributes is left, and so is its own closing tag, so that the pair still
// matches; a closing tag without any opening tag before it is replaced.
void replaceTagPair(QByteArray &text, Literal open, Literal openReplacement, Literal close,
                    Literal closeReplacement)
{
    const qsizetype nameLength = open.length - 1;  // "<name" without the ">"
    std::vector<bool> openedBare;
    InPlaceScan scan(text);
    while (true) {
        const void *next = std::memchr(scan.ahead(), '<', size_t(scan.remaining()));
        if (!next)
            break;
        scan.keep(static_cast<const char *>(next) - scan.ahead());
        const char *at = scan.ahead();
        const qsizetype available = scan.remaining();
        const qsizetype protectedEnd = protectedClose(at, available, Protect::Scripts);
        if (protectedEnd == Unterminated)
            break;
        if (protectedEnd != NoBlock) {
            scan.keep(protectedEnd + 2);
            continue;
        }
        if (startsWithLower(at, available, open.text, open.length)) {
            scan.replace(open.length, openReplacement.text, openReplacement.length);
            openedBare.push_back(true);
        } else if (startsWithLower(at, available, open.text, nameLength) && nameLength < available &&
                   isHtmlSpace(at[nameLength])) {
            openedBare.push_back(false);
        } else if (startsWithLower(at, available, close.text, close.length)) {
            const bool bare = openedBare.empty() || openedBare.back();
            if (!openedBare.empty())
                openedBare.pop_back();
            if (bare)
                scan.replace(close.length, closeReplacement.text, closeReplacement.length);
        }
        scan.keep(1);
    }
    scan.finish();
}

// A value may stand without quotes only when nothing in it could end or change the attribute.
bool mayDropQuotes(const char *value, qsizetype length)
{
    if (length == 0)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = value[i];
        if (isHtmlSpace(c) || c == '\'' || c == '`' || c == '=' || c == '<' || c == '>')
            return false;
    }
    return true;
}

// Drops the double quotes around attribute values that need none. Scripts, comments, server code
// and tags holding an apostrophe stay as they are.
void removeQuotes(QByteArray &text)
{
    InPlaceScan scan(text);
    while (true) {
        const void *next = std::memchr(scan.ahead(), '<', size_t(scan.remaining()));
        if (!next)
            break;
        scan.keep(static_cast<const char *>(next) - scan.ahead());
        const char *at = scan.ahead();
        const qsizetype available = scan.remaining();
        const qsizetype close = blockClose(at, available, std::array{scriptBlock});
        const qsizetype serverClose = blockClose(at, available, serverBlocks);
        if (close == Unterminated || serverClose == Unterminated)
            break;
        if (close != NoBlock || serverClose != NoBlock) {
            scan.keep((close != NoBlock ? close : serverClose) + 2);
            continue;
        }
        const void *firstGt = std::memchr(at, '>', size_t(available));
        const qsizetype tagLength = firstGt ? static_cast<const char *>(firstGt) - at : available;
        if ((available > 1 && at[1] == '!') || std::memchr(at, '\'', size_t(tagLength))) {
            scan.keep(1);
            continue;
        }
        scan.keep(1);
        // Walk the tag up to its '>', taking quoted texts whole so that a '>' inside one does not
        // end the tag.
        while (!scan.atEnd() && scan.ahead()[0] != '>') {
            const char *here = scan.ahead();
            const char quote = here[0];
            if (quote != '"' && quote != '\'') {
                scan.keep(1);
                continue;
            }
            const void *closing = std::memchr(here + 1, quote, size_t(scan.remaining() - 1));
            if (!closing) {
                // An unbalanced quote: leave the rest of the text alone.
                scan.finish();
                return;
            }
            const qsizetype valueLength = static_cast<const char *>(closing) - here - 1;
            const qsizetype afterClosing = valueLength + 2;
            const bool endsAttribute = afterClosing >= scan.remaining() ||
                                       isHtmlSpace(here[afterClosing]) || here[afterClosing] == '>';
            if (quote == '"' && scan.lastNonSpace() == '=' && endsAttribute &&
                mayDropQuotes(here + 1, valueLength)) {
                scan.drop(1);
                scan.keep(valueLength);
                scan.drop(1);
            } else {
                scan.keep(afterClosing);
            }
        }
        scan.keep(1);
    }
    scan.finish();
}

// <p align=center> ... </p> (with the given opening tag) becomes <center> ... </center>; the
// closing tag replaced is simply the next "</p>" after the opening one.
void replaceCenteredParagraphs(QByteArray &text, Literal open)
{
    static constexpr Literal paragraphClose = lit("</p>");
    static constexpr Literal centerOpen = lit("<center>");
    static constexpr Literal centerClose = lit("</center>");
    InPlaceScan scan(text);
    bool inParagraph = false;
    while (true) {
        const void *next = std::memchr(scan.ahead(), '<', size_t(scan.remaining()));
        if (!next)
            break;
        scan.keep(static_cast<const char *>(next) - scan.ahead());
        const char *at = scan.ahead();
        const qsizetype available = scan.remaining();
        const qsizetype serverClose = blockClose(at, available, serverBlocks);
        if (serverClose == Unterminated)
            break;
        if (serverClose != NoBlock) {
            scan.keep(serverClose + 2);
            continue;
        }
        if (!inParagraph && startsWithLower(at, available, open.text, open.length)) {
            scan.replace(open.length, centerOpen.text, centerOpen.length);
            inParagraph = true;
        } else if (inParagraph && startsWithLower(at, available, paragraphClose.text,
                                                  paragraphClose.length)) {
            scan.replace(paragraphClose.length, centerClose.text, centerClose.length);
            inParagraph = false;
        }
        scan.keep(1);
    }
    scan.finish();
}

} // namespace

void HtmlCompressor::reportStatus(const char *status) const
{
    if (OnStatus)
        OnStatus(QString::fromLatin1(status));
}

QByteArray HtmlCompressor::CompressText(QByteArray text) const
{
    using P = Protect;
    if (InvCommas) {
        reportStatus("Removing superflious inverted commas in tags");
        removeQuotes(text);
    }
    if (AllReturns || Returns) {
        reportStatus(AllReturns ? "Removing all returns (CRLF)" : "Removing returns (CRLF)");
        replaceAll(text, lit("\r\r"), lit("\r"), P::TextBlocks, Webbots);
        replaceAll(text, lit("\n\n"), lit("\n"), P::TextBlocks, Webbots);
        if (AllReturns) {
            replaceAll(text, lit("\r\n"), lit(""), P::TextBlocksAndScripts, Webbots);
            replaceAll(text, lit("\r"), lit(""), P::TextBlocksAndScripts, Webbots);
            replaceAll(text, lit("\n"), lit(""), P::TextBlocksAndScripts, Webbots);
        }
    }
    if (Spaces) {
        reportStatus("Removing Extra Spaces");
        static constexpr std::array<std::array<Literal, 2>, 11> steps{{
            {lit("    "), lit(" ")}, {lit("   "), lit(" ")}, {lit("  "), lit(" ")},
            {lit("  "), lit(" ")}, {lit(" >"), lit(">")}, {lit("> <t"), lit("><t")},
            {lit("> </t"), lit("></t")}, {lit("> <l"), lit("><l")}, {lit("> </l"), lit("></l")},
            {lit("> <p"), lit("><p")}, {lit("> </p"), lit("></p")},
        }};
        for (const auto &[find, replacement] : steps)
            replaceAll(text, find, replacement, P::TextBlocksAndScripts, false);
    }
    if (SimpleTags) {
        reportStatus("Replacing Simple Tags");
        replaceTagPair(text, lit("<strong>"), lit("<b>"), lit("</strong>"), lit("</b>"));
        replaceTagPair(text, lit("<em>"), lit("<i>"), lit("</em>"), lit("</i>"));
        replaceTagPair(text, lit("<strike>"), lit("<s>"), lit("</strike>"), lit("</s>"));
    }
    if (BlockquoteToUl) {
        reportStatus("Replacing Blockquote");
        replaceTagPair(text, lit("<blockquote>"), lit("<ul>"), lit("</blockquote>"), lit("</ul>"));
    }
    if (Center) {
        reportStatus("Replacing Center");
        replaceCenteredParagraphs(text, lit("<p align=center>"));
        replaceCenteredParagraphs(text, lit("<p align=\"center\">"));
    }
    return text;
}

bool HtmlCompressor::LoadFromFile(const QString &fileName)
{
    m_outputSize = 0;
    m_compressed = false;
    m_loaded = false;
    m_inputSize = 0;
    m_buffer.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    QByteArray bytes = file.read(size);
    if (bytes.size() != size || file.error() != QFileDevice::NoError)
        return false;
    m_buffer = std::move(bytes);
    m_inputSize = size;
    m_loaded = true;
    return true;
}

void HtmlCompressor::Compress()
{
    if (m_inputSize == 0 || m_compressed)
        return;
    m_buffer = CompressText(std::move(m_buffer));
    m_outputSize = m_buffer.size();
    m_compressed = true;
}

bool HtmlCompressor::SaveToFile(const QString &fileName) const
{
    if (!m_loaded)
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(m_buffer.constData(), m_outputSize) != m_outputSize)
        return false;
    return file.commit();
}
