/*
 * Drives the main editor window end to end through a fixture that opens it over a scratch home
 * folder, records every prompt and answers them from a queue. Each test opens the window, then
 * acts through RunCommand, menu clicks, triggered actions or emitted signals, and checks editor
 * text, command states, written files and prompt texts. Modal dialogs block the caller, so they
 * are answered by polling timers or by WhenModal handlers set up before the command runs. Several
 * tests close and reset the window and open it again to check what the ini file and toolbar.dat
 * carry across starts.
 */
#include "MainWindowFixture.h"
#include "commands/CommandNumbers.h"

#include "support/DialogRunner.h"

#include "commands/CommandAvailability.h"
#include "commands/CommandTable.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/RecentFiles.h"
#include "documents/dialogs/SaveSnippetForm.h"
#include "documents/editor/SynMemo.h"
#include "shell/bars/CommandBars.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/help/TipOfTheDayForm.h"
#include "shell/newdocument/NewDocumentForm.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <optional>
#include <QToolBar>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

namespace {

// The entries a submenu shows once it has been opened.
QList<QAction *> openSubmenu(QMenu *menu)
{
    // Emitting aboutToShow lets a menu that builds its entries on demand fill itself without a
    // pop-up being shown, so the returned list is what the user would see.
    emit menu->aboutToShow();
    return menu->actions();
}

} // namespace

TEST_F(MainWindowTest, EveryItemOfTheCommandTableIsAnActionCarryingItsNumber)
{
    openWindow();
    // Counts the fixed items so the lower bound at the end catches a table that lost most of its
    // entries.
    int fixed = 0;
    for (const CommandTable::CommandInfo &command : CommandTable::Commands()) {
        QAction *action = item(command.name);
        // Entries that are not fixed items must leave no findable action behind.
        if (!command.isFixedItem()) {
            EXPECT_EQ(action, nullptr) << command.name;
            continue;
        }
        ++fixed;
        ASSERT_NE(action, nullptr) << command.name;
        // The number stored on each action must match the table, since that number is how an
        // action is tied back to its command.
        EXPECT_EQ(CommandBars::ItemNumber(action), command.number) << command.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(command.caption)) << command.name;
        if (command.has(CommandTable::Hidden)) {
            EXPECT_FALSE(action->isVisible()) << command.name;
        }
    }
    EXPECT_GT(fixed, 250);
    // The menu bar carries nine top-level menus.
    EXPECT_EQ(window->menuBar()->actions().size(), 9);
    EXPECT_EQ(item("miSaveAs")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(item("miIndent")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+.")));
    EXPECT_TRUE(item("miToggleDetails")->isCheckable());
}

TEST_F(MainWindowTest, BackgroundWithoutDocumentsAndCommandStatesFollowingTheDocument)
{
    openWindow();
    EXPECT_FALSE(window->EditorAreaShown());
    // Passes when the background label shows either a pixmap or a movie.
    EXPECT_FALSE(window->imgBKG->pixmap().isNull() && !window->imgBKG->movie());
    EXPECT_FALSE(enabled("miSave"));
    EXPECT_FALSE(enabled("miClose"));
    EXPECT_FALSE(enabled("miPaste"));
    EXPECT_TRUE(enabled("miOpen"));
    EXPECT_TRUE(enabled("miExit"));
    EXPECT_TRUE(window->statusDoc->text().isEmpty());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Velvor HTML Editor - ")));

    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(HasOpenDocuments());
    EXPECT_TRUE(window->EditorAreaShown());
    EXPECT_TRUE(enabled("miSave"));
    EXPECT_TRUE(enabled("miToggleGutter"));
    EXPECT_TRUE(enabled("miConvertXHTML"));
    // A new blank page has no selection, so Cut stays off.
    EXPECT_FALSE(enabled("miCut"));
    EXPECT_TRUE(window->statusDoc->text().startsWith(QStringLiteral("LINE: ")));
    EXPECT_TRUE(window->statusDoc->text().endsWith(QStringLiteral(" - UNSAVED")));

    // Selecting the whole text turns on the commands that need a selection.
    window->RunCommand(Cmd::SelectAll); // Select All
    EXPECT_TRUE(enabled("miCut"));
    EXPECT_TRUE(enabled("miUppercase"));

    // On the preview page the source commands go off in two ways: Uppercase stays visible but
    // disabled, while the bookmark items are hidden altogether.
    window->pcEditor->setCurrentIndex(WorkspaceHost::PreviewPage);
    EXPECT_FALSE(enabled("miToggleGutter"));
    EXPECT_FALSE(enabled("miPaste"));
    EXPECT_FALSE(enabled("miSaveAsTemplate"));
    EXPECT_TRUE(item("miUppercase")->isVisible());
    EXPECT_FALSE(enabled("miUppercase"));
    EXPECT_FALSE(item("miBookmarkSet")->isVisible());
    window->pcEditor->setCurrentIndex(WorkspaceHost::CodePage);
    EXPECT_TRUE(item("miBookmarkSet")->isVisible());
}

namespace {

// Every title the main window takes while it lives.
class WindowTitles : public QObject
{
public:
    // Installed on the application, so title changes sent before the test holds a pointer to the
    // window are still caught.
    WindowTitles() { qApp->installEventFilter(this); }
    ~WindowTitles() override { qApp->removeEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only title changes of the main window class are recorded.
        if (event->type() == QEvent::WindowTitleChange)
            if (auto *window = qobject_cast<TfrmVHEditor *>(watched))
                titles << window->windowTitle();
        // Returns the base result, so no event is swallowed.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A page given at start is named in the title from the first: reading a big one takes a while, and
// no made-up untitled name shows meanwhile.
TEST_F(MainWindowTest, TheTitleNamesThePageGivenAtStartFromTheFirst)
{
    // Twenty thousand rows make loading slow enough for any placeholder title to be seen first.
    QByteArray big = "<html><body>\r\n";
    for (int row = 0; row < 20000; ++row)
        big += "<p>A paragraph of the page given at start, row " + QByteArray::number(row) + ".</p>\r\n";
    const QString page = home.write(QStringLiteral("site/big page.html"), big + "</body></html>\r\n");
    WindowTitles shown;
    openWindow({page});
    // The document is opened after openWindow returns, so the test waits up to ten seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([] { return HasOpenDocuments(); }, 10000));
    const QString pageTitle = ProductTitle + QStringLiteral(" - ") + page;
    EXPECT_EQ(window->windowTitle(), pageTitle);
    // Any title other than the final one may name no .html file, which rules out an Untitled
    // placeholder.
    for (const QString &title : std::as_const(shown.titles))
        EXPECT_TRUE(title == pageTitle || !title.contains(QLatin1String(".html"))) << title.toStdString();
    // The tab shows only the file name, while the title carries the full path.
    EXPECT_EQ(window->Documents()->TabBar()->tabText(0), QStringLiteral("big page.html"));
}

TEST_F(MainWindowTest, CommandsNotBuiltYetSaySo)
{
    openWindow();
    // Any item of a command family that nobody registered will do.
    const CommandTable::CommandInfo *unbuilt = nullptr;
    // Takes the first fixed, numbered command that is neither a submenu nor marked NoAction,
    // belongs to a family and has no registered handler.
    for (const CommandTable::CommandInfo &command : CommandTable::Commands())
        if (!unbuilt && command.isFixedItem() && command.number != 0 && !command.has(CommandTable::Submenu)
            && !command.has(CommandTable::NoAction)
            && CommandTable::FamilyOf(command.number) != CommandTable::Family::None
            && !window->Commands().IsRegistered(command.number))
            unbuilt = &command;
    // A table where every such command is built leaves nothing to check.
    if (!unbuilt)
        GTEST_SKIP() << "every command of the table is built";
    // The message quotes the caption with access-key markers and a trailing "..." removed; a
    // caption "Spell &Check..." would read "Spell Check".
    QString name = PlainCaption(QString::fromLatin1(unbuilt->caption)).trimmed();
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    window->RunCommand(unbuilt->number);
    EXPECT_EQ(prompts.texts(), (QStringList{QLatin1Char('"') + name + QStringLiteral("\" is not available yet.")}))
        << unbuilt->name;
    // Running an unbuilt command must not open a document as a side effect.
    EXPECT_FALSE(HasOpenDocuments());
}

TEST_F(MainWindowTest, CaseCommandsKeepTheSelectionAndProperCaseReadsItsDelimiters)
{
    // Makes ";" a proper-case delimiter; in "HELLO WORLD;FOO" the letters after the start and
    // after ";" stay capital, giving "Hello world;Foo", while the space is no delimiter and
    // "world" stays lower case. The trailing non-ASCII byte passes every case command unchanged.
    home.write(QStringLiteral("brisk.ini"), "[Cases]\r\nPropercase=;\r\n");
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    editor->SetText("hello world;foo caf\xe9");
    window->RunCommand(Cmd::SelectAll);
    window->RunCommand(Cmd::Uppercase);
    EXPECT_EQ(editor->Text(), QByteArray("HELLO WORLD;FOO CAF\xe9"));
    // The selection still covers the whole text after Uppercase, so the next case command acts on
    // all of it.
    EXPECT_EQ(editor->SelText(), QByteArray("HELLO WORLD;FOO CAF\xe9"));
    window->RunCommand(Cmd::ProperCase);
    EXPECT_EQ(editor->Text(), QByteArray("Hello world;Foo caf\xe9"));
    window->RunCommand(Cmd::Lowercase);
    EXPECT_EQ(editor->Text(), QByteArray("hello world;foo caf\xe9"));
    editor->SetText("<p>a <b>bold</b> word</p>");
    window->RunCommand(Cmd::SelectAll);
    // StripHTML drops the tags and keeps the text between them.
    window->RunCommand(Cmd::StripHTML);
    EXPECT_EQ(editor->Text(), QByteArray("a bold word"));
}

TEST_F(MainWindowTest, PasteLinesAsTableWrapsTheClipboardLinesAtTheCaret)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    editor->SetText("x");
    // Editor positions count from 1, so 2 is the caret just past the single "x".
    editor->SetSelStart(2);
    // The empty middle line yields no row: "a\n\nb" becomes two rows.
    QApplication::clipboard()->setText(QStringLiteral("a\n\nb"));
    window->RunCommand(Cmd::PasteAsTable);
    EXPECT_EQ(editor->Text(), QByteArray("x<table><tr><td>a</td></tr><tr><td>b</td></tr></table>"));
}

TEST_F(MainWindowTest, ConvertToXhtmlReplacesTheSourceAsOneUndoStepOnYes)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    const QByteArray page = "<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY><P>caf\xe9<BR></BODY></HTML>";
    editor->SetText(page);
    // The queued Yes answers the "Copy Code?" question.
    prompts.queueAnswer(PromptButton::Yes);
    window->RunCommand(Cmd::ConvertXHTML);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Copy Code?"));
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("XHTML Conversion complete.  Would you like to replace the "
                                                        "current source code with the converted source code?"));
    const QByteArray converted = editor->Text();
    EXPECT_TRUE(converted.startsWith("<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n")) << converted.constData();
    EXPECT_TRUE(converted.contains("<p>caf\xe9<br /></p>")) << converted.constData();
    // After replacement the caret sits at the start of the text (position 1) with nothing
    // selected.
    EXPECT_EQ(editor->SelStart(), 1);
    EXPECT_EQ(editor->SelLength(), 0);
    // The panel is opened on its conversion output page whether or not the source is replaced.
    EXPECT_TRUE(window->ExtrasPanel().isVisible());
    EXPECT_EQ(window->ExtrasPanel().pcExtras->currentIndex(), int(TExtrasPanel::ConversionOutputPage));
    // The whole replacement must be a single undo step.
    window->RunCommand(Cmd::Undo); // one undo step brings the page back
    EXPECT_EQ(editor->Text(), page);
}

// A UTF-8 page that starts with its byte order mark converts like any other, and File > Save writes
// the mark and every character back.
TEST_F(MainWindowTest, ConvertToXhtmlTakesAUtf8PageWithItsByteOrderMark)
{
    const QString page = home.write(QStringLiteral("site/utf8.html"),
                                    "\xef\xbb\xbf<html><head><title>\xc3\xa9t\xc3\xa9</title></head>\r\n"
                                    "<body><p>Caf\xc3\xa9 \xe2\x82\xac \xe3\x81\x94</p></body></html>\r\n");
    openWindow({page});
    prompts.queueAnswer(PromptButton::Yes);
    // Goes through the menus, as a user would, rather than RunCommand.
    clickMenuPath({"mnuDocument", "miConvertXHTML"});
    ASSERT_EQ(prompts.prompts().size(), 1) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Copy Code?"));
    clickMenuPath({"mnuFile", "miSave"});
    const QByteArray saved = home.read(QStringLiteral("site/utf8.html"));
    EXPECT_TRUE(saved.startsWith("\xef\xbb\xbf<html xmlns=\"http://www.w3.org/1999/xhtml\">")) << saved.constData();
    EXPECT_TRUE(saved.contains("<title>\xc3\xa9t\xc3\xa9</title>")) << saved.constData();
    EXPECT_TRUE(saved.contains("<p>Caf\xc3\xa9 \xe2\x82\xac \xe3\x81\x94</p>")) << saved.constData();
    // Exactly one byte order mark, so the conversion neither drops nor repeats it.
    EXPECT_EQ(saved.count("\xef\xbb\xbf"), 1);
}

// No answer is queued, and the source must stay as it was, so the Copy Code question is taken as
// declined.
TEST_F(MainWindowTest, ConvertToXhtmlWithNoLeavesTheSourceAndPointsToTheOutput)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    editor->SetText("<html><body><p>x</p></body></html>");
    window->RunCommand(Cmd::ConvertXHTML);
    EXPECT_EQ(editor->Text(), QByteArray("<html><body><p>x</p></body></html>"));
    // Declining is followed by a second prompt that points to the output tab.
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts()[1].caption, QStringLiteral("Conversion Complete"));
    EXPECT_EQ(prompts.prompts()[1].text,
              QStringLiteral("Your converted XHTML code is on the Conversion Output tab below."));
    EXPECT_TRUE(window->ExtrasPanel().ConversionOutput().contains("<p>x</p>"));
    // The output can still be copied over later.
    window->ExtrasPanel().btnTidyCopy->click();
    EXPECT_TRUE(editor->Text().contains("xmlns=\"http://www.w3.org/1999/xhtml\""));
}

// An unknown tag makes the conversion fail, so the source stays untouched.
TEST_F(MainWindowTest, APageTidyRejectsIsLeftAsItIsAndItsErrorsAreListed)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    const QByteArray page = "<html><body><blink2>x</blink2></body></html>";
    editor->SetText(page);
    window->RunCommand(Cmd::ConvertXHTML);
    EXPECT_EQ(editor->Text(), page);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Conversion Failed"));
    EXPECT_EQ(window->ExtrasPanel().pcExtras->currentIndex(), int(TExtrasPanel::MessagesPage));
    QTreeWidget *messages = window->ExtrasPanel().lvTidy;
    bool listed = false;
    // Column 2 of the message list holds the message text.
    for (int row = 0; row < messages->topLevelItemCount(); ++row)
        if (messages->topLevelItem(row)->text(2).contains(QStringLiteral("<blink2> is not recognized")))
            listed = true;
    EXPECT_TRUE(listed);
    // A failed conversion leaves no output behind.
    EXPECT_TRUE(window->ExtrasPanel().ConversionOutput().isEmpty());
}

TEST_F(MainWindowTest, AMissingOptionFileIsReportedAndTheResultIsStillXhtml)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    editor->SetText("<HTML><BODY><P>x<BR></BODY></HTML>");
    // An empty program folder means the option file cannot be found.
    Globals().ProgramFolder = home.makeDir(QStringLiteral("program")) + QLatin1Char('/');
    window->RunCommand(Cmd::ConvertXHTML);
    // At least one prompt, since the missing-file report may be followed by the usual conversion
    // prompts.
    ASSERT_GE(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("Cannot find configuration file: \n\n")
                                             + Globals().ProgramFolder + QStringLiteral("XHTML.tdy"));
    // The conversion still runs without the option file and yields XHTML.
    EXPECT_TRUE(window->ExtrasPanel().ConversionOutput().contains("<br />"));
}

TEST_F(MainWindowTest, ViewTogglesBookmarksAndHighlighterType)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    // Each toggle is checked against the value it started from, so the test holds whatever the
    // defaults are.
    const bool lineNumbers = Settings->LineNumbers;
    window->RunCommand(Cmd::ToggleLineNumbers);
    EXPECT_EQ(Settings->LineNumbers, !lineNumbers);
    EXPECT_EQ(editor->LineNumbers(), !lineNumbers);
    const bool wordWrap = editor->WordWrap();
    window->RunCommand(Cmd::ToggleWordWrap);
    EXPECT_EQ(editor->WordWrap(), !wordWrap);

    editor->SetText("one\r\ntwo\r\nthree\r\n");
    // Positions count from 1 and "one\r\n" takes five, so position 6 is the start of line "two",
    // which is line index 1.
    editor->SetSelStart(6);
    const QList<QAction *> setEntries = openSubmenu(window->Bars()->Menu(QStringLiteral("miBookmarkSet")));
    // Ten set entries, one per bookmark 0 to 9, so entry 3 is bookmark 3 with Ctrl+Shift+3.
    ASSERT_EQ(setEntries.size(), 10);
    EXPECT_EQ(setEntries[3]->text(), QStringLiteral("Bookmark &3"));
    EXPECT_EQ(setEntries[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+3")));
    setEntries[3]->trigger();
    EXPECT_TRUE(editor->IsBookmarkSet(3));
    // Moving the caret to the first line away from the bookmark shows that Goto really moves it
    // back.
    editor->SetSelStart(1);
    const QList<QAction *> gotoEntries = openSubmenu(window->Bars()->Menu(QStringLiteral("miBookmarkGoto")));
    // The goto list holds only bookmarks that are set: here just bookmark 3.
    ASSERT_EQ(gotoEntries.size(), 1);
    gotoEntries[0]->trigger();
    EXPECT_EQ(editor->GetCaretPos().y(), 1);
    window->RunCommand(Cmd::ClearBookmarks);
    EXPECT_FALSE(editor->IsBookmarkSet(3));
    const QList<QAction *> none = openSubmenu(window->Bars()->Menu(QStringLiteral("miBookmarkGoto")));
    // With no bookmark set, the list holds a single disabled placeholder.
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0]->text(), QStringLiteral("(No Bookmarks are set)"));
    EXPECT_FALSE(none[0]->isEnabled());

    const QList<QAction *> types = openSubmenu(window->Bars()->Menu(QStringLiteral("miCurrentParser")));
    // Five highlighter types with "(None)" first; triggering entry 3 stores FileType 3, so the
    // entry index matches the stored type.
    ASSERT_EQ(types.size(), 5);
    EXPECT_EQ(types[0]->text(), QStringLiteral("(None)"));
    EXPECT_TRUE(types[2]->isChecked()); // a new page is HTML
    types[3]->trigger();
    EXPECT_EQ(GetDocumentRec(-1)->FileType, 3);
}

TEST_F(MainWindowTest, WindowListActivatesTheFirstTabOfThatName)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    window->RunCommand(Cmd::NewBlank);
    ASSERT_EQ(window->Documents()->ActiveIndex(), 1);
    const QList<QAction *> entries = openSubmenu(window->Bars()->Menu(QStringLiteral("mnuWindow")));
    ASSERT_EQ(entries.size(), 2);
    // Entries follow tab order, each numbered with an access key.
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 Untitled1.html"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2 Untitled2.html"));
    entries[0]->trigger();
    EXPECT_EQ(window->Documents()->ActiveIndex(), 0);
    // An entry whose name no tab has (a renamed file) activates nothing.
    entries[1]->setProperty("hint", QStringLiteral("renamed.html"));
    entries[1]->trigger();
    EXPECT_EQ(window->Documents()->ActiveIndex(), 0);
}

// A page whose name holds "&" shows that name whole on its tab (no access key taken from it), and
// its tab's pop-up menu offers to close it by that name.
TEST_F(MainWindowTest, ATabShowsAFileNameWithAnAmpersandAsItStands)
{
    const QString page = home.write(QStringLiteral("a&b.html"), "<p>x</p>");
    openWindow({page});
    QTabBar *tabs = window->Documents()->TabBar();
    ASSERT_EQ(tabs->count(), 1);
    // The accessible name shows the tab text as displayed, so an "&" taken as an access key would
    // be missing from it.
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(tabs);
    ASSERT_TRUE(strip && strip->childCount() >= 1);
    EXPECT_EQ(strip->child(0)->text(QAccessible::Name), QStringLiteral("a&b.html"));
    // Emitting the signal at the centre of tab 0 stands for a right-click; the pop-up is closed at
    // once, since only the caption it sets on miCloseTab matters.
    emit tabs->customContextMenuRequested(tabs->tabRect(0).center());
    window->Bars()->Menu(QStringLiteral("pumFilesTab"))->close();
    // The item text escapes the name's "&" by doubling it; PlainCaption removes markers, so it
    // reads back as written.
    EXPECT_EQ(PlainCaption(item("miCloseTab")->text()), QStringLiteral("Close a&b.html"));
    // Saving keeps the caption as it stands.
    window->SynEditor->SetSelText("y");
    window->RunCommand(Cmd::Save);
    EXPECT_EQ(strip->child(0)->text(QAccessible::Name), QStringLiteral("a&b.html"));
}

TEST_F(MainWindowTest, TheTabPopupClosesTheTabThatWasRightClicked)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    window->RunCommand(Cmd::NewBlank);
    QTabBar *tabs = window->Documents()->TabBar();
    // Tab 0 is right-clicked while tab 1 is active; FMenuTabIndex keeps the clicked tab so Close
    // acts on it, not on the active one.
    emit tabs->customContextMenuRequested(tabs->tabRect(0).center());
    window->Bars()->Menu(QStringLiteral("pumFilesTab"))->close();
    EXPECT_EQ(window->FMenuTabIndex, 0);
    EXPECT_EQ(item("miCloseTab")->text(), QStringLiteral("&Close Untitled1.html"));
    item("miCloseTab")->trigger();
    ASSERT_EQ(window->Documents()->Count(), 1);
    // The tab left is the second page.
    EXPECT_EQ(GetDocumentRec(0)->FileName, QStringLiteral("Untitled2.html"));
}

TEST_F(MainWindowTest, ClosingAsksForEachModifiedTabFromTheLastAndCancelKeepsTheProgramRunning)
{
    openWindow();
    // Three modified pages, so closing asks for each of them.
    for (int i = 0; i < 3; ++i) {
        window->RunCommand(Cmd::NewBlank);
        window->SynEditor->SetText("page " + QByteArray::number(i));
    }
    // The third tab: No (closes unsaved); the second: Cancel.
    prompts.queueAnswer(PromptButton::No);
    prompts.queueAnswer(PromptButton::Cancel);
    // Prompts run from the last tab: No closes the third unsaved, Cancel on the second stops the
    // close, leaving two tabs. The position section is written even on a cancelled close, but the
    // bar layout is not.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->Documents()->Count(), 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(home.read(QStringLiteral("brisk.ini")).contains("[Position]"));
    EXPECT_FALSE(home.exists(QStringLiteral("toolbar.dat")));

    // The second close answers No for both remaining pages.
    prompts.queueAnswer(PromptButton::No);
    prompts.queueAnswer(PromptButton::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->Documents()->Count(), 0);
    // Four prompts in all, two for each close.
    EXPECT_EQ(prompts.prompts().size(), 4);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Confirm"));
    // The bar layout and the start-up preferences are written once the close is accepted.
    EXPECT_TRUE(home.exists(QStringLiteral("toolbar.dat")));
    EXPECT_TRUE(home.read(QStringLiteral("brisk.ini")).contains("StartDocMode="));
}

TEST_F(MainWindowTest, TheSavedBarLayoutComesBackAtTheNextStart)
{
    openWindow();
    QToolBar *format = window->findChild<QToolBar *>(QStringLiteral("tbFormat"));
    ASSERT_NE(format, nullptr);
    format->hide();
    ASSERT_TRUE(window->close());
    // Destroying the window makes the next openWindow build a new one, which reads toolbar.dat at
    // start.
    window.reset();
    ASSERT_TRUE(home.exists(QStringLiteral("toolbar.dat")));
    openWindow();
    EXPECT_FALSE(window->findChild<QToolBar *>(QStringLiteral("tbFormat"))->isVisible());
    EXPECT_TRUE(window->findChild<QToolBar *>(QStringLiteral("tbMain"))->isVisible());
}

TEST_F(MainWindowTest, TemplatesOpenAsTemplatesAndSaveAsTemplateKeepsTheDocument)
{
    openWindow();
    const QString templateFile = home.write(QStringLiteral("templates/plain.html"), "<p>template</p>\r\n");
    QList<FileDialogRequest> requests;
    QString answer = templateFile;
    // The handler stands in for every file dialog; it records the request and returns answer by
    // reference, so changing answer sets what the next dialog returns.
    SetFileDialogHandler([&](const FileDialogRequest &request) {
        requests.append(request);
        return QStringList{answer};
    });
    window->RunCommand(Cmd::NewFromTemplate);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::Open);
    EXPECT_EQ(requests[0].folder, Globals().ProgramFolder + QStringLiteral("Templates/"));
    // The filter is given as description and pattern separated by "|".
    EXPECT_EQ(requests[0].filter, QStringLiteral("All Files (*.*)|*.*"));
    ASSERT_NE(GetDocumentRec(-1), nullptr);
    // A page opened from a template is marked as a template document.
    EXPECT_EQ(GetDocumentRec(-1)->DocKind, int(dkTemplate));

    window->RunCommand(Cmd::NewBlank);
    window->SynEditor->SetText("<p>mine</p>");
    answer = home.path(QStringLiteral("templates/mine.html"));
    // Save as Template writes the text to the chosen file, but the open document keeps its
    // untitled name.
    window->RunCommand(Cmd::SaveAsTemplate);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].kind, FileDialogRequest::Save);
    EXPECT_EQ(home.read(QStringLiteral("templates/mine.html")), QByteArray("<p>mine</p>"));
    EXPECT_EQ(GetDocumentRec(-1)->FileName, QStringLiteral("Untitled1.html"));
    EXPECT_TRUE(GetDocumentRec(-1)->Untitled);
}

TEST_F(MainWindowTest, ARecentFileWithAnAmpersandInItsNameOpensThatFile)
{
    openWindow();
    const QString page = home.write(QStringLiteral("a&b.html"), "<p>x</p>");
    RecentFiles::AddRecentFile(page);
    QMenu *recent = window->Bars()->Menu(QStringLiteral("miRecentFiles"));
    const QList<QAction *> entries = openSubmenu(recent);
    ASSERT_FALSE(entries.isEmpty());
    // The menu text doubles the "&" so it is shown as it stands, yet triggering must open the path
    // with a single "&".
    EXPECT_EQ(entries[0]->text(), QString(page).replace(QStringLiteral("&"), QStringLiteral("&&")));
    entries[0]->trigger();
    ASSERT_NE(GetDocumentRec(-1), nullptr);
    EXPECT_EQ(GetDocumentRec(-1)->FileName, page);
    window->RunCommand(Cmd::Exit); // Exit: nothing is modified, so the window closes at once
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(MainWindowTest, FirstActivationOpensTheCommandLineFilesOrTheStartDocument)
{
    const QString page = home.write(QStringLiteral("start.html"), "<p>start</p>");
    // The second argument does not exist, so only the first opens and the missing one is reported.
    openWindow({page, home.path(QStringLiteral("missing.html"))});
    ASSERT_EQ(window->Documents()->Count(), 1);
    EXPECT_EQ(GetDocumentRec(-1)->FileName, page);
    // The missing one is named, as a running program names one handed over.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The following file could not be found:\n\n")
                                           + home.path(QStringLiteral("missing.html"))});
    ASSERT_TRUE(window->close());
    window.reset();

    // Without arguments, StartDocMode 1 runs New Blank Page; [Position] State 1 maximises.
    home.write(QStringLiteral("brisk.ini"), "[General]\r\nStartDocMode=1\r\n[Position]\r\nState=1\r\n");
    openWindow();
    ASSERT_EQ(window->Documents()->Count(), 1);
    EXPECT_EQ(GetDocumentRec(-1)->FileName, QStringLiteral("Untitled1.html"));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowTest, LiveSpellingMarksTheMisspeltWordsOfADocumentOpenedAtStart)
{
    // The dictionary is loaded when the first word is checked, after the window is shown: the
    // document the command line opens must still get its marks.
    const QString page = home.write(QStringLiteral("start.html"), "<p class=\"hoose\">The hoose is red.</p>\n");
    home.write(QStringLiteral("brisk.ini"), "[Spelling]\r\nAutoSpellCheck=1\r\n");
    openWindow({page});
    ASSERT_EQ(window->Documents()->Count(), 1);
    QsciScintilla *editor = window->SynEditor->Editor();
    const QString text = editor->text();
    // SCI_INDICATORALLONFOR returns a bitmask of the indicators at a position, so any nonzero
    // value means the character is marked.
    const auto marked = [&](int position) {
        return editor->SendScintilla(QsciScintillaBase::SCI_INDICATORALLONFOR, static_cast<unsigned long>(position))
               != 0;
    };
    // Searching for "hoose is" finds the word in the text, not the attribute value that comes
    // earlier.
    const int misspelt = int(text.indexOf(QStringLiteral("hoose is")));
    // The dictionary loads on demand, so the marks may take time to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return marked(misspelt); }, 15000));
    // Correct words, the attribute name and the misspelt attribute value stay unmarked, so markup
    // is not checked.
    for (const char *word : {"The", "is", "red", "class", "hoose\""})
        EXPECT_FALSE(marked(int(text.indexOf(QLatin1String(word))))) << word;
}

// Closes every Tip of the Day that opens while it lives, after unticking "Show at Startup" as told.
class TipAnswer
{
public:
    // Polls every 5 ms because the tip runs modally and blocks the code that opened it.
    explicit TipAnswer(bool keepShowing)
    {
        // The timer is a member, so it is destroyed with the object and its callback never runs on
        // a dead this.
        QObject::connect(&m_poll, &QTimer::timeout, [this, keepShowing] {
            if (auto *tip = dynamic_cast<TfrmTipOfTheDay *>(QApplication::activeModalWidget())) {
                ++shown;
                tip->chkShowStartup->setChecked(keepShowing);
                tip->btnClose->click();
            }
        });
        m_poll.start(5);
    }
    int shown = 0;

private:
    QTimer m_poll;
};

TEST_F(MainWindowTest, TheTipOfTheDayShowsAtStartUntilItsBoxIsUnticked)
{
    tipAtStart = true;
    {
        // A fresh user folder: the tip shows once the window is up.
        TipAnswer answer(true);
        openWindow();
        // Exactly one tip at start.
        EXPECT_EQ(answer.shown, 1);
        EXPECT_TRUE(Settings->ShowTipOfTheDay);
        ASSERT_TRUE(window->close());
        window.reset();
    }
    {
        // Unticking the box turns the setting off, and the next start must respect it.
        TipAnswer answer(false);
        openWindow();
        EXPECT_EQ(answer.shown, 1);
        EXPECT_FALSE(Settings->ShowTipOfTheDay);
        ASSERT_TRUE(window->close());
        window.reset();
    }
    TipAnswer answer(true);
    openWindow();
    // Lets pending events run, so a tip queued for start-up would have shown by now.
    QTest::qWait(0);
    EXPECT_EQ(answer.shown, 0);
    // Help > Tip of the Day still shows it.
    item("miTipOfTheDay")->trigger();
    // The menu shows the tip whatever the start setting.
    EXPECT_EQ(answer.shown, 1);
}

// Help > Tip of the Day... shows the setting as it stands in its "Show Tip of the Day at Startup"
// box, and Close leaves it so: the user who turned the tips off does not get them back unasked.
TEST_F(MainWindowTest, TheTipOfTheDayFromTheHelpMenuShowsAndKeepsTheStartSetting)
{
    // Both setting values are checked, each on a freshly opened window.
    for (const bool showAtStart : {false, true}) {
        SCOPED_TRACE(showAtStart ? "shown at start" : "turned off");
        openWindow();
        Settings->ShowTipOfTheDay = showAtStart;
        std::optional<bool> ticked;
        // Registered before the click, since the dialog blocks until it is answered.
        WhenModal<TfrmTipOfTheDay>([&](TfrmTipOfTheDay &tip) {
            ticked = tip.chkShowStartup->isChecked();
            tip.btnClose->click();
        });
        clickMenuPath({"mnuHelp", "miTipOfTheDay"});
        // The optional tells "no tip showed" apart from an unticked box.
        ASSERT_TRUE(ticked.has_value()) << "no tip showed";
        EXPECT_EQ(*ticked, showAtStart);
        EXPECT_EQ(Settings->ShowTipOfTheDay, showAtStart);
        ASSERT_TRUE(window->close());
        window.reset();
    }
}

// The New item is hidden from the menus; its shortcut opens the dialog all the same.
TEST_F(MainWindowTest, CtrlNOpensTheNewDialogThoughItsItemIsHidden)
{
    openWindow();
    ASSERT_FALSE(item("miNew")->isVisible());
    int opened = 0;
    QTimer poll;
    // The dialog blocks the key press that opened it, so the timer finds it and rejects it.
    QObject::connect(&poll, &QTimer::timeout, [&opened] {
        if (auto *dialog = dynamic_cast<TfrmNewDocument *>(QApplication::activeModalWidget())) {
            ++opened;
            dialog->reject();
        }
    });
    poll.start(5);
    // The offscreen platform has no window manager to make the window active again after a dialog.
    const auto ctrlN = [this](QWidget *target) {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    };
    // With no document open, the key goes to the window itself.
    ctrlN(window.get());
    EXPECT_EQ(opened, 1) << "no document open";

    window->RunCommand(Cmd::NewBlank);
    window->SynEditor->setFocus();
    // The shortcut must still open the dialog when focus sits in the source editor widget.
    ctrlN(window->SynEditor->Editor());
    EXPECT_EQ(opened, 2) << "in the source editor";
}

TEST_F(MainWindowTest, TheDebugPageExistsOnlyWithDebugDat)
{
    openWindow();
    // Without debug.dat the page neither exists nor shows a tab.
    EXPECT_FALSE(window->ExtrasPanel().HasDebugPage());
    EXPECT_FALSE(window->ExtrasPanel().pcExtras->isTabVisible(TExtrasPanel::DebugPage));
    window.reset();

    // debug.dat is looked for in the program folder; its content does not matter, so an empty file
    // is enough.
    Globals().ProgramFolder = home.makeDir(QStringLiteral("program")) + QLatin1Char('/');
    home.write(QStringLiteral("program/debug.dat"), "");
    openWindow();
    EXPECT_TRUE(window->ExtrasPanel().HasDebugPage());
    // Logged text appears in the debug memo as given.
    window->AddDebugLog(QStringLiteral("DocumentNew: "));
    EXPECT_EQ(window->ExtrasPanel().memoDebug->toPlainText(), QStringLiteral("DocumentNew: "));
}

TEST_F(MainWindowTest, SaveSelectedTextAsSnippetWritesTheSelection)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    window->SynEditor->SetText("before <b>chosen</b> after");
    // Nothing is selected yet, so the command is off.
    EXPECT_FALSE(enabled("miSaveSnippet"));
    // Positions count from 1: "before " takes seven, so position 8 is the "<" and 13 characters
    // cover "<b>chosen</b>".
    window->SynEditor->SetSelStart(8);
    window->SynEditor->SetSelLength(13);
    // States are refreshed explicitly after the selection is changed through the editor calls,
    // before they are checked.
    window->UpdateCommandStates();
    EXPECT_TRUE(enabled("miSaveSnippet"));
    WhenModal<TfrmSaveSnippet>([](TfrmSaveSnippet &dialog) {
        dialog.txtFileName->setText(QStringLiteral("bold"));
        dialog.okButton()->click();
    });
    window->RunCommand(Cmd::SaveSnippet);
    // The snippet is written under snippets with the name typed in the dialog and an .snp
    // extension, holding exactly the selected text.
    EXPECT_EQ(home.read(QStringLiteral("snippets/bold.snp")), QByteArray("<b>chosen</b>"));
}
