/*
 * Tests for the byte-string helpers that work on QByteArray. The helpers use 1-based positions,
 * with 0 meaning "not found". Each test builds a table of cases, computes every result while the
 * table is built, and then compares the rows in a loop. Each failure message names the row's
 * inputs, so the failing row can be found.
 */
#include "common/StringUtils.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StringUtils;

namespace {

// Passes the length explicitly, so embedded NUL bytes are kept. The QByteArray constructor that
// takes only a char pointer would stop at the first NUL.
QByteArray bytes(const char *text, qsizetype size)
{
    return QByteArray(text, size);
}

// One row shared by several tests. The tests for PosAnyCase and CountOccurrences set start to 0
// and never pass it on.
struct PosCase {
    const char *text;
    const char *pattern;
    qsizetype start;
    qsizetype expected;
};

} // namespace

TEST(StringUtils, PosFromKeepsThePlusOneOfLaterStarts)
{
    // A start of 1 or less returns the true position. Any start of 2 or more returns one more than
    // it. For example, "c" searched from 4 in "abcabc" sits at 6 and is reported as 7. A result of
    // 0 is never shifted.
    const PosCase cases[] = {
        {"abcabc", "c", 1, 3},   {"abcabc", "c", 0, 3},
        {"abcabc", "c", -5, 3},                      // below 1 searches the whole text like 0
        {"abcabc", "c", 4, 7},                       // true position 6, plus one
        {"abcabc", "c", 3, 4},                       // found at the tail's first byte: 3 + 1
        {"abcabc", "a", 2, 5},                       // true position 4, plus one
        {"abcabc", "abc", 2, 5}, {"abc", "c", 9, 0}, // start beyond the end
        {"abc", "c", 4, 0},      {"abc", "", 1, 0},  // an empty pattern is never found
        {"", "a", 1, 0},         {"abc", "abcd", 1, 0},
        {"aBc", "b", 1, 0}, // case-sensitive
    };
    for (const PosCase &c : cases)
        EXPECT_EQ(PosFrom(c.text, c.pattern, c.start), c.expected)
            << c.text << " / " << c.pattern << " from " << c.start;
}

TEST(StringUtils, PosFromFindsPatternsAcrossNulAndHighBytes)
{
    // The search runs across a NUL byte. The pattern "\0b" starts at the second byte, and start 1
    // reports it unshifted as 2.
    EXPECT_EQ(PosFrom(bytes("a\0b\xE9", 4), bytes("\0b", 2), 1), 2);
    // With start 0 the position is not shifted, so the last byte of the 4-byte text is reported as
    // 4.
    EXPECT_EQ(PosFrom(bytes("a\0b\xE9", 4), "\xE9", 0), 4);
}

TEST(StringUtils, PosAnyCaseFindsAllLowerOrAllUpperOnly)
{
    // Only the all-lower and the all-upper forms of the pattern are tried, and the lower form
    // first. In "</HEAD></head>" the lower-case match at 8 is reported, although an upper-case
    // match sits at 1.
    const PosCase cases[] = {
        {"x</head>", "</HEAD>", 0, 2},       {"x</HEAD>", "</head>", 0, 2},
        {"x</Head>", "</head>", 0, 0},       // mixed case is not found
        {"</HEAD></head>", "</Head>", 0, 8}, // the lower-case form wins
        {"\xC9t\xE9", "\xC9T\xC9", 0, 0},    // only ASCII letters change case
        {"\xC9t\xE9", "\xC9t\xE9", 0, 1},
    };
    for (const PosCase &c : cases)
        EXPECT_EQ(PosAnyCase(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

TEST(StringUtils, CopiesNeverFail)
{
    // The actual value is computed when the array is built, so the loop only compares. The field
    // what names the failing row.
    struct Case {
        QByteArray actual;
        QByteArray expected;
        const char *what;
    };
    // CopyLeft clamps its count and stops at the first NUL. CopyLast returns empty whenever the
    // count is larger than the text. CopyMid returns empty when start plus count would pass the
    // end. For example, start 2 with count 5 on "abc" gives "", while start 2 with count 2 gives
    // "bc". The row with the largest count checks that this sum does not wrap around into a valid
    // range.
    const Case cases[] = {
        {CopyLeft("abc", 10), "abc", "left longer than text"},
        {CopyLeft("abc", 2), "ab", "left"},
        {CopyLeft("abc", 0), "", "left 0"},
        {CopyLeft("abc", -1), "", "left negative"},
        {CopyLeft(bytes("ab\0cd", 5), 4), "ab", "left cut at NUL"},
        {CopyLast("abc", 4), "", "last longer than text"},
        {CopyLast("abc", 0), "", "last 0"},
        {CopyLast("abc", -2), "", "last negative"},
        {CopyLast("abc", 3), "abc", "last whole"},
        {CopyLast(bytes("a\0c", 3), 2), bytes("\0c", 2), "last keeps NUL"},
        {CopyMid("abc", 5, 1), "a", "mid start beyond end reads from 1"},
        {CopyMid("abc", 2, 5), "", "mid beyond end"},
        {CopyMid("abc", 2, 2), "bc", "mid to the end"},
        {CopyMid("abc", 3, 1), "c", "mid last byte"},
        {CopyMid("abc", 0, 1), "", "mid start 0"},
        {CopyMid("abc", -3, 1), "", "mid negative start"},
        {CopyMid("abc", 1, -1), "", "mid negative count"},
        {CopyMid("abc", 2, 0), "", "mid count 0"},
        {CopyMid("", 1, 0), "", "mid of empty"},
        {CopyMid("abc", 2, std::numeric_limits<qsizetype>::max()), "", "mid huge count"},
        {CopyMid(bytes("a\0\xFF", 3), 2, 2), bytes("\0\xFF", 2), "mid keeps NUL and high bytes"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(StringUtils, TrimAtNullCutsAtTheFirstNul)
{
    // Everything from the first NUL on is dropped in place. Later NULs don't matter.
    QByteArray text = bytes("ab\0c\0d", 6);
    TrimAtNull(text);
    EXPECT_EQ(text, "ab");
    QByteArray plain = "abc";
    TrimAtNull(plain);
    EXPECT_EQ(plain, "abc");
    // A NUL in the first byte leaves an empty array, not an unchanged one.
    QByteArray leading = bytes("\0abc", 4);
    TrimAtNull(leading);
    EXPECT_TRUE(leading.isEmpty());
}

TEST(StringUtils, TextBeforeAfterAndBetween)
{
    struct Case {
        QByteArray actual;
        QByteArray expected;
        const char *what;
    };
    // With start 0 or 1 the separator search covers the whole text. TextAfter skips only the first
    // byte of a match, so "<BODY" leaves "BODY bg>". When the separator is missing, TextAfter and
    // TextBefore return the whole text. TextBetween looks for the end mark only after the start
    // mark. It returns empty if either mark is missing or empty.
    const Case cases[] = {
        {TextAfter("key=value", "=", 1), "value", "after"},
        {TextAfter("key=value", "=", 0), "value", "after from 0"},
        {TextAfter("key=", "=", 1), "", "after a trailing separator"},
        {TextAfter("key", "=", 1), "key", "after without separator"},
        {TextAfter("<HEAD><BODY bg>", "<BODY", 0), "BODY bg>", "longer separator stays but its first byte"},
        {TextBefore("key=value", ";", 1), "key=value", "before without separator"},
        {TextBefore("key=value", "=", 1), "key", "before"},
        {TextBefore("=x", "=", 1), "", "before a leading separator"},
        {TextBefore("a=b=c", "=", 0), "a", "before the first"},
        {TextBetween("<b>x</b>", "<b>", "</b>"), "x", "between"},
        {TextBetween("</b><b>x</b>", "<b>", "</b>"), "x", "an earlier end mark is skipped"},
        {TextBetween("ab", "a", "b"), "", "between adjacent marks"},
        {TextBetween("<b>x", "<b>", "</b>"), "", "missing end mark"},
        {TextBetween("x</b>", "<b>", "</b>"), "", "missing start mark"},
        {TextBetween("<b>", "<b>", "</b>"), "", "start mark at the end"},
        {TextBetween("<B>x</B>", "<b>", "</b>"), "", "case-sensitive"},
        {TextBetween("abc", "", "c"), "", "empty start mark"},
        {TextBetween("abc", "a", ""), "", "empty end mark"},
        {TextBetween("[a][b]", "[", "]"), "a", "first pair"},
        {TextBetween("[[x]]", "[", "]"), "[x", "first end after the first start"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(StringUtils, CountOccurrencesRemovesLeftToRightWithoutOverlap)
{
    // Matches are taken from the left and cut out before the scan goes on. So "aaaa" gives two
    // matches of "aa", and "aaa" gives one. An empty pattern counts 0 rather than looping.
    const PosCase cases[] = {
        {"aaa", "aa", 0, 1}, {"aaaa", "aa", 0, 2}, {"aabb", "ab", 0, 1}, // removing "ab" leaves "ab", which is not counted again
        {"abc", "", 0, 0},   {"", "a", 0, 0},      {"a\r\nb\r\n", "\r\n", 0, 2}, {"ABab", "ab", 0, 1},
    };
    for (const PosCase &c : cases)
        EXPECT_EQ(CountOccurrences(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

TEST(StringUtils, FindStringIndexIgnoresAsciiCase)
{
    // The duplicate "beta" shows that the first index is returned.
    const QList<QByteArray> items{"Alpha", "beta", "GAMMA", "beta"};
    EXPECT_EQ(FindStringIndex(items, "ALPHA"), 0);
    EXPECT_EQ(FindStringIndex(items, "Beta"), 1);
    EXPECT_EQ(FindStringIndex(items, "gamma"), 2);
    EXPECT_EQ(FindStringIndex(items, "delta"), -1);
    EXPECT_EQ(FindStringIndex({}, "x"), -1);
    // Bytes above 127 are not folded, so two different high bytes never match.
    EXPECT_EQ(FindStringIndex({"\xE9"}, "\xC9"), -1);
    // An empty needle matches an empty item.
    EXPECT_EQ(FindStringIndex({"", "x"}, ""), 0);
}

TEST(StringUtils, CenterTextPadsToExactlyTheWidth)
{
    struct Case {
        const char *text;
        qsizetype width;
        const char *expected;
    };
    // When the padding is odd, the extra space goes on the right. For "ab" at width 5 there are 3
    // spaces: 1 on the left and 2 on the right. A width at or below the text's length returns the
    // text unchanged, even a negative width.
    const Case cases[] = {
        {"ab", 5, " ab  "}, {"ab", 6, "  ab  "}, {"ab", 2, "ab"}, {"abcdef", 3, "abcdef"},
        {"", 3, "   "},     {"", 0, ""},         {"a", -1, "a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CenterText(c.text, c.width), QByteArray(c.expected)) << c.text << " to " << c.width;
}

TEST(StringUtils, ToProperCase)
{
    struct Case {
        const char *text;
        const char *delimiters;
        const char *expected;
    };
    // Each letter after a delimiter, or at the start, is raised, and every other ASCII letter is
    // lowered, as in "wORLD" becoming "World". The default set contains space, underscore, quote,
    // '!', '?', ':' and ';'. Tab is not in it, so "x\ty" keeps its lower-case y.
    const Case cases[] = {
        {"HELLO wORLD. again", "", "Hello World. Again"},
        {"my_file name", "", "My_File Name"},
        {"say \"hi\"!yes?no:ok;go", "", "Say \"Hi\"!Yes?No:Ok;Go"},
        {"a-b c", "-", "A-B c"}, // own delimiters replace the default set
        {"", "", ""},
        {"\xE9t\xC9", "", "\xE9t\xC9"}, // bytes above 127 stay as they are
        {"x\ty", "", "X\ty"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToProperCase(c.text, c.delimiters), QByteArray(c.expected)) << c.text;
}

TEST(StringUtils, RemoveTrailingRepeats)
{
    // Whole copies of the suffix are removed again and again from the end. Text made only of
    // copies becomes empty.
    EXPECT_EQ(RemoveTrailing("a\r\n\r\n", "\r\n"), "a");
    EXPECT_EQ(RemoveTrailing("\r\n\r\n", "\r\n"), "");
    EXPECT_EQ(RemoveTrailing("a\r\nb", "\r\n"), "a\r\nb");
    // The bytes must appear in the suffix's order, so "\n\r" is not removed.
    EXPECT_EQ(RemoveTrailing("a\n\r", "\r\n"), "a\n\r");
    EXPECT_EQ(RemoveTrailing("abc", ""), "abc");
    EXPECT_EQ(RemoveTrailing("", "x"), "");
}

TEST(StringUtils, StripTags)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // A '<' drops everything up to the next '>', and an unclosed '<' drops the rest of the text. A
    // '>' with no opening '<' drops everything before it. In "<<b>>x", the first '<' runs to the
    // first '>', and the leftover '>' then removes itself.
    const Case cases[] = {
        {"a<b>c</b>d", "acd"},
        {"x>y", "y"},
        {"a<b", "a"},
        {"<b", ""},
        {"", ""},
        {"plain", "plain"},
        {"a>b<c>d", "bd"},
        {"<<b>>x", "x"},
        {"a<br/>b<!-- c -->d", "abd"},
        {"<p>\xE9</p>", "\xE9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StripTags(c.text), QByteArray(c.expected)) << c.text;
    // A NUL in the text is copied through and does not end the scan.
    EXPECT_EQ(StripTags(bytes("a\0<b>c", 6)), bytes("a\0c", 3));
}
