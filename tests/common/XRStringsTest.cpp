/*
 * Checks XRStrings helpers against fixed cases: PosInTail, TextBetween, a few routines the last
 * test calls twins of the editor's own, and URLEncodeAndEscape. Where a result differs from the
 * StringUtils routine of the same name, the case says so.
 */
#include "common/XRStrings.h"

#include <gtest/gtest.h>

using namespace XRStrings;

// Positions are one-based and counted within the tail. From 4, "abcabc" leaves "abc", where "c" is
// third. Starts below 1 search the whole text. A start past the end, a missing pattern or an empty
// pattern give 0.
TEST(XRStrings, PosInTailCountsWithinTheTail)
{
    struct Case {
        const char *text;
        const char *pattern;
        qsizetype start;
        qsizetype expected;
    };
    const Case cases[] = {
        {"abcabc", "c", 4, 3}, // StringUtils::PosFrom gives 7 here
        {"abcabc", "c", 0, 3}, {"abcabc", "c", 1, 3}, {"abcabc", "c", -2, 3}, {"abcabc", "a", 2, 3},
        {"abcabc", "c", 7, 0}, {"abcabc", "x", 2, 0}, {"abcabc", "", 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PosInTail(c.text, c.pattern, c.start), c.expected)
            << c.text << " / " << c.pattern << " from " << c.start;
}

// An end mark that occurs before the start mark yields an empty result. A missing start or end
// mark, an empty start mark, or a case mismatch without ignoreCase also give an empty result.
TEST(XRStrings, TextBetweenDoesNotSkipAnEarlierEndMark)
{
    struct Case {
        const char *text;
        const char *startMark;
        const char *endMark;
        bool ignoreCase;
        const char *expected;
    };
    const Case cases[] = {
        {"</b><b>x</b>", "<b>", "</b>", false, ""},
        {"<b>x</b>", "<b>", "</b>", false, "x"},
        {"<B>x</B>", "<b>", "</b>", true, "x"},
        {"<b>x</B>", "<B>", "</b>", true, "x"},
        {"<B>x</B>", "<b>", "</b>", false, ""},
        {"<b></b>", "<b>", "</b>", false, ""},
        {"abc", "ab", "b", false, ""}, // the end mark begins inside the start mark
        {"<b>x", "<b>", "</b>", false, ""},
        {"abc", "", "c", false, ""},
        {"<T>\xC9</T>", "<t>", "</t>", true, "\xC9"}, // the result keeps the text's own bytes
    };
    for (const Case &c : cases)
        EXPECT_EQ(XRStrings::TextBetween(c.text, c.startMark, c.endMark, c.ignoreCase), QByteArray(c.expected))
            << c.text;
    // The editor's own TextBetween skips the earlier end mark.
    EXPECT_EQ(StringUtils::TextBetween("</b><b>x</b>", "<b>", "</b>"), "x");
}

// CountOccurrences does not count overlapping matches, so "aa" occurs once in "aaa". CopyLeft and
// TrimAtNull both cut at the first NUL byte.
TEST(XRStrings, TwinsAreTheEditorsRoutines)
{
    EXPECT_EQ(XRStrings::CountOccurrences("aaa", "aa"), 1);
    EXPECT_EQ(XRStrings::CopyLeft(QByteArray("ab\0c", 4), 4), "ab");
    EXPECT_EQ(XRStrings::CopyMid("abc", 5, 1), "a");
    QByteArray text("x\0y", 3);
    XRStrings::TrimAtNull(text);
    EXPECT_EQ(text, "x");
}

// Spaces become "+" and the five HTML-special characters become entities. Control bytes, bytes
// above ASCII and the listed unsafe punctuation become upper-case percent escapes. URL punctuation
// such as "/", "?", "#" and "%" stays as it is.
TEST(XRStrings, URLEncodeAndEscape)
{
    struct Case {
        QByteArray text;
        const char *expected;
    };
    const Case cases[] = {
        {"a b&c", "a+b&amp;c"},
        {"\xE9", "%E9"},
        {"AZaz09", "AZaz09"},
        {"$-_@.+!*(),;/#?:~=%", "$-_@.+!*(),;/#?:~=%"},
        {"'\"<>", "&apos;&quot;&lt;&gt;"},
        {"&lt;", "&amp;lt;"},
        {"{}[]|\\^`", "%7B%7D%5B%5D%7C%5C%5E%60"},
        {QByteArray("\0\t\x7F\xFF", 4), "%00%09%7F%FF"},
        {"http://x.org/a b.html?q=1&r=2", "http://x.org/a+b.html?q=1&amp;r=2"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(URLEncodeAndEscape(c.text), QByteArray(c.expected)) << c.text.toStdString();
}
