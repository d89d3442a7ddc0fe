/*
 * Converts among the editor's byte offsets, the program's 1-based positions with every break
 * counted as CR LF, and memo positions with every break counted as one. ByteLineSource splits
 * bytes into lines for the conversions. EditorPositions caches, per line, how many one-byte breaks
 * come before it, and fills that cache lazily as lines are asked for. Free helpers detect a text's
 * break style, convert all breaks to one style, and rebuild an edited text so that its breaks keep
 * the forms the original had.
 */
#include "documents/editor/EditorPositions.h"

#include <algorithm>

// Each CR, LF or CR LF ends a line. For "a\r\nb\nc" the starts are {0, 3, 5} and the content ends
// are {1, 4, 6}.
ByteLineSource::ByteLineSource(const QByteArray &bytes) : m_length(bytes.size())
{
    qsizetype start = 0;
    const char *data = bytes.constData();
    for (qsizetype i = 0; i < m_length; ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            m_starts.push_back(start);
            m_ends.push_back(i);
            // A CR followed by LF is one break, so the LF starts no line of its own.
            if (data[i] == '\r' && i + 1 < m_length && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // The text after the last break is a line too, even when empty, so there is one more line than
    // there are breaks and never zero lines.
    m_starts.push_back(start);
    m_ends.push_back(m_length);
}

qsizetype ByteLineSource::lineFromPosition(qsizetype position) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max<qsizetype>(0, qsizetype(it - m_starts.begin()) - 1);
}

void EditorPositions::invalidateFrom(qsizetype line)
{
    // Entries up to index line count only breaks of earlier lines, so they stay valid. The first
    // entry, 0, is always kept, which shortBreaksBefore relies on.
    const size_t keep = size_t(std::max<qsizetype>(line, 0)) + 1;
    if (m_shortPrefix.size() > keep)
        m_shortPrefix.resize(keep);
}

void EditorPositions::textChangedAt(qsizetype position)
{
    // One byte back, so that a change at a line's start also recounts the break that ends the line
    // before.
    invalidateFrom(m_lines.lineFromPosition(std::max<qsizetype>(position - 1, 0)));
}

qsizetype EditorPositions::breakLength(qsizetype line) const
{
    // The last line has no break. Otherwise the result is 2 for CR LF and 1 for LF or a lone CR.
    if (line + 1 >= m_lines.lineCount())
        return 0;
    return m_lines.lineStart(line + 1) - m_lines.lineContentEnd(line);
}

qsizetype EditorPositions::shortBreaksBefore(qsizetype line) const
{
    line = std::clamp<qsizetype>(line, 0, std::max<qsizetype>(m_lines.lineCount() - 1, 0));
    // The cache grows one line at a time from its last valid entry up to the line asked for.
    while (qsizetype(m_shortPrefix.size()) <= line) {
        const qsizetype previous = qsizetype(m_shortPrefix.size()) - 1;
        m_shortPrefix.push_back(m_shortPrefix.back() + (breakLength(previous) == 1 ? 1 : 0));
    }
    return m_shortPrefix[size_t(line)];
}

qsizetype EditorPositions::programFromRaw(qsizetype raw) const
{
    raw = std::clamp<qsizetype>(raw, 0, m_lines.length());
    const qsizetype line = m_lines.lineFromPosition(raw);
    // Inside a CR LF pair counts as the start of that break.
    raw = std::min(raw, std::max(m_lines.lineContentEnd(line), m_lines.lineStart(line)));
    // Each short break before the line gains a byte in CR LF form, and the 1 makes the position
    // 1-based. For "a\nb", raw 2 (the b) gives 2 + 1 + 1 = 4, which is b's position in "a\r\nb".
    return raw + shortBreaksBefore(line) + 1;
}

qsizetype EditorPositions::memoFromRaw(qsizetype raw) const
{
    raw = std::clamp<qsizetype>(raw, 0, m_lines.length());
    const qsizetype line = m_lines.lineFromPosition(raw);
    raw = std::min(raw, std::max(m_lines.lineContentEnd(line), m_lines.lineStart(line)));
    // Every line before this one ends in a break, so the breaks that are not short are CR LF
    // pairs, and each counts one less in memo units. For "a\r\nb", raw 3 gives 3 - 1 = 2.
    const qsizetype longBreaks = line - shortBreaksBefore(line);
    return raw - longBreaks;
}

namespace {

// The last line whose start, measured by `startOf`, is at or before `target`.
template <typename StartOf>
qsizetype lastLineStartingAtOrBefore(qsizetype lineCount, qsizetype target, StartOf startOf)
{
    qsizetype low = 0, high = lineCount - 1;
    while (low < high) {
        const qsizetype mid = low + (high - low + 1) / 2;
        if (startOf(mid) <= target)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace

qsizetype EditorPositions::rawFromProgram(qsizetype program) const
{
    // The characters before the position, in the CR LF form of the text.
    const qsizetype before = std::max<qsizetype>(program - 1, 0);
    const auto programLineStart = [this](qsizetype line) { return m_lines.lineStart(line) + shortBreaksBefore(line); };
    const qsizetype line = lastLineStartingAtOrBefore(m_lines.lineCount(), before, programLineStart);
    const qsizetype offset = before - programLineStart(line);
    const qsizetype contentLength = m_lines.lineContentEnd(line) - m_lines.lineStart(line);
    if (offset <= contentLength)
        return m_lines.lineStart(line) + offset;
    // Between the CR and the LF of a break: the start of the next line.
    return line + 1 < m_lines.lineCount() ? m_lines.lineStart(line + 1) : m_lines.length();
}

qsizetype EditorPositions::rawFromMemo(qsizetype memo) const
{
    // Negative positions are treated as 0.
    memo = std::max<qsizetype>(memo, 0);
    const auto memoLineStart = [this](qsizetype line) {
        return m_lines.lineStart(line) - (line - shortBreaksBefore(line));
    };
    const qsizetype line = lastLineStartingAtOrBefore(m_lines.lineCount(), memo, memoLineStart);
    const qsizetype offset = memo - memoLineStart(line);
    const qsizetype contentLength = m_lines.lineContentEnd(line) - m_lines.lineStart(line);
    if (offset <= contentLength)
        return m_lines.lineStart(line) + offset;
    // Offsets past a line's content fall on the next line's memo start, so this branch is reached
    // only past the end of the text, which maps to its length.
    return line + 1 < m_lines.lineCount() ? m_lines.lineStart(line + 1) : m_lines.length();
}

LineEndStyle DetectLineEndStyle(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return LineEndStyle::Lf;
        if (bytes[i] == '\r')
            return (i + 1 < bytes.size() && bytes[i + 1] == '\n') || i + 1 == bytes.size() ? LineEndStyle::CrLf
                                                                                           : LineEndStyle::Cr;
    }
    return LineEndStyle::CrLf;
}

QByteArray ConvertLineEnds(const QByteArray &text, LineEndStyle style)
{
    const QByteArray lineEnd = style == LineEndStyle::CrLf ? QByteArrayLiteral("\r\n")
                               : style == LineEndStyle::Lf ? QByteArrayLiteral("\n")
                                                           : QByteArrayLiteral("\r");
    QByteArray result;
    // About 1/16 extra room, for when short breaks grow into CR LF.
    result.reserve(text.size() + text.size() / 16);
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        result.append(data + runStart, i - runStart);
        result.append(lineEnd);
        // A CR LF pair becomes one break, not two.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        runStart = i + 1;
    }
    result.append(data + runStart, size - runStart);
    return result;
}

namespace {

// A piece of text: a line break of any form, or one byte.
struct TextUnit {
    qsizetype offset;
    qsizetype length;
    bool lineBreak;
};

std::vector<TextUnit> TextUnits(const QByteArray &text)
{
    std::vector<TextUnit> units;
    units.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR LF pair becomes a single unit of length 2, so both texts count breaks the same way
        // whatever their forms.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            units.push_back({i, 2, true});
            ++i;
        } else {
            units.push_back({i, 1, text[i] == '\r' || text[i] == '\n'});
        }
    }
    return units;
}

bool SameUnit(const QByteArray &a, const TextUnit &x, const QByteArray &b, const TextUnit &y)
{
    // Any two breaks match whatever their forms; other units match when their bytes are equal.
    return x.lineBreak ? y.lineBreak : !y.lineBreak && a[x.offset] == b[y.offset];
}

} // namespace

QByteArray KeepLineBreaksOf(const QByteArray &original, const QByteArray &text, LineEndStyle style)
{
    const std::vector<TextUnit> from = TextUnits(original);
    const std::vector<TextUnit> to = TextUnits(text);
    const auto isBreak = [](const TextUnit &unit) { return unit.lineBreak; };
    const size_t fromBreaks = size_t(std::count_if(from.begin(), from.end(), isBreak));
    const size_t toBreaks = size_t(std::count_if(to.begin(), to.end(), isBreak));
    // Where Text's units stand for the original's: the index of the original's unit, or -1.
    std::vector<qsizetype> source(to.size(), -1);
    // With equally many breaks, the kth break of Text takes the form of the kth break of the
    // original. The inner search cannot run past the end, because the counts match.
    if (fromBreaks == toBreaks) {
        size_t next = 0;
        for (size_t i = 0; i < to.size(); ++i) {
            if (!to[i].lineBreak)
                continue;
            while (!from[next].lineBreak)
                ++next;
            source[i] = qsizetype(next++);
        }
    } else {
        // Otherwise only the common leading units are paired, followed by the common trailing
        // units, which stop before reaching the leading ones. For original "a\nb" and Text
        // "a\r\nb\r\nc", the leading a, break and b are paired; the second break and the c are
        // not, so the second break takes the style's form.
        size_t head = 0;
        while (head < to.size() && head < from.size() && SameUnit(original, from[head], text, to[head])) {
            source[head] = qsizetype(head);
            ++head;
        }
        for (size_t tail = 1; tail <= to.size() - head && tail <= from.size() - head
                              && SameUnit(original, from[from.size() - tail], text, to[to.size() - tail]);
             ++tail)
            source[to.size() - tail] = qsizetype(from.size() - tail);
    }
    // The style's break is obtained by converting a single LF.
    const QByteArray styleBreak = ConvertLineEnds("\n", style);
    QByteArray result;
    result.reserve(text.size());
    for (size_t i = 0; i < to.size(); ++i) {
        const TextUnit &unit = to[i];
        if (!unit.lineBreak)
            result.append(text[unit.offset]);
        else if (source[i] >= 0)
            result.append(original.constData() + from[size_t(source[i])].offset, from[size_t(source[i])].length);
        else
            result.append(styleBreak);
    }
    return result;
}

qsizetype CountLineFeeds(const QByteArray &text)
{
    // A lone CR is not counted, and a CR LF counts once.
    return text.count('\n');
}
