// A page in a charset of several bytes a character (Shift_JIS, GB18030, ...) held decoded in the
// source editor: the offsets the program speaks of stay those of the file's bytes through edits,
// undo and changes to a page whose tab is not showing. (What such a page shows and that it keeps
// every byte is tested with the other charsets, beside the windows-1252 page.)
#include "DocumentFixture.h"

#include <QSignalSpy>
#include <QTest>

class WideCharsetPage : public DocumentFixture
{
};

// Edits, undo and a page in a tab not showing keep the file's offsets of every line after them,
// and the change notices speak of those offsets.
TEST_F(WideCharsetPage, OffsetsFollowTheFilesBytesThroughEdits)
{
    const QByteArray line =
        "\xd6\xd0\xce\xc4<b>\x94\x39\xfc\x36</b>"; // two Chinese characters, <b>, an emoji of four bytes, </b>
    const QByteArray page = "<meta charset=\"gb18030\">\r\n" + line + "\r\n" + line + "\n" + line + "\r" + line;
    openFile(QStringLiteral("lines.html"), page);
    QsciScintilla &view = *editor().Editor();
    ASSERT_TRUE(ScintillaBytes::HoldsDecoded(view));
    const qsizetype lastLine = page.size() - line.size();
    const auto lastBold = [&] { return activeBytes().size() - 8; }; // the emoji of the last line
    ScintillaBytes::Select(view, lastBold(), lastBold() + 4);
    EXPECT_EQ(editor().SelText(), "\xf0\x9f\x98\x80");
    EXPECT_EQ(ScintillaBytes::LineFromOffset(view, lastLine), 4);
    EXPECT_EQ(ScintillaBytes::LineStart(view, 4), lastLine);

    // A key typed after the first line's two characters is at file offset 4 of that line.
    QSignalSpy changing(&editor(), &TSynMemo::OnTextChanging);
    const qsizetype firstLine = 26;
    caretAt(firstLine + 4);
    typeKeys(QStringLiteral("\u20ac"));
    ASSERT_EQ(changing.count(), 1);
    EXPECT_EQ(changing.at(0).at(0).toInt(), firstLine + 4);
    EXPECT_EQ(ScintillaBytes::LineStart(view, 4), lastLine + 2);
    ScintillaBytes::Select(view, lastBold(), lastBold() + 4);
    EXPECT_EQ(editor().SelText(), "\xf0\x9f\x98\x80");

    // A line break typed in the middle of a line, then undone.
    caretAt(firstLine + 2);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(ScintillaBytes::LineFromOffset(view, lastLine + 4), 5);
    editor().Undo();
    editor().Undo();
    EXPECT_EQ(activeBytes(), page);
    EXPECT_EQ(ScintillaBytes::LineStart(view, 4), lastLine);

    // An LF typed after a lone CR joins it into one line break: the lines after it move up.
    caretAt(lastLine);
    type("\n");
    EXPECT_EQ(ScintillaBytes::LineStart(view, 4), lastLine + 1);
    EXPECT_EQ(ScintillaBytes::LineFromOffset(view, lastLine + 1), 4);
    editor().Undo();

    // The page in a tab not showing is changed at its own offsets.
    openFile(QStringLiteral("other.html"), "<p>x</p>");
    TDocumentRec &stored = *workspace.Record(0);
    const qsizetype lastTag = page.size() - 11;
    workspace.ReplaceStoredRanges(stored, {{lastTag, lastTag, "\xa2\xe3"}});
    EXPECT_EQ(workspace.StoredText(stored), page.left(lastTag) + "\xa2\xe3" + page.mid(lastTag));
}
