#include "documents/editor/EditorPositions.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The CR LF form of a text, as the program sees it.
QByteArray programText(const QByteArray &raw)
{
    return ConvertLineEnds(raw, LineEndStyle::CrLf);
}

struct PositionCase {
    const char *name;
    QByteArray raw;
};

class EditorPositionsTest : public ::testing::TestWithParam<PositionCase>
{
};

} // namespace

// Every raw offset maps to the program position of the same character, whatever the line ends.
TEST_P(EditorPositionsTest, ProgramPositionNamesTheSameCharacter)
{
    const QByteArray raw = GetParam().raw;
    const ByteLineSource lines(raw);
    const EditorPositions positions(lines);
    const QByteArray program = programText(raw);
    for (qsizetype r = 0; r <= raw.size(); ++r) {
        const bool insideCrLf = r > 0 && raw[r - 1] == '\r' && r < raw.size() && raw[r] == '\n';
        if (insideCrLf)
            continue;
        const qsizetype p = positions.programFromRaw(r);
        if (r < raw.size()) {
            ASSERT_EQ(program.at(p - 1), raw.at(r) == '\n' || raw.at(r) == '\r' ? '\r' : raw.at(r))
                << GetParam().name << " raw " << r;
        } else {
            ASSERT_EQ(p, program.size() + 1) << GetParam().name;
        }
        ASSERT_EQ(positions.rawFromProgram(p), r) << GetParam().name << " raw " << r;
        const qsizetype memo = positions.memoFromRaw(r);
        ASSERT_EQ(positions.rawFromMemo(memo), r) << GetParam().name << " raw " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, EditorPositionsTest,
                         ::testing::Values(PositionCase{"crlf", "ab\r\ncd\r\n\r\nef"},
                                           PositionCase{"lf", "ab\ncd\n\nef\n"}, PositionCase{"cr", "ab\rcd\r\ref"},
                                           PositionCase{"mixed", "a\r\nb\nc\rd\r\n\ne"}, PositionCase{"empty", ""},
                                           PositionCase{"breaks only", "\n\r\n\r"}),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The worked example: "ab", a line break, "cd"; the caret between c and d.
TEST(EditorPositions, CaretBetweenCAndDReadsSix)
{
    for (const QByteArray &raw : {QByteArray("ab\r\ncd"), QByteArray("ab\ncd")}) {
        const ByteLineSource lines(raw);
        const EditorPositions positions(lines);
        const qsizetype caret = raw.indexOf('d');
        EXPECT_EQ(positions.memoFromRaw(caret), 4);
        EXPECT_EQ(positions.programFromRaw(caret), 6);
        EXPECT_EQ(positions.memoFromRaw(positions.rawFromProgram(6)), 4);
    }
}

// A program position between the CR and LF of a break lands at the start of the next line;
// positions below 1 land at the start of the text.
TEST(EditorPositions, OddProgramPositions)
{
    const QByteArray raw("ab\ncd");
    const ByteLineSource lines(raw);
    const EditorPositions positions(lines);
    EXPECT_EQ(positions.rawFromProgram(4), 3); // "ab" CR | LF "cd"
    EXPECT_EQ(positions.rawFromProgram(0), 0);
    EXPECT_EQ(positions.rawFromProgram(-5), 0);
    EXPECT_EQ(positions.rawFromProgram(1000), raw.size());
}

TEST(EditorPositions, ConvertLineEndsTable)
{
    struct Case {
        QByteArray in;
        LineEndStyle style;
        QByteArray out;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd", LineEndStyle::CrLf, "a\r\nb\r\nc\r\nd"},
        {"a\r\nb\nc\rd", LineEndStyle::Lf, "a\nb\nc\nd"},
        {"a\r\n\r\n", LineEndStyle::Cr, "a\r\r"},
        {"", LineEndStyle::Lf, ""},
        {QByteArray("x\0y\n", 4), LineEndStyle::CrLf, QByteArray("x\0y\r\n", 5)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertLineEnds(c.in, c.style), c.out) << c.in.toStdString();
}

// A text made from an original keeps the original's line breaks where it stands for them; the
// others take the document's style.
TEST(EditorPositions, KeepLineBreaksOfTable)
{
    struct Case {
        const char *name;
        QByteArray original;
        QByteArray text;
        LineEndStyle style;
        QByteArray out;
    };
    const Case cases[] = {
        {"as many breaks: one for one", "a\nb\rc\r\nd", "<i>a\r\nb\r\nc\r\nd X</i>", LineEndStyle::CrLf,
         "<i>a\nb\rc\r\nd X</i>"},
        {"a line added at the end", "a\nb", "a\r\nb\r\nnew", LineEndStyle::CrLf, "a\nb\r\nnew"},
        {"a line added at the start", "x\ry", "new\r\nx\r\ny", LineEndStyle::Lf, "new\nx\ry"},
        {"nothing shared", "p", "a\r\nb", LineEndStyle::Cr, "a\rb"},
        {"no break at all", "caf\xe9", "caf\xe9 more", LineEndStyle::CrLf, "caf\xe9 more"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeepLineBreaksOf(c.original, c.text, c.style), c.out) << c.name;
}

TEST(EditorPositions, DetectLineEndStyle)
{
    EXPECT_EQ(DetectLineEndStyle("a\nb\r\n"), LineEndStyle::Lf);
    EXPECT_EQ(DetectLineEndStyle("a\r\nb\n"), LineEndStyle::CrLf);
    EXPECT_EQ(DetectLineEndStyle("a\rb"), LineEndStyle::Cr);
    EXPECT_EQ(DetectLineEndStyle("no breaks"), LineEndStyle::CrLf);
}

// After an edit, only the lines from the edit on are counted again.
TEST(EditorPositions, InvalidateKeepsEarlierLines)
{
    QByteArray raw("a\nb\nc");
    auto lines = std::make_unique<ByteLineSource>(raw);
    EditorPositions positions(*lines);
    EXPECT_EQ(positions.programFromRaw(raw.size()), 8);
    // The source object is replaced in place by the test's own bookkeeping: same object, new text.
    raw = "a\nb\r\nc";
    *lines = ByteLineSource(raw);
    positions.invalidateFrom(1);
    EXPECT_EQ(positions.programFromRaw(raw.size()), 8);
    EXPECT_EQ(positions.rawFromProgram(8), raw.size());
}

// An edit reported at its offset counts again whatever break it touched, also the one before a
// line it starts: the cache kept from before the edit gives what a fresh count gives.
TEST(EditorPositions, EditsKeepTheCacheRight)
{
    struct Case {
        QByteArray before;
        qsizetype at;
        qsizetype removed;
        QByteArray inserted;
    };
    const Case cases[] = {
        {"a\r\nb\r\nc", 2, 1, ""},  // the LF of a pair goes: a lone CR is left
        {"a\r\nb\r\nc", 2, 0, "x"}, // text between CR and LF splits the pair
        {"a\rb\nc", 2, 0, "\n"},    // a lone CR becomes a pair
        {"a\nb\nc", 4, 0, "\r\n"},  // a new line at the start of the last
        {"a\nb\r\nc", 0, 2, ""},    // the first line goes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        const QByteArray after = QByteArray(c.before).replace(c.at, c.removed, c.inserted);
        auto lines = std::make_unique<ByteLineSource>(c.before);
        EditorPositions kept(*lines);
        EXPECT_GT(kept.programFromRaw(c.before.size()), 0);
        *lines = ByteLineSource(after);
        kept.textChangedAt(c.at);
        const ByteLineSource freshLines(after);
        const EditorPositions fresh(freshLines);
        for (qsizetype raw = 0; raw <= after.size(); ++raw) {
            EXPECT_EQ(kept.programFromRaw(raw), fresh.programFromRaw(raw)) << after.toStdString() << " at " << raw;
            EXPECT_EQ(kept.memoFromRaw(raw), fresh.memoFromRaw(raw)) << after.toStdString() << " at " << raw;
        }
    }
}
