/*
 * Checks two sets of pure functions. TipRules turns file bytes into a list of tips, keeps a stored
 * index within the list, steps with wrap-around and skips blank tips. MarqueeMath lays out a
 * scrolling bitmap of lines, gives each line's position, advances the scroll offset and picks out
 * heading lines.
 */
#include "shell/help/MarqueeMath.h"
#include "shell/help/TipRules.h"

#include <gtest/gtest.h>

using namespace TipRules;

TEST(TipRules, FileLinesBecomeTipsAndBlankFilesGiveTheMissingTip)
{
    struct Case {
        QByteArray bytes;
        QStringList tips;
    };
    // CRLF and LF both split lines, and a final line break adds no tip. An empty line between tips
    // is kept as an empty tip. A file with only whitespace lines gives the single MissingTipsText.
    // The bytes are read as UTF-8.
    const Case cases[] = {
        {"one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\n\r\ntwo\r\n", {"one", "", "two"}},
        {"", {MissingTipsText}},
        {"\r\n", {MissingTipsText}},
        {"   \r\n\t\r\n \n", {MissingTipsText}},
        {"caf\xc3\xa9\n", {QString::fromUtf8("caf\u00e9")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseTips(c.bytes), c.tips) << c.bytes.toStdString();
    // A file that cannot be read gives the same one-entry list as a blank file.
    EXPECT_EQ(LoadTips(QStringLiteral("/nonexistent/tips.dat")), QStringList{MissingTipsText});
}

TEST(TipRules, StoredIndexOutsideTheListStartsAtTheFirstTip)
{
    // The stored index is kept only when it lies from 0 to count - 1. Here 3 with 3 tips and -1
    // both fall back to 0.
    EXPECT_EQ(StartIndex(2, 3), 2);
    EXPECT_EQ(StartIndex(3, 3), 0);
    EXPECT_EQ(StartIndex(-1, 3), 0);
    EXPECT_EQ(StartIndex(0, 1), 0);
}

TEST(TipRules, StepsWrapAtBothEnds)
{
    // Steps wrap modulo the count: 2 + 1 in 3 gives 0, and 0 - 1 gives 2. With one tip, either
    // direction stays at 0.
    EXPECT_EQ(Step(0, +1, 3), 1);
    EXPECT_EQ(Step(2, +1, 3), 0);
    EXPECT_EQ(Step(0, -1, 3), 2);
    EXPECT_EQ(Step(0, +1, 1), 0);
    EXPECT_EQ(Step(0, -1, 1), 0);
}

TEST(TipRules, BlankLinesAreSteppedOverInTheDirectionOfTravel)
{
    // A tip that is only whitespace, as at index 2, counts as blank just like the empty ones at 1
    // and 4.
    const QStringList tips = {"a", "", " ", "d", ""};
    EXPECT_EQ(ShownIndex(tips, 0, +1), 0);
    // From 1 going forward, index 2 is blank, so the first tip with text is 3. From 2 going back,
    // 1 is blank, so 0 is shown. From 4 going forward, the search wraps to 0.
    EXPECT_EQ(ShownIndex(tips, 1, +1), 3);
    EXPECT_EQ(ShownIndex(tips, 2, -1), 0);
    EXPECT_EQ(ShownIndex(tips, 4, +1), 0);
    EXPECT_EQ(ShownIndex(tips, 4, -1), 3);
    // A list without any tip to show ends the search instead of going round for ever.
    EXPECT_EQ(ShownIndex({"", " "}, 1, +1), 1);
}

TEST(MarqueeMath, LayoutLeavesOneControlHeightAboveAndBelowTheLines)
{
    // The bitmap is 10 * 16 + 2 * 145 = 450 high. This leaves a blank band one control height
    // (145) tall above the lines and another below them.
    const MarqueeMath::Layout layout = MarqueeMath::ComputeLayout(341, 145, 1, 10, 16);
    EXPECT_EQ(layout.bitmap, QRect(0, 0, 341, 10 * 16 + 2 * 145));
    EXPECT_EQ(layout.visible, QRect(QPoint(1, 1), QPoint(338, 142)));
    EXPECT_EQ(MarqueeMath::LineTop(145, 0, 16), 145);
    // LineTop is the control height plus the line index times the line height: 145 + 3 * 16 = 193.
    EXPECT_EQ(MarqueeMath::LineTop(145, 3, 16), 193);
    EXPECT_EQ(MarqueeMath::LineHeight(13, 3), 16);
    EXPECT_EQ(MarqueeMath::StartOffset(false, 610, 145), 0);
    // A downward run starts at 610 - 145 = 465, and an upward run starts at 0.
    EXPECT_EQ(MarqueeMath::StartOffset(true, 610, 145), 465);
}

TEST(MarqueeMath, UpwardRunGrowsTwoPixelsAStepUntilItPassesTheLastLine)
{
    // Height 145, 10 lines of 16: the offset may grow while it is at most 145 + 160 - 2 = 303.
    int offset = 0;
    int steps = 0;
    // Each call to Advance is counted, including the last one, which only reports the end.
    for (MarqueeMath::Step step{0, false}; !step.atEnd; ++steps) {
        step = MarqueeMath::Advance(offset, false, 145, 10, 16);
        if (!step.atEnd) {
            EXPECT_EQ(step.offset, offset + 2);
        }
        offset = step.offset;
    }
    // 152 moves of 2 pixels from 0 reach 304, the first offset above 303.
    EXPECT_EQ(offset, 304);
    EXPECT_EQ(steps, 153); // 152 moves, then the step that finds the end
}

TEST(MarqueeMath, DownwardRunShrinksTwoPixelsAStepWhileAboveOne)
{
    // Going down, an offset of 2 still moves, to 0. Offsets of 1 and 0 end the run.
    EXPECT_EQ(MarqueeMath::Advance(10, true, 145, 10, 16).offset, 8);
    EXPECT_FALSE(MarqueeMath::Advance(2, true, 145, 10, 16).atEnd);
    EXPECT_EQ(MarqueeMath::Advance(2, true, 145, 10, 16).offset, 0);
    EXPECT_TRUE(MarqueeMath::Advance(1, true, 145, 10, 16).atEnd);
    EXPECT_TRUE(MarqueeMath::Advance(0, true, 145, 10, 16).atEnd);
}

TEST(MarqueeMath, FirstLineAndLinesAfterEmptyLinesAreHeadings)
{
    const QStringList items = {"Name", "Role", "", "Name 2", "Role 2", "", "", "Thanks"};
    // Index 6 is an empty line, but it follows an empty line, so it counts as a heading. Index 2
    // is empty and follows "Role", so it does not.
    const bool expected[] = {true, false, false, true, false, false, true, true};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(MarqueeMath::IsHeading(items, i), expected[i]) << i;
}
