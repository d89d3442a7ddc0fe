// The source editor's change notices, through the real editor widget: keys typed with QTest,
// paste, delete, undo and redo each mark the document changed at once and are reported, with
// their range, after the text changed; a load reports nothing; the editor never lets through the
// widget's own after-change notices, whose handling counts from the start of the text per key,
// nor its own screen-reader support, unless a screen reader listens.
#include "DocumentFixture.h"
#include "documents/DocumentSaving.h"
#include "documents/editor/EditorChangeNotices.h"
#include "documents/editor/FileObject.h"
#include "documents/editor/SynMemo.h"
#include "support/TableRows.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The widget's after-change notices and the flag bits that travel with them: any of these in the
// mask lets an insert or delete notice through.
constexpr long AfterChangeBits = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT
                                 | QsciScintillaBase::SC_PERFORMED_USER | QsciScintillaBase::SC_PERFORMED_UNDO
                                 | QsciScintillaBase::SC_PERFORMED_REDO | QsciScintillaBase::SC_MULTISTEPUNDOREDO
                                 | QsciScintillaBase::SC_LASTSTEPINUNDOREDO | QsciScintillaBase::SC_MULTILINEUNDOREDO
                                 | QsciScintillaBase::SC_STARTACTION;

long eventMask(TSynMemo &memo)
{
    return memo.Editor()->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
}

void setSelection(TSynMemo &memo, long anchor, long caret)
{
    memo.Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

long caretOf(TSynMemo &memo)
{
    return memo.Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
}

// The 1-based program position of a byte offset, counted afresh over the text.
int freshProgramPosition(const QByteArray &raw, qsizetype offset)
{
    const ByteLineSource lines(raw);
    return int(EditorPositions(lines).programFromRaw(offset));
}

// The memo's program position of the end of its text, read without changing the selection.
int memoEndPosition(TSynMemo &memo)
{
    QsciScintilla *editor = memo.Editor();
    const long anchor = editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const long caret = caretOf(memo);
    const long end = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    setSelection(memo, end, end);
    const int position = memo.SelStart();
    setSelection(memo, anchor, caret);
    return position;
}

// What the memo tells, and what the text and its positions were when it told it.
struct NoticeLog {
    struct Notice {
        int start = 0;
        int extent = 0;
        QByteArray text;
        int endPosition = 0;
    };
    explicit NoticeLog(TSynMemo &memo)
    {
        QObject::connect(&memo, &TSynMemo::OnTextChanging, &memo, [this, &memo](int) {
            changingTexts.push_back(memo.RawText());
            // A listener may read positions of the text as it still is.
            (void)memo.SelLength();
        });
        QObject::connect(&memo, &TSynMemo::OnTextChange, &memo, [this, &memo](int start, int extent) {
            notices.push_back({start, extent, memo.RawText(), memoEndPosition(memo)});
        });
        QObject::connect(&memo, &TSynMemo::OnChange, &memo, [this] { ++changes; });
    }
    void clear()
    {
        changingTexts.clear();
        notices.clear();
        changes = 0;
    }
    std::vector<QByteArray> changingTexts;
    std::vector<Notice> notices;
    int changes = 0;
};

void pressKey(TSynMemo &memo, Qt::Key key)
{
    QTest::keyClick(memo.Editor(), key, Qt::NoModifier);
}

} // namespace

// Mixed line breaks make a stale position cache show: every row's text has both kinds.
TEST(EditorChangeNotices, EachEditIsMarkedAtOnceAndReportedAfterTheTextChanged)
{
    struct Case {
        const char *name;
        QByteArray before;
        long anchor;
        long caret;
        std::function<void(TSynMemo &)> prepare; // done and reported before the edit under test
        std::function<void(TSynMemo &)> edit;
        QByteArray after;
        int start;
        int extent;
    };
    const auto nothing = [](TSynMemo &) {};
    const auto typeX = [](TSynMemo &memo) { pressKey(memo, Qt::Key_X); };
    const auto undo = [](TSynMemo &memo) { memo.Undo(); };
    const Case cases[] = {
        {"typed key", "abc\ndef\r\ng", 5, 5, nothing, typeX, "abc\ndxef\r\ng", 5, 1},
        {"typed over a selection", "abc\ndef\r\ng", 4, 6, nothing, typeX, "abc\nxf\r\ng", 4, 1},
        {"new line typed", "ab\ncd\r\nef", 1, 1, nothing, [](TSynMemo &memo) { pressKey(memo, Qt::Key_Return); },
         "a\nb\ncd\r\nef", 1, 1},
        {"deleted with the Delete key", "abc\ndef\r\ng", 3, 3, nothing,
         [](TSynMemo &memo) { pressKey(memo, Qt::Key_Delete); }, "abcdef\r\ng", 3, 0},
        {"selection deleted with Backspace", "abc\ndef\r\ng", 2, 5, nothing,
         [](TSynMemo &memo) { pressKey(memo, Qt::Key_Backspace); }, "abef\r\ng", 2, 0},
        {"pasted", "abc\ndef\r\ng", 3, 3,
         [](TSynMemo &) { QGuiApplication::clipboard()->setText(QStringLiteral("12\r\n3")); },
         [](TSynMemo &memo) { memo.PasteFromClipboard(); }, "abc12\n3\ndef\r\ng", 3, 4},
        {"undone, the caret at the end", "abc\ndef\r\ng", 3, 3,
         [](TSynMemo &memo) {
             pressKey(memo, Qt::Key_Return);
             setSelection(memo, 11, 11);
         },
         undo, "abc\ndef\r\ng", 3, 0},
        {"redone", "abc\ndef\r\ng", 3, 3,
         [](TSynMemo &memo) {
             pressKey(memo, Qt::Key_Return);
             memo.Undo();
         },
         [](TSynMemo &memo) { memo.Redo(); }, "abc\n\ndef\r\ng", 3, 1},
        {"edit group undone as one step", "abc\ndef\r\ng", 4, 6,
         [](TSynMemo &memo) { memo.WrapSelection("<b>", "</b>", ""); }, undo, "abc\ndef\r\ng", 4, 2},
        {"text set by the program", "abc\ndef\r\ng", 0, 4, nothing, [](TSynMemo &memo) { memo.SetSelText("Z"); },
         "Zdef\r\ng", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c) + " " + c.name);
        TSynMemo memo;
        memo.LoadRawText(c.before);
        NoticeLog log(memo);
        setSelection(memo, c.anchor, c.caret);
        c.prepare(memo);
        QCoreApplication::processEvents();
        // The cached counts reach the end of the text before the edit.
        EXPECT_EQ(memoEndPosition(memo), freshProgramPosition(memo.RawText(), memo.RawText().size()));
        memo.SetModified(false);
        log.clear();

        const QByteArray textBefore = memo.RawText();
        c.edit(memo);
        EXPECT_EQ(memo.RawText(), c.after);
        // At once: the document counts as changed, and the before-notice saw the old text.
        EXPECT_TRUE(memo.Modified());
        ASSERT_FALSE(log.changingTexts.empty());
        EXPECT_EQ(log.changingTexts.front(), textBefore);
        // Then one notice for the whole edit, with the new text in place.
        ASSERT_TRUE(QTest::qWaitFor([&log] { return !log.notices.empty(); }, 5000));
        QCoreApplication::processEvents();
        ASSERT_EQ(log.notices.size(), 1u);
        EXPECT_EQ(log.notices[0].text, c.after);
        EXPECT_EQ(log.notices[0].start, c.start);
        EXPECT_EQ(log.notices[0].extent, c.extent);
        EXPECT_EQ(log.notices[0].endPosition, freshProgramPosition(c.after, c.after.size()))
            << "positions read in the notice count the new text";
        EXPECT_EQ(log.changes, 1);
    }
}

TEST(EditorChangeNotices, LoadAndDocumentSwapReportNoChange)
{
    TSynMemo memo;
    NoticeLog log(memo);
    memo.LoadRawText("first\npage");
    TFileObject stored;
    stored.StoreFrom(memo);
    memo.LoadRawText("second");
    RestoreFileObject(stored, memo);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.changingTexts.empty());
    EXPECT_TRUE(log.notices.empty());
    EXPECT_FALSE(memo.Modified());
    EXPECT_EQ(memo.RawText(), QByteArray("first\npage"));
}

// Whatever the editor goes through, its mask keeps the after-change notices out, flag bits and
// all, so no key pays for counting from the start of the text.
TEST(EditorChangeNotices, TheEditorRunsWithoutAfterChangeNotices)
{
    ASSERT_FALSE(QAccessible::isActive());
    struct Case {
        const char *name;
        std::function<void(TSynMemo &)> step;
    };
    const Case steps[] = {
        {"created", [](TSynMemo &) {}},
        {"loaded", [](TSynMemo &memo) { memo.LoadRawText("<p>text</p>\n"); }},
        {"typed and undone",
         [](TSynMemo &memo) {
             pressKey(memo, Qt::Key_A);
             memo.Undo();
             memo.Redo();
         }},
        {"file type set", [](TSynMemo &memo) { memo.SetFileType(0); }},
        {"document swapped",
         [](TSynMemo &memo) {
             TFileObject stored;
             stored.StoreFrom(memo);
             RestoreFileObject(stored, memo);
         }},
        {"charset set", [](TSynMemo &memo) { memo.SetCharset(PageCharset::ForPage("<meta charset=\"iso-8859-1\">")); }},
    };
    TSynMemo memo;
    for (const Case &c : steps) {
        SCOPED_TRACE(RowLabel(steps, c) + " " + c.name);
        c.step(memo);
        QCoreApplication::processEvents();
        EXPECT_EQ(eventMask(memo) & AfterChangeBits, 0);
        EXPECT_EQ(eventMask(memo) & EditorChangeNotices::EventMask, EditorChangeNotices::EventMask);
    }
}

// While a screen reader listens, the widget's own screen-reader support describes the editor
// and gets its after-change notices again (it tells the reader of every insert and removal); the
// change notices stay one per edit. Without a reader the editor is described plainly, as that
// support counts from the start of the text at every caret move, and gets the before-notices only.
TEST(EditorChangeNotices, AScreenReaderGetsTheWidgetsOwnSupportBack)
{
    ASSERT_FALSE(QAccessible::isActive());
    TSynMemo memo;
    memo.LoadRawText("text\n");
    memo.show(); // showing a widget makes its description
    NoticeLog log(memo);
    QSignalSpy widgetNotices(memo.Editor(), &QsciScintilla::textChanged);
    const auto describedWithText = [&memo] {
        QAccessibleInterface *description = QAccessible::queryAccessibleInterface(memo.Editor());
        return description && description->textInterface();
    };
    EXPECT_FALSE(describedWithText());
    pressKey(memo, Qt::Key_A);
    QCoreApplication::processEvents();
    EXPECT_EQ(widgetNotices.count(), 0);

    QAccessible::setActive(true); // as the platform tells when a screen reader starts
    EXPECT_TRUE(describedWithText());
    const long maskWhileListening = eventMask(memo);
    pressKey(memo, Qt::Key_B);
    pressKey(memo, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    QAccessible::setActive(false);
    EXPECT_FALSE(describedWithText());
    EXPECT_EQ(widgetNotices.count(), 2) << "the insert and the removal reached the widget's own handler";
    EXPECT_EQ(maskWhileListening & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT),
              QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT);

    log.clear();
    pressKey(memo, Qt::Key_C);
    QCoreApplication::processEvents();
    EXPECT_EQ(widgetNotices.count(), 2);
    EXPECT_EQ(eventMask(memo) & AfterChangeBits, 0);
    EXPECT_EQ(log.notices.size(), 1u);
    EXPECT_EQ(memo.RawText(), QByteArray("actext\n"));
}

// Through the document workspace: an edit marks the shown document modified at once, so a save
// in the same event is not undone by a notice coming later; the workspace tells of the change
// once the text changed, and a document opened tells of none.
class EditorChangeNoticesInWorkspace : public DocumentFixture
{
};

TEST_F(EditorChangeNoticesInWorkspace, EditsMarkTheDocumentAtOnceAndTellOfTheChangeAfterIt)
{
    openFile(QStringLiteral("page.html"), "<p>one</p>\n<p>two</p>\n");
    QSignalSpy told(&workspace, &DocumentWorkspace::DocumentTextChanged);
    QCoreApplication::processEvents();
    EXPECT_FALSE(workspace.Record(-1)->Modified);
    EXPECT_EQ(told.count(), 0) << "an open is no edit";

    QByteArray textWhenTold;
    QObject::connect(&workspace, &DocumentWorkspace::DocumentTextChanged, &workspace,
            [&] { textWhenTold = editor().RawText(); });
    caretAt(3);
    QTest::keyClick(editor().Editor(), Qt::Key_X);
    EXPECT_TRUE(workspace.Record(-1)->Modified);
    ASSERT_TRUE(QTest::qWaitFor([&told] { return told.count() > 0; }, 5000));
    EXPECT_EQ(textWhenTold, QByteArray("<p>xone</p>\n<p>two</p>\n"));

    // Typed and saved in one go: saved it stays.
    told.clear();
    type("y");
    ASSERT_TRUE(DocumentSave(-1));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(workspace.Record(-1)->Modified);
    EXPECT_FALSE(DocumentIsModified(-1));
    EXPECT_EQ(QFile(tree.path(QStringLiteral("page.html"))).size(), qint64(activeBytes().size()));
}
