// The status bar after edits in the source editor, made as a user makes them: keys typed into the
// editor and Undo, Redo and Paste clicked in the Edit menu. The status reads the text as it is
// after the edit (caret line and column), and says whether the page differs from the saved file.
#include "MainWindowFixture.h"

#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "shell/bars/CommandBars.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <Qsci/qsciscintilla.h>

#include <functional>

TEST_F(MainWindowTest, StatusFollowsEditsMadeWithKeysAndTheEditMenu)
{
    const QString file = home.write(QStringLiteral("notes.txt"), "one\ntwo\n");
    openWindow({file});
    ASSERT_TRUE(HasOpenDocuments());
    ASSERT_TRUE(IsCodeEditorActive());
    QsciScintilla *editor = window->SynEditor->Editor();
    editor->setFocus();
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 3UL); // after "one"

    const auto clickEditItem = [this](const char *name) {
        QMenu *menu = window->Bars()->Menu(QStringLiteral("mnuEdit"));
        QAction *action = item(name);
        ASSERT_TRUE(menu && action && menu->actions().contains(action)) << name;
        ASSERT_TRUE(QTest::qWaitFor([action] { return action->isEnabled(); }, 5000)) << name << " stays disabled";
        action->trigger();
    };
    struct Step {
        const char *name;
        std::function<void()> act;
        const char *text;
        const char *status;
    };
    const Step steps[] = {
        {"typed", [&] { QTest::keyClick(editor, Qt::Key_X); }, "onex\ntwo\n", "LINE: 1  COL: 5 - UNSAVED"},
        {"undone from the menu, back to the saved text", [&] { clickEditItem("miUndo"); }, "one\ntwo\n",
         "LINE: 1  COL: 4 - Saved"},
        {"redone from the menu", [&] { clickEditItem("miRedo"); }, "onex\ntwo\n", "LINE: 1  COL: 5 - UNSAVED"},
        {"new line typed", [&] { QTest::keyClick(editor, Qt::Key_Return); }, "onex\n\ntwo\n",
         "LINE: 2  COL: 1 - UNSAVED"},
        {"pasted from the menu",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("ab\r\ncd"));
             clickEditItem("miPaste");
         },
         "onex\nab\ncd\ntwo\n", "LINE: 3  COL: 3 - UNSAVED"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(RowLabel(steps, step) + " " + step.name);
        step.act();
        EXPECT_EQ(window->SynEditor->RawText(), QByteArray(step.text));
        const QString expected = QString::fromLatin1(step.status);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusDoc->text() == expected; }, 5000))
            << window->statusDoc->text().toStdString();
    }
}
