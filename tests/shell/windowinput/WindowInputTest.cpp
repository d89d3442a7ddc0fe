/*
 * Drives a real main window with synthetic keys, drops and search-result clicks to check the input
 * rules end to end. Each test opens the window first, and most then create a blank document so the
 * editor has text to change. Keys are sent to the editor's inner widget, and drops go through
 * dropFiles to the window itself. Questions are answered through the fixture's prompts queue,
 * except for the choice dialog, which a timer answers because that question is raised only after
 * the drop has been handled.
 */
#include "../MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/dialogs/PromptChoiceForm.h"
#include "documents/editor/SynMemo.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/windowinput/FileDrops.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Sends an enter and then a drop, as a real drag does; the same mime data, holding file URLs built
// from the local paths, backs both events and lives on this frame, so it outlasts them.
void dropFiles(QWidget *target, const QStringList &files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    // The drop goes to the widget that took the drag when it entered.
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // An ASSERT in a void helper returns from the helper only; a drag that is refused gets no
    // drop.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

} // namespace

class WindowInputTest : public MainWindowTest
{
protected:
    TSynMemo &editor() { return *window->SynEditor; }
    // Keys go to the widget that Editor() returns, not to the TSynMemo that wraps it.
    QWidget *editorWidget() { return editor().Editor(); }
};

TEST_F(WindowInputTest, CtrlSpaceInsertsANonBreakingSpaceAtTheCaret)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    editor().SetText("ab");
    editor().SetSelStart(2);
    QTest::keyClick(editorWidget(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(editor().Text(), QByteArray("a&nbsp;b"));
}

TEST_F(WindowInputTest, ShiftInsertPastesOnceAndShiftEnterMakesOneBreak)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    editor().SetText("");
    window->UpdateCommandStates();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // Checking that the paste command is enabled before sending the key makes a failure point at
    // the command state, not the key handling.
    ASSERT_TRUE(enabled("miPaste"));
    QTest::keyClick(editorWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    // Exactly "abc" shows that the paste ran once, not twice.
    EXPECT_EQ(editor().Text(), QByteArray("abc"));

    editor().SetText("");
    QTest::keyClick(editorWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(editor().Text(), QByteArray("<br />")); // one break, and no Enter besides
}

// The keys as the X server reports them when Ctrl or Shift comes up first, or when keys come in
// quick succession: the key's release carries no modifier any more. Each keystroke acts once, on
// the way down; holding the key repeats nothing.
TEST_F(WindowInputTest, TabAndBreakKeysActOnceAsTheyGoDown)
{
    openWindow();
    for (int index = 0; index < 3; ++index)
        window->RunCommand(Cmd::NewBlank);
    QTabBar *tabs = window->Documents()->TabBar();
    ASSERT_EQ(tabs->count(), 3);
    tabs->setCurrentIndex(2);
    // A stroke is a press with the modifiers, then repeats presses flagged as auto-repeat (the
    // last argument true), then a release carrying no modifier, as the X server reports it.
    const auto stroke = [this](Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats = 0) {
        QTest::keyPress(editorWidget(), key, modifiers);
        for (int index = 0; index < repeats; ++index)
            QTest::simulateEvent(editorWidget(), true, key, modifiers, QString(), true);
        QTest::keyRelease(editorWidget(), key, Qt::NoModifier);
    };
    struct Row {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        int repeats;
        int tab;
    };
    // From tab 2 of 0..2: Ctrl+F6 wraps to 0; held with three repeats it moves only once, to 1;
    // Ctrl+Shift+F6 goes back to 0, then wraps round to 2.
    const Row rows[] = {
        {"Ctrl+F6 after the last tab", Qt::ControlModifier, 0, 0},
        {"Ctrl+F6 held", Qt::ControlModifier, 3, 1},
        {"Ctrl+Shift+F6", Qt::ControlModifier | Qt::ShiftModifier, 0, 0},
        {"Ctrl+Shift+F6 before the first tab", Qt::ControlModifier | Qt::ShiftModifier, 0, 2},
    };
    for (const Row &row : rows) {
        stroke(Qt::Key_F6, row.modifiers, row.repeats);
        EXPECT_EQ(tabs->currentIndex(), row.tab) << row.name;
    }

    editor().SetText("");
    stroke(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(editor().Text(), QByteArray("<br />"));
    editor().SetText("");
    // Two auto-repeats while Shift+Return is held must still leave a single break.
    stroke(Qt::Key_Return, Qt::ShiftModifier, 2);
    EXPECT_EQ(editor().Text(), QByteArray("<br />")) << "held";
}

TEST_F(WindowInputTest, DroppedPageWithNoDocumentOpenOpensAtOnce)
{
    const QString page = home.write(QStringLiteral("drop/page.html"), "<p>dropped</p>");
    openWindow();
    ASSERT_FALSE(HasOpenDocuments());
    // Dropped on the window rather than the editor, with no document open yet.
    dropFiles(window.get(), {page});
    ASSERT_TRUE(HasOpenDocuments());
    EXPECT_EQ(GetDocumentRec(-1)->FileName, page);
    EXPECT_EQ(editor().Text(), QByteArray("<p>dropped</p>"));
}

TEST_F(WindowInputTest, SeveralTextFilesDroppedOnAnOpenDocumentAreAskedAboutEachInTurn)
{
    const QString first = home.write(QStringLiteral("drop/one.html"), "1");
    const QString second = home.write(QStringLiteral("drop/two.txt"), "2");
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    editor().SetText("");
    QStringList asked;
    // Polls every 5 ms for the choice dialog, records its prompt and presses its second button;
    // timers also fire inside the dialog's own event loop, so this can answer it.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<TfrmPromptChoice *>(QApplication::activeModalWidget())) {
            asked.append(dialog->lblPrompt->text());
            dialog->btnTwo->click(); // Open
        }
    });
    answer.start();
    dropFiles(window.get(), {first, second});
    EXPECT_TRUE(asked.isEmpty()); // the question comes after a moment
    // qWaitFor runs the event loop for up to 10 s, until both questions have come, in drop order,
    // and the second file has its tab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2 && FindTabByFileName(second) >= 0; }, 10000));
    EXPECT_TRUE(asked[0].endsWith(first));
    EXPECT_TRUE(asked[1].endsWith(second));
    EXPECT_GE(FindTabByFileName(first), 0);
}

TEST_F(WindowInputTest, NotTextFileIsOpenedAsTextOrLinkedAfterYes)
{
    const QString data = home.write(QStringLiteral("drop/list.dat"), "plain");
    const QString program = home.write(QStringLiteral("drop/tool.dll"), "MZ");
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    editor().SetText("");
    // Queued before the drop, because the question is asked while the drop is still being handled,
    // as the count checked just after shows.
    prompts.queueAnswer(PromptButton::Yes);
    dropFiles(window.get(), {program});
    ASSERT_EQ(prompts.prompts().size(), 1);
    // Answering Yes for a program file puts text naming the file into the editor, while Yes for
    // the ".dat" file opens it in a tab.
    EXPECT_TRUE(editor().Text().contains("tool.dll")) << editor().Text().constData();
    prompts.queueAnswer(PromptButton::Yes);
    dropFiles(window.get(), {data});
    EXPECT_GE(FindTabByFileName(data), 0);
}

TEST_F(WindowInputTest, SearchHitIsSelectedWhileTheTextStillStandsThere)
{
    const QString file = home.write(QStringLiteral("find/a.html"), "one\ntwo Word");
    openWindow();
    TExtrasPanel &extras = window->ExtrasPanel();
    // A single result row: the file path followed by "?10"; the selection start expected below is
    // that same 10.
    extras.ListSearchResults({file + QStringLiteral("?10")});
    extras.FSearchText = QStringLiteral("word");
    extras.lvSearchResultsDblClick(); // no row selected: the first is taken
    ASSERT_GE(FindTabByFileName(file), 0);
    EXPECT_EQ(editor().SelStart(), 10);
    // The search text "word" selects "Word", so the match ignores case.
    EXPECT_EQ(editor().SelText(), QByteArray("Word"));
    EXPECT_TRUE(prompts.prompts().isEmpty());

    // Text that no longer stands at the hit makes the jump fail with one message instead of
    // selecting.
    extras.FSearchText = QStringLiteral("gone");
    extras.FindNextHit(); // the total row is skipped: the first hit again
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("Can't go to search result.")));

    // The total row does nothing.
    prompts.clear();
    // Row 1 is the total row that follows the single hit.
    extras.lvSearchResults->setCurrentItem(extras.lvSearchResults->topLevelItem(1));
    extras.lvSearchResultsDblClick();
    EXPECT_TRUE(prompts.prompts().isEmpty());
}
