// The marks of line breaks in the real visual editor: shown and hidden on request, kept beside
// their breaks while the user edits, and never part of the page, its text or its undo.
#include "VisualEditorFixture.h"
#include "platform/pages/PageView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

namespace {

class LineBreakMarksTest : public VisualEditorFixture
{
protected:
    void showBreaks(bool on)
    {
        ASSERT_TRUE(evaluate(QStringLiteral("velvor.showBreaks(%1)").arg(on ? "true" : "false")).toBool());
    }
    int markCount()
    {
        return evaluate(QStringLiteral("document.querySelectorAll('velvor-mark[kind=br]').length")).toInt();
    }
    // True when every break has exactly one mark, standing just before it.
    bool everyBreakMarked()
    {
        return evaluate(QStringLiteral("(() => { const brs = document.querySelectorAll('br');"
                                       " const marks = document.querySelectorAll('velvor-mark[kind=br]');"
                                       " return brs.length === marks.length && Array.from(brs).every(b =>"
                                       " b.previousSibling && b.previousSibling.localName === 'velvor-mark'); })()"))
            .toBool();
    }
    // The caret just before (or after) the first break of the page.
    void caretBesideBreak(bool before)
    {
        ASSERT_TRUE(
            evaluate(QStringLiteral("(() => { const r = document.createRange();"
                                    " r.%1(document.querySelector('br')); r.collapse(true);"
                                    " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()")
                         .arg(before ? "setStartBefore" : "setStartAfter"))
                .toBool());
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(editor->View()->InputWidget(), Qt::Key(key), modifiers);
    }
};

const QByteArray breaksPage =
    "<html><body>\r\n<p id=\"first\">one<br>two<BR>three</p>\r\n<p>four</p>\r\n</body></html>\r\n";

TEST_F(LineBreakMarksTest, MarksShowAtEachBreakAndStayOutOfThePageItsTextAndItsUndo)
{
    load(breaksPage);
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("selectAll")));
    const QString plainText = editor->SelectedText();
    const QByteArray plainHtml = editor->SelectedHtml();

    showBreaks(true);
    EXPECT_EQ(markCount(), 2);
    EXPECT_TRUE(everyBreakMarked());
    EXPECT_EQ(
        evaluate(QStringLiteral("getComputedStyle(document.querySelector('velvor-mark[kind=br]'), '::before').content"))
            .toString(),
        QStringLiteral("\"\u21B5\""));
    // Showing the marks is no change and no step to undo.
    ASSERT_TRUE(editor->RefreshSnapshot());
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(editor->ChangedSinceLoad());
    EXPECT_FALSE(editor->CommandState(QStringLiteral("undo")).enabled);
    EXPECT_EQ(editor->DocumentHtml(), breaksPage);
    // The selection reads as it did without them.
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("selectAll")));
    EXPECT_EQ(editor->SelectedText(), plainText);
    EXPECT_EQ(editor->SelectedHtml(), plainHtml);
    EXPECT_FALSE(editor->Body().innerHTML().contains(QLatin1String("velvor")));
    // So does what the browser copies of it.
    QGuiApplication::clipboard()->clear();
    editor->View()->triggerAction(PageAction::Copy);
    ASSERT_TRUE(waitUntil([] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasHtml();
    }));
    const QString copied = QGuiApplication::clipboard()->mimeData()->html();
    EXPECT_FALSE(copied.contains(QLatin1String("velvor"))) << copied.toStdString();
    EXPECT_EQ(copied.count(QLatin1String("<br>"), Qt::CaseInsensitive), 2) << copied.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), plainText);

    // An edit elsewhere rebuilds the page without them.
    selectWord(QStringLiteral("four"));
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
    const QByteArray edited = editor->DocumentHtml();
    EXPECT_TRUE(edited.contains("<p id=\"first\">one<br>two<BR>three</p>")) << edited.toStdString();
    EXPECT_TRUE(edited.contains("<b>four</b>")) << edited.toStdString();
    EXPECT_FALSE(edited.contains("velvor")) << edited.toStdString();
    EXPECT_EQ(markCount(), 2);

    showBreaks(false);
    EXPECT_EQ(markCount(), 0);
    // A page loaded while they are on gets them at once.
    showBreaks(true);
    load(breaksPage);
    EXPECT_EQ(markCount(), 2);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->DocumentHtml(), breaksPage);

    // A cut takes the selection, marks and all, and puts it on the clipboard without them.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("selectAll")));
    editor->View()->triggerAction(PageAction::Cut);
    ASSERT_TRUE(waitUntil([&] { return !editor->DocumentHtml().contains("three"); }));
    // What is left (an empty paragraph keeps a break of its own) is marked as ever.
    EXPECT_TRUE(everyBreakMarked());
    const QMimeData *cut = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->html().contains(QLatin1String("velvor"))) << cut->html().toStdString();
    EXPECT_TRUE(cut->html().contains(QLatin1String("three"))) << cut->html().toStdString();
}

TEST_F(LineBreakMarksTest, ABreakTypedWhileMarksAreOnGetsItsMarkAndTheMarkStaysAtTheLineEnd)
{
    const QByteArray page = "<html><body><p>alpha beta</p></body></html>";
    load(page);
    showBreaks(true);
    EXPECT_EQ(markCount(), 0);
    selectWord(QStringLiteral("alpha"));
    editor->EscapeSelection();
    editor->View()->setFocus();
    press(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return markCount() >= 1; })) << editor->Body().innerHTML().toStdString();
    EXPECT_TRUE(everyBreakMarked()) << editor->Body().innerHTML().toStdString();
    EXPECT_TRUE(editor->IsModified());

    // Undo takes the break and its mark; redo brings both back.
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("undo")));
    ASSERT_TRUE(waitUntil([&] { return markCount() == 0; }));
    const QByteArray undone = editor->DocumentHtml();
    EXPECT_FALSE(undone.contains("<br")) << undone.toStdString();
    EXPECT_FALSE(undone.contains("velvor")) << undone.toStdString();
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("redo")));
    ASSERT_TRUE(waitUntil([&] { return markCount() >= 1; }));
    EXPECT_TRUE(everyBreakMarked());

    // Text typed with the caret between the mark and its break goes before the mark.
    caretBesideBreak(true);
    QTest::keyClicks(editor->View()->InputWidget(), QStringLiteral("xy"));
    ASSERT_TRUE(waitUntil([&] { return editor->DocumentHtml().contains("alphaxy<br>"); }))
        << editor->Body().innerHTML().toStdString();
    EXPECT_TRUE(everyBreakMarked()) << editor->Body().innerHTML().toStdString();

    // Backspace there deletes the text before the mark, not the mark.
    caretBesideBreak(true);
    press(Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return editor->DocumentHtml().contains("alphax<br>"); }))
        << editor->Body().innerHTML().toStdString();
    EXPECT_TRUE(everyBreakMarked());

    // Backspace after the break deletes the break, and its mark goes with it.
    caretBesideBreak(false);
    press(Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] {
        return evaluate(QStringLiteral("document.querySelectorAll('br').length")).toInt() == 0;
    })) << editor->Body().innerHTML().toStdString();
    EXPECT_EQ(markCount(), 0);
    const QByteArray joined = editor->DocumentHtml();
    EXPECT_TRUE(joined.contains("alphax")) << joined.toStdString();
    EXPECT_FALSE(joined.contains("velvor")) << joined.toStdString();
}

} // namespace
