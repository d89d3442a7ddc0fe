/*
 * Implements the 1-based byte-string helpers on QByteArray's 0-based searches, converting at each
 * boundary. PosFrom turns an indexOf result into a 1-based position. TextBefore, TextAfter and
 * TextBetween build on PosFrom and the Copy routines, so its start-dependent extra one carries
 * into their arithmetic.
 */
#include "common/StringUtils.h"

namespace StringUtils {

qsizetype PosFrom(const QByteArray &text, const QByteArray &pattern, qsizetype start)
{
    if (pattern.isEmpty())
        return 0;
    // A start below 1 searches the whole text and, like start 0, reports the plain position.
    const qsizetype offset = start > 1 ? start : 0;
    // The 0-based index of character Start, where the search begins.
    const qsizetype tailStart = qMax<qsizetype>(start, 1) - 1;
    // A start past the end gives 0.
    if (tailStart >= text.size())
        return 0;
    const qsizetype index = text.indexOf(pattern, tailStart);
    if (index < 0)
        return 0;
    // For example, in "abcabc" with "c" from start 4: tailStart 3, index 5, positionInTail 3,
    // result 3 + 4 = 7, while the true position is 6. From start 1: index 2 gives 3.
    const qsizetype positionInTail = index - tailStart + 1;
    return offset == 0 ? positionInTail : positionInTail + offset;
}

qsizetype PosAnyCase(const QByteArray &text, const QByteArray &pattern)
{
    // The lower-case form wins even when the upper-case one comes earlier. In "AB ab", "ab" gives
    // 4.
    const qsizetype lower = PosFrom(text, pattern.toLower(), 0);
    return lower != 0 ? lower : PosFrom(text, pattern.toUpper(), 0);
}

QByteArray CopyLeft(const QByteArray &text, qsizetype count)
{
    if (count <= 0)
        return {};
    // left() gives the whole text when Count exceeds its size.
    QByteArray result = text.left(count);
    TrimAtNull(result);
    return result;
}

QByteArray CopyLast(const QByteArray &text, qsizetype count)
{
    if (count <= 0 || count > text.size())
        return {};
    return text.right(count);
}

QByteArray CopyMid(const QByteArray &text, qsizetype start, qsizetype count)
{
    // A start beyond the end is reset to 1, so the count check below then applies from the front.
    if (start > text.size())
        start = 1;
    // The range must fit from Start. For "hello" from start 2, a count of 4 fits (5 - 2 + 1), and
    // 5 gives empty.
    if (start <= 0 || count < 0 || count > text.size() - start + 1)
        return {};
    return text.mid(start - 1, count);
}

void TrimAtNull(QByteArray &text)
{
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
}

QByteArrayView TrimBlanks(QByteArrayView text)
{
    // The unsigned cast keeps bytes of 128 and up from counting as blanks, since as signed chars
    // they are negative.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QByteArray TextBefore(const QByteArray &text, const QByteArray &separator, qsizetype start)
{
    const qsizetype p = PosFrom(text, separator, start);
    if (p == 0)
        return text;
    // The separator at position 1 leaves nothing before it.
    if (p == 1)
        return {};
    // From start 1, "a,b" with "," gives p 2 and so the single byte "a".
    return CopyLeft(text, p - 1);
}

QByteArray TextAfter(const QByteArray &text, const QByteArray &separator, qsizetype start)
{
    const qsizetype p = PosFrom(text, separator, start);
    if (p == 0)
        return text;
    // "a,b" with "," gives p 2 and CopyLast(1), which is "b". A separator in the last byte gives a
    // count of 0 and so an empty result.
    return CopyLast(text, text.size() - p);
}

QByteArray TextBetween(const QByteArray &text, const QByteArray &startMark, const QByteArray &endMark)
{
    qsizetype a = PosFrom(text, startMark, 1);
    if (a == 0)
        return {};
    a += startMark.size();
    // Searched from a later start, so b is the true position plus one.
    const qsizetype b = PosFrom(text, endMark, a);
    if (b == 0)
        return {};
    // For "x[ab]y" with "[" and "]": a becomes 3 and b 6 (true 5), so CopyMid reads 6 - 3 - 1 = 2
    // bytes from 3, which is "ab".
    return CopyMid(text, a, b - a - 1);
}

qsizetype CountOccurrences(const QByteArray &text, const QByteArray &pattern)
{
    if (pattern.isEmpty())
        return 0;
    qsizetype count = 0;
    // Each search resumes after the whole match, so "aaaa" holds "aa" twice, not three times.
    for (qsizetype index = text.indexOf(pattern); index >= 0; index = text.indexOf(pattern, index + pattern.size()))
        ++count;
    return count;
}

qsizetype FindStringIndex(const QList<QByteArray> &items, const QByteArray &value)
{
    const QByteArray wanted = value.toUpper();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].toUpper() == wanted)
            return i;
    }
    return -1;
}

QByteArray CenterText(const QByteArray &text, qsizetype width)
{
    const qsizetype spare = width - text.size();
    if (spare < 0)
        return text;
    const QByteArray side(spare / 2, ' ');
    QByteArray result = side + text + side;
    // "ab" at width 7: spare 5, sides of 2 make 6 bytes, and the extra space makes "  ab   ".
    if (result.size() < width)
        result += ' ';
    return result;
}

namespace {

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

QByteArray ToProperCase(const QByteArray &text, const QByteArray &delimiters)
{
    const QByteArray wordBreaks = delimiters.isEmpty() ? QByteArray("\" ;:.!?") : delimiters;
    QByteArray result(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The previous byte is read from the converted result. "hello world" becomes "Hello
        // World".
        const bool startsWord = i == 0 || result[i - 1] == '_' || wordBreaks.contains(result[i - 1]);
        result[i] = startsWord ? asciiUpper(text[i]) : asciiLower(text[i]);
    }
    return result;
}

QByteArray RemoveTrailing(const QByteArray &text, const QByteArray &suffix)
{
    if (suffix.isEmpty())
        return text;
    QByteArray result = text;
    // "a.txt.txt" with ".txt" is cut twice, to "a".
    while (result.endsWith(suffix))
        result.chop(suffix.size());
    return result;
}

QByteArray StripTags(const QByteArray &text)
{
    QByteArray result;
    qsizetype rest = 0; // start of the part not yet handled
    while (rest < text.size()) {
        const qsizetype open = text.indexOf('<', rest);
        const qsizetype close = text.indexOf('>', rest);
        if (open < 0 && close < 0) {
            result += text.mid(rest);
            break;
        }
        if (close < 0) { // an unclosed tag swallows the remaining text
            result += text.mid(rest, open - rest);
            break;
        }
        // A ">" before any "<" drops the text before it. For example, "a>b<c>d" gives "bd": "a"
        // goes at the stray ">", "b" is kept and "<c>" is removed.
        if (open >= 0 && open < close)
            result += text.mid(rest, open - rest);
        rest = close + 1;
    }
    return result;
}

} // namespace StringUtils
