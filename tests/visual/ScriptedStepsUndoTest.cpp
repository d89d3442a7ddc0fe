// The changes the program makes in the page by script (the table edits, a layer moved up or down)
// are steps of the page's own undo, in order with the user's typing: each is undone and redone
// whole by one Undo or Redo, and the page's bytes after an undo are those of before the change.
#include "VisualEditorFixture.h"

#include "platform/pages/PageView.h"
#include "support/PageFocus.h"
#include "visual/VisualEditorHelpers.h"
#include "visual/VisualTableEdits.h"
#include "visual/VisualUndoStep.h"

#include <QTest>

namespace {

const QByteArray stepsTablePage = "<body>\r\n<p>before</p>\r\n<table border=1 class='grid'>\r\n"
                             "<tr><td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td><td>dog</td></tr>\r\n"
                             "</table>\r\n</body>\r\n";

class ScriptedStepsUndoTest : public VisualEditorFixture
{
protected:
    QWidget *keys() const { return editor->View()->InputWidget(); }

    // The page's undo outlives a load into the same editor: a row of a table gets an editor of its
    // own, so that its undo holds its own steps only.
    void loadInNewEditor(const QByteArray &page)
    {
        TearDown();
        SetUp();
        load(page);
    }

    void caretAfter(const QString &word)
    {
        for (const TVisualEditor::Word &candidate : editor->Words())
            if (candidate.text.startsWith(word)) {
                ASSERT_TRUE(editor->SelectText(candidate.node, candidate.offset + int(candidate.text.size()), 0));
                return;
            }
        FAIL() << "no word " << word.toStdString();
    }

    // Keys reach the page only once its frame has the focus, which on a busy machine comes a while
    // after the view's.
    void focusPage()
    {
        editor->activateWindow();
        editor->View()->setFocus();
        ASSERT_TRUE(waitUntil([&] { return evaluate(QStringLiteral("document.hasFocus()")).toBool(); }, 10000));
        ASSERT_EQ(evaluate(FocusPageKeepingCaretScript()).toString(), QStringLiteral("focused"));
    }

    // Types the text into the page as keys and waits until the page's bytes hold it.
    void type(const QString &text, const QByteArray &expected)
    {
        focusPage();
        QTest::keyClicks(keys(), text);
        QByteArray now;
        ASSERT_TRUE(waitUntil([&] { return (now = editor->DocumentHtml()) == expected; })) << now.toStdString();
    }

    // Undo or Redo by the program's call, or by Ctrl+Z or Ctrl+Y in the page; the page's bytes must
    // then be Expected.
    void step(bool undo, bool byKeys, const QByteArray &expected)
    {
        if (byKeys) {
            focusPage();
            QTest::keyClick(keys(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        } else {
            ASSERT_TRUE(editor->ExecCommand(undo ? QStringLiteral("undo") : QStringLiteral("redo")));
        }
        QByteArray now;
        ASSERT_TRUE(waitUntil([&] { return (now = editor->DocumentHtml()) == expected; }))
            << (undo ? "undo" : "redo") << " gave " << now.toStdString();
    }

    // The undo and redo states the page reports, once they are as expected.
    bool statesAre(bool canUndo, bool canRedo)
    {
        return waitUntil([&] {
            editor->RefreshSnapshot();
            return editor->CommandState(QStringLiteral("undo")).enabled == canUndo
                   && editor->CommandState(QStringLiteral("redo")).enabled == canRedo;
        });
    }
};

} // namespace

TEST_F(ScriptedStepsUndoTest, AnInsertedRowIsOneStepBetweenTheTypedOnes)
{
    const QByteArray typedAbc = QByteArray(stepsTablePage).replace("<td>ant</td>", "<td>antabc</td>");
    const QByteArray rowIn =
        QByteArray(typedAbc).replace("<tr><td>antabc", "<tr><td></td><td></td></tr><tr><td>antabc");
    const QByteArray typedD = QByteArray(rowIn).replace("antabc", "antabcd");
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Ctrl+Z and Ctrl+Y in the page" : "the program's undo and redo");
        loadInNewEditor(stepsTablePage);
        caretAfter(QStringLiteral("ant"));
        type(QStringLiteral("abc"), typedAbc);
        ASSERT_TRUE(EditTable(*editor, TableEdit::InsertRow));
        EXPECT_TRUE(editor->IsModified());
        ASSERT_EQ(editor->DocumentHtml(), rowIn);
        type(QStringLiteral("d"), typedD);

        step(true, byKeys, rowIn);
        step(true, byKeys, typedAbc);
        step(true, byKeys, stepsTablePage);
        EXPECT_TRUE(statesAre(false, true));
        step(false, byKeys, typedAbc);
        step(false, byKeys, rowIn);
        step(false, byKeys, typedD);
        EXPECT_TRUE(statesAre(true, false));
    }
}

TEST_F(ScriptedStepsUndoTest, EachTableEditIsUndoneAndRedoneWhole)
{
    struct Case {
        const char *name;
        const char *caretAfter;
        TableEdit edit;
        QByteArray after; // the page's bytes after the edit
    };
    const auto edited = [](const char *from, const char *to) { return QByteArray(stepsTablePage).replace(from, to); };
    const Case cases[] = {
        {"insert column", "bee", TableEdit::InsertColumn,
         edited("<td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td><td>dog</td>",
                "<td>ant</td><td></td><td>bee</td></tr>\r\n<tr><td>cat</td><td></td><td>dog</td>")},
        {"delete row", "bee", TableEdit::DeleteRow, edited("<tr><td>ant</td><td>bee</td></tr>\r\n", "")},
        {"delete column", "bee", TableEdit::DeleteColumn,
         edited("<td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td><td>dog</td>",
                "<td>ant</td></tr>\r\n<tr><td>cat</td>")},
        {"merge cells", "ant", TableEdit::MergeCells,
         edited("<td>ant</td><td>bee</td>", "<td colspan=\"2\">antbee</td>")},
        {"split cell", "ant", TableEdit::SplitCell,
         edited("<td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td>",
                "<td>ant</td><td></td><td>bee</td></tr>\r\n<tr><td colspan=\"2\">cat</td>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loadInNewEditor(stepsTablePage);
        caretAfter(QLatin1String(c.caretAfter));
        ASSERT_TRUE(EditTable(*editor, c.edit));
        EXPECT_EQ(editor->DocumentHtml(), c.after);
        EXPECT_TRUE(statesAre(true, false));
        step(true, false, stepsTablePage);
        EXPECT_TRUE(statesAre(false, true));
        step(false, false, c.after);
    }
}

TEST_F(ScriptedStepsUndoTest, TwoEditsInARowAreTwoSteps)
{
    load(stepsTablePage);
    caretAfter(QStringLiteral("cat"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::InsertRow));
    const QByteArray oneRow = editor->DocumentHtml();
    caretAfter(QStringLiteral("cat"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::InsertColumn));
    step(true, false, oneRow);
    step(true, false, stepsTablePage);
}

TEST_F(ScriptedStepsUndoTest, ALayerMovedUpIsOneStep)
{
    const QByteArray page =
        "<body>\r\n<div id=layer style='position: absolute; z-index: 3'>a layer</div>\r\n</body>\r\n";
    load(page);
    selectBySelector(QStringLiteral("#layer"));
    ASSERT_TRUE(VisualEditorHelpers::MoveSelectionLayer(editor.get(), true));
    const QByteArray after = editor->DocumentHtml();
    EXPECT_TRUE(after.contains("z-index: 4")) << after.toStdString();
    step(true, false, page);
    step(false, false, after);
}

// Undo puts the selection back as it was before the edit, redo as it was after it; the step's
// number, kept in the page for the browser's undo, is no text the user can select or copy.
TEST_F(ScriptedStepsUndoTest, UndoAndRedoPutTheSelectionBackAndTheStepsNumberStaysUnseen)
{
    load(stepsTablePage);
    caretAfter(QStringLiteral("dog"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::InsertColumn));
    step(true, false, stepsTablePage);
    type(QStringLiteral("x"), QByteArray(stepsTablePage).replace("dog", "dogx"));
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("undo")));

    // Redo puts the caret where the edit left it, wherever it is now.
    caretAfter(QStringLiteral("ant"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::InsertRow));
    const QByteArray rowIn = editor->DocumentHtml();
    step(true, false, stepsTablePage);
    caretAfter(QStringLiteral("dog"));
    step(false, false, rowIn);
    type(QStringLiteral("y"), QByteArray(rowIn).replace("ant", "anty"));

    // Select All by the program's call and by Ctrl+A in the page.
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("selectAll")));
    ASSERT_TRUE(editor->RefreshSnapshot());
    EXPECT_EQ(editor->Snapshot().selectedText.simplified().toStdString(), "before anty bee cat dog");
    EXPECT_EQ(editor->SelectedHtml().count("<td>"), 6) << editor->SelectedHtml().toStdString();
    EXPECT_FALSE(editor->SelectedHtml().contains("velvor")) << editor->SelectedHtml().toStdString();
    caretAfter(QStringLiteral("anty"));
    editor->View()->setFocus();
    QTest::keyClick(keys(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil(
        [&] { return editor->SelectedText().simplified() == QLatin1String("before anty bee cat dog"); }))
        << editor->SelectedText().toStdString();
}

// A change that is no step of the undo (an attribute written by the property bar) made after an
// edit stays when the edit is undone, and so it does in the page's bytes.
TEST_F(ScriptedStepsUndoTest, AChangeOutsideTheUndoStaysWhenTheEditBeforeItIsUndone)
{
    load(stepsTablePage);
    caretAfter(QStringLiteral("cat"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::InsertRow));
    ASSERT_TRUE(selectBySelector(QStringLiteral("p")).setAttribute(QStringLiteral("title"), QStringLiteral("kept")));
    step(true, false, QByteArray(stepsTablePage).replace("<p>", "<p title=\"kept\">"));
}

// A page loaded into the editor starts with no undo and no redo: the steps of the page before
// belong to it alone.
TEST_F(ScriptedStepsUndoTest, ALoadStartsWithoutTheStepsOfThePageBefore)
{
    load(stepsTablePage);
    caretAfter(QStringLiteral("ant"));
    type(QStringLiteral("abc"), QByteArray(stepsTablePage).replace("<td>ant</td>", "<td>antabc</td>"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::InsertRow));
    step(true, false, QByteArray(stepsTablePage).replace("<td>ant</td>", "<td>antabc</td>"));
    ASSERT_TRUE(statesAre(true, true));

    const QByteArray other = "<body>\r\n<p>another page</p>\r\n</body>\r\n";
    load(other);
    EXPECT_TRUE(statesAre(false, false));
    EXPECT_EQ(editor->DocumentHtml(), other);

    // Nor can the keys take them back.
    editor->View()->setFocus();
    QTest::keyClick(keys(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(statesAre(false, false));
    EXPECT_EQ(editor->DocumentHtml(), other);

    // This page's own steps undo and redo as ever; undoing more than it did changes nothing of it.
    caretAfter(QStringLiteral("another"));
    type(QStringLiteral("x"), QByteArray(other).replace("another", "anotherx"));
    step(true, false, other);
    EXPECT_TRUE(statesAre(true, true));
    step(false, false, QByteArray(other).replace("another", "anotherx"));
    step(true, true, other);
    editor->ExecCommand(QStringLiteral("undo"));
    EXPECT_EQ(editor->DocumentHtml(), other);
}

// A step given the number of the last one carries it on, so that one Undo takes back both (a value
// typed into a field of the property bar, key by key), but only while nothing came after that
// step: after a key typed in the page, an Undo and a Redo, or another step, it is one of its own.
TEST_F(ScriptedStepsUndoTest, AStepJoinsTheLastOneOnlyWhileNothingCameAfterIt)
{
    const QByteArray page = "<body>\r\n<p id=\"para\" title=\"a\">words</p>\r\n</body>\r\n";
    // The attribute written as one step, joining the step numbered Joining; the step's number.
    const auto writeInStep = [this](const char *attribute, const char *value, int joining) {
        VisualUndoStep step(*editor, joining);
        selectBySelector(QStringLiteral("#para")).setAttribute(QLatin1String(attribute), QLatin1String(value));
        return step.End();
    };
    struct Case {
        const char *name;
        std::function<void()> between; // what comes after the first step
        bool joins;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"a key typed in the page",
         [&] {
             caretAfter(QStringLiteral("words"));
             type(QStringLiteral("x"), QByteArray(editor->DocumentHtml()).replace("words", "wordsx"));
         },
         false},
        {"an undo and a redo",
         [&] {
             const QByteArray now = editor->DocumentHtml();
             step(true, false, page);
             step(false, false, now);
         },
         false},
        {"another step", [&] { writeInStep("lang", "en", 0); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loadInNewEditor(page);
        const int first = writeInStep("title", "b", 0);
        ASSERT_GT(first, 0);
        c.between();
        const QByteArray before = editor->DocumentHtml();
        const int second = writeInStep("title", "c", first);
        EXPECT_EQ(second == first, c.joins);
        const QByteArray after = editor->DocumentHtml();
        ASSERT_EQ(after, QByteArray(before).replace("title=\"b\"", "title=\"c\""));

        step(true, false, c.joins ? page : before);
        step(false, false, after);
    }
}
