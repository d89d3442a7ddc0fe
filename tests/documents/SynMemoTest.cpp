#include "documents/editor/SynMemo.h"
#include "documents/editor/FileObject.h"
#include "documents/editor/LiveSpeller.h"
#include "documents/editor/ScintillaBytes.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QTest>

#include <gtest/gtest.h>

namespace {

void selectRaw(TSynMemo &memo, long anchor, long caret)
{
    memo.Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

} // namespace

// The worked example of the position convention, for a document with CR LF and one with LF.
TEST(SynMemo, SelStartCountsLineBreaksAsTwo)
{
    for (const QByteArray &raw : {QByteArray("ab\r\ncd"), QByteArray("ab\ncd")}) {
        TSynMemo memo;
        memo.LoadRawText(raw);
        EXPECT_EQ(memo.Text(), QByteArray("ab\r\ncd"));
        memo.SetCaretPos(QPoint(1, 1)); // between c and d
        EXPECT_EQ(memo.SelStart(), 6);
        memo.SetSelStart(6);
        EXPECT_EQ(memo.GetCaretPos(), QPoint(1, 1));
        EXPECT_EQ(memo.RawText(), raw) << "reading positions changes no byte";
    }
}

// A selection made downward has its caret on the later line; the start is still its own.
TEST(SynMemo, SelStartOfADownwardSelection)
{
    TSynMemo memo;
    memo.LoadRawText("one\ntwo\nthree");
    selectRaw(memo, 1, 9); // from "n" of one to "h" of three, caret at the end
    EXPECT_EQ(memo.SelStart(), 2);
    EXPECT_EQ(memo.SelLength(), 8);
    EXPECT_EQ(memo.SelText(), QByteArray("ne\r\ntwo\r\nt"));
}

TEST(SynMemo, SelTextLeavesTheValueSelected)
{
    TSynMemo memo;
    memo.LoadRawText("xy");
    selectRaw(memo, 1, 1);
    memo.SetSelText("a\r\nb\r\nc");
    EXPECT_EQ(memo.RawText(), QByteArray("xa\r\nb\r\ncy"));
    EXPECT_EQ(memo.SelText(), QByteArray("a\r\nb\r\nc"));
    EXPECT_EQ(memo.SelLength(), 7 - 2);
}

// Text written by the program takes the document's own line ends, so an LF file stays LF.
TEST(SynMemo, WrittenTextFollowsTheDocumentsLineEnds)
{
    TSynMemo memo;
    memo.LoadRawText("a\nb\n");
    memo.SetText("x\r\ny\rz\n");
    EXPECT_EQ(memo.RawText(), QByteArray("x\ny\nz\n"));
    EXPECT_EQ(memo.Text(), QByteArray("x\r\ny\r\nz\r\n"));
}

TEST(SynMemo, LoadKeepsEveryByte)
{
    const QByteArray cases[] = {
        QByteArray("a\r\nb\nc\rd"),
        QByteArray("nul\0byte\r\n", 10),
        QByteArray("latin1 \xe9\xe8\xff and broken utf8 \xc3\x28"),
        QByteArray(),
        QByteArray("no final newline"),
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.left(80).toStdString());
        TSynMemo memo;
        memo.LoadRawText(bytes);
        EXPECT_EQ(memo.RawText(), bytes);
        EXPECT_FALSE(memo.Modified());
        EXPECT_FALSE(memo.CanUndo()) << "loading is not an edit";
    }
}

TEST(SynMemo, WrapSelectionIsOneUndoStep)
{
    TSynMemo memo;
    memo.LoadRawText("say hello now");
    selectRaw(memo, 4, 9);
    memo.WrapSelection("<b>", "</b>", "");
    EXPECT_EQ(memo.RawText(), QByteArray("say <b>hello</b> now"));
    EXPECT_EQ(memo.SelText(), QByteArray("hello"));
    memo.Undo();
    EXPECT_EQ(memo.RawText(), QByteArray("say hello now"));
    EXPECT_FALSE(memo.CanUndo());
}

TEST(SynMemo, WrapSelectionWithGivenText)
{
    TSynMemo memo;
    memo.LoadRawText("ab\n");
    selectRaw(memo, 1, 1);
    memo.WrapSelection("<p>", "</p>", "x\r\ny");
    EXPECT_EQ(memo.RawText(), QByteArray("a<p>x\ny</p>b\n"));
    EXPECT_EQ(memo.SelText(), QByteArray("x\r\ny"));
}

TEST(SynMemo, Bookmarks)
{
    TSynMemo memo;
    memo.LoadRawText("line one\nline two\nline three");
    memo.SetCaretPos(QPoint(2, 1));
    memo.SetBookmark(3);
    memo.SetBookmark(10);
    EXPECT_TRUE(memo.IsBookmarkSet(3));
    EXPECT_EQ(memo.LastSetBookmark(), 3);

    // Toggling on the same line but another column moves the bookmark there.
    memo.SetCaretPos(QPoint(5, 1));
    memo.ToggleBookmark(3);
    EXPECT_TRUE(memo.IsBookmarkSet(3));
    memo.SetCaretPos(QPoint(0, 0));
    memo.GotoBookmark(3);
    EXPECT_EQ(memo.GetCaretPos(), QPoint(5, 1));
    // Toggling exactly at the bookmark clears it.
    memo.ToggleBookmark(3);
    EXPECT_FALSE(memo.IsBookmarkSet(3));

    memo.SetBookmark(0);
    memo.SetBookmark(9);
    memo.ClearBookmark(-1);
    EXPECT_EQ(memo.LastSetBookmark(), -1);
}

// Both in the memo's own first document and in one a tab brought in (each tab has its own), as
// the indent step is kept by the document.
TEST(SynMemo, IndentWithoutSelectionIndentsTheCaretsLine)
{
    for (const bool tabsDocument : {false, true}) {
        SCOPED_TRACE(tabsDocument ? "a tab's document" : "the first document");
        TSynMemo memo;
        TFileObject tab;
        if (tabsDocument)
            tab.StoreFrom(memo); // the memo now shows a new document
        memo.LoadRawText("first\nsecond\n");
        memo.SetCaretPos(QPoint(3, 1));
        memo.IndentSelection();
        EXPECT_EQ(memo.RawText(), QByteArray("first\n    second\n"));
        memo.IndentSelection();
        EXPECT_EQ(memo.RawText(), QByteArray("first\n\tsecond\n")) << "a whole tab, as the Tab key types";
        memo.OutdentSelection();
        memo.OutdentSelection();
        EXPECT_EQ(memo.RawText(), QByteArray("first\nsecond\n"));
        // A selection over both lines shifts both, as one undo step.
        selectRaw(memo, 2, 9);
        memo.IndentSelection();
        EXPECT_EQ(memo.RawText(), QByteArray("    first\n    second\n"));
        memo.Undo();
        EXPECT_EQ(memo.RawText(), QByteArray("first\nsecond\n"));
    }
}

// Each document keeps its own text, undo history, caret and bookmarks across a swap.
TEST(SynMemo, FileObjectsSwapDocumentsWithoutCopying)
{
    TSynMemo memo;
    memo.LoadRawText("first document");
    memo.SetCaretPos(QPoint(5, 0));
    memo.SetSelText("X");
    memo.SetBookmark(2);

    TFileObject first;
    first.StoreFrom(memo); // the memo now shows an empty document
    EXPECT_TRUE(memo.RawText().isEmpty());
    EXPECT_FALSE(memo.IsBookmarkSet(2));
    memo.LoadRawText("second\n");

    TFileObject second;
    second.StoreFrom(memo);
    RestoreFileObject(first, memo);
    EXPECT_EQ(memo.RawText(), QByteArray("firstX document"));
    EXPECT_TRUE(memo.IsBookmarkSet(2));
    EXPECT_EQ(memo.SelText(), QByteArray("X"));
    memo.Undo();
    EXPECT_EQ(memo.RawText(), QByteArray("first document"));

    first.StoreFrom(memo);
    RestoreFileObject(second, memo);
    EXPECT_EQ(memo.RawText(), QByteArray("second\n"));
    EXPECT_EQ(memo.DocumentLineEnds(), LineEndStyle::Lf);
}

TEST(SynMemo, MissingParserFileIsReported)
{
    PromptRecorder prompts;
    TempTree tree;
    TSynMemo memo;
    memo.SetParserFolder(tree.path());
    EXPECT_FALSE(memo.LoadParserFile(QStringLiteral("nothing.tsm")));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts()[0], QStringLiteral("The following parser file could not be found:\n\nnothing.tsm"));
}

TEST(SynMemo, ParserFileChoosesTheLexerAndTypeZeroKeepsIt)
{
    TempTree tree;
    tree.write(QStringLiteral("css.tsm"), "Lexer=CSS\nStyle.1=#112233\n");
    TSynMemo memo;
    memo.SetParserFolder(tree.path());
    memo.SetFileType(3);
    ASSERT_NE(memo.Editor()->lexer(), nullptr);
    EXPECT_STREQ(memo.Editor()->lexer()->language(), "CSS");
    EXPECT_EQ(memo.Editor()->lexer()->color(1), QColor(0x11, 0x22, 0x33));
    memo.SetFileType(4); // no perl.tsm here: highlighting stays
    EXPECT_STREQ(memo.Editor()->lexer()->language(), "CSS");
}

TEST(SynMemo, LineNumbersBringTheGutter)
{
    TSynMemo memo;
    memo.SetGutter(false);
    memo.SetLineNumbers(true);
    EXPECT_TRUE(memo.Gutter());
    memo.SetLineNumbers(false);
    EXPECT_FALSE(memo.LineNumbers());
    EXPECT_TRUE(memo.Gutter());
}

// The number margin fits the last line's number, however the lines came: loaded, typed, or in a
// document swapped in; Scintilla draws the number 3 pixels inside the margin's right edge.
TEST(SynMemo, LineNumberMarginFitsTheLastLinesNumber)
{
    TSynMemo memo;
    memo.resize(600, 400);
    memo.show();
    memo.SetLineNumbers(true);
    QsciScintilla *editor = memo.Editor();
    const auto fits = [editor](const char *number) {
        const long needed = editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER,
                                                  number)
                            + 3;
        return editor->marginWidth(0) >= needed;
    };
    EXPECT_TRUE(fits("99999"));

    memo.LoadRawText(QByteArray(573561, '\n'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fits("573562"); }, 5000)) << editor->marginWidth(0);
    memo.SetText(QByteArray(1234566, '\n'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fits("1234567"); }, 5000)) << editor->marginWidth(0);

    TFileObject big;
    big.StoreFrom(memo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fits("1234567"); }, 5000)) << "narrow again for one line";
    RestoreFileObject(big, memo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fits("1234567"); }, 5000)) << editor->marginWidth(0);
}

TEST(LiveSpelling, WordsOutsideTagsAndEntities)
{
    struct Case {
        QString line;
        bool insideTagBefore;
        QStringList words;
        bool insideTagAfter;
    };
    const Case cases[] = {
        {QStringLiteral("<p class=\"x\">Helo world</p>"),
         false,
         {QStringLiteral("Helo"), QStringLiteral("world")},
         false},
        {QStringLiteral("don't &amp; won't"), false, {QStringLiteral("don't"), QStringLiteral("won't")}, false},
        {QStringLiteral("value\">text <a"), true, {QStringLiteral("text")}, true},
        {QStringLiteral("abc123 var_name ok"), false, {QStringLiteral("ok")}, false},
    };
    for (const Case &c : cases) {
        bool insideTag = c.insideTagBefore;
        QStringList found;
        for (const SpellWord &word : FindSpellWords(c.line, insideTag))
            found << c.line.mid(word.start, word.length);
        EXPECT_EQ(found, c.words) << c.line.toStdString();
        EXPECT_EQ(insideTag, c.insideTagAfter) << c.line.toStdString();
    }
}

TEST(LiveSpelling, DictionaryAndOwnerDecide)
{
    LiveSpeller speller;
    ASSERT_TRUE(speller.isAvailable()) << "the en_US hunspell dictionary is installed with the program";
    EXPECT_TRUE(speller.isCorrect(QStringLiteral("house")));
    EXPECT_FALSE(speller.isCorrect(QStringLiteral("hoose")));
    EXPECT_TRUE(speller.suggestions(QStringLiteral("hoose")).contains(QStringLiteral("house")));

    TSynMemo memo;
    QObject::connect(&memo, &TSynMemo::OnSpellWord, [](const QString &word, bool &accepted) {
        if (word == QLatin1String("Velvor"))
            accepted = true;
    });
    EXPECT_TRUE(memo.IsWordAccepted(QStringLiteral("Velvor")));
    EXPECT_FALSE(memo.IsWordAccepted(QStringLiteral("hoose")));
}

// Comparing the editor's text with bytes reads it in place, in the two parts around the editor's
// gap: wherever the last edit left the gap, and wherever the bytes differ, the answer is exact.
TEST(ScintillaBytes, EqualsComparesTheTextOnBothSidesOfTheGap)
{
    const QByteArray text = "<p>one</p>\r\n<p>two</p>\r\n";
    const struct {
        const char *name;
        long gapAt; // where an edit leaves the gap (a character put in and taken out)
        QByteArray bytes;
        bool equal;
    } cases[] = {
        {"same, gap at the start", 0, text, true},
        {"same, gap inside", 9, text, true},
        {"same, gap at the end", long(text.size()), text, true},
        {"differs before the gap", 9, "<p>onx</p>\r\n<p>two</p>\r\n", false},
        {"differs after the gap", 9, "<p>one</p>\r\n<p>twx</p>\r\n", false},
        {"differs at the gap", 9, "<p>one</px\r\n<p>two</p>\r\n", false},
        {"shorter", 9, "<p>one</p>\r\n<p>two</p>\r", false},
        {"longer", 9, text + "x", false},
        {"empty against text", 0, "", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QsciScintilla editor;
        editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, text.constData());
        editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(row.gapAt), "x");
        editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(row.gapAt), 1L);
        ASSERT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION), row.gapAt);
        EXPECT_EQ(ScintillaBytes::Equals(editor, row.bytes), row.equal);
        EXPECT_EQ(ScintillaBytes::Text(editor), text) << "comparing changes nothing";
    }
    QsciScintilla empty;
    EXPECT_TRUE(ScintillaBytes::Equals(empty, QByteArray()));
}
