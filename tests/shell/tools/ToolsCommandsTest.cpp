// The Tools menu's programs and pages: browsers and the user's applications start as programs
// with an argument list (a file name is one argument, whatever it holds), missing programs are
// asked for and remembered, and web and help pages open in the user's browser.
#include "../MainWindowFixture.h"

#include "support/DialogRunner.h"
#include "support/FullDisk.h"

#include "commands/CommandNumbers.h"
#include "common/IniUnit.h"
#include "documents/DocumentRec.h"
#include "documents/Documents.h"
#include "documents/dialogs/AskAboutAppForm.h"
#include "documents/dialogs/ToolbarCustomizeForm.h"
#include "documents/editor/SynMemo.h"
#include "shell/help/HelpCommands.h"
#include "shell/tools/BarCustomizeForm.h"
#include "shell/tools/UserPrograms.h"
#include "shell/tools/WebLinks.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace {

// Writes its argument count and each argument on a line of args.txt beside itself.
const QByteArray recordingProgram = "#!/bin/sh\n"
                                    "out=\"$(dirname \"$0\")/args.txt\"\n"
                                    "printf '%s\\n' \"$#\" > \"$out.part\"\n"
                                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                                    "mv \"$out.part\" \"$out\"\n";

} // namespace

class ToolsCommandsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The recording script sits in bin/, so its args.txt record lands there too. The owner
        // execute bit is added because without it the script cannot be started as a program. The
        // readme.txt case later relies on a file that lacks this bit.
        program = tools.write(QStringLiteral("bin/browser.sh"), recordingProgram);
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    }

    // The arguments the program was started with, once it has run.
    QStringList startedWith()
    {
        // The script writes args.txt.part and only then renames it, so once args.txt exists it is
        // complete. Line one is the argument count. For one argument x the file holds "1\nx\n",
        // which splits to ["1","x",""] before the trailing empty entry is dropped. Removing the
        // record lets a second launch in the same test be waited for afresh. After 10 seconds the
        // "(not started)" entry fails any size or equality check.
        const QString record = tools.path(QStringLiteral("bin/args.txt"));
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000))
            return {QStringLiteral("(not started)")};
        QFile file(record);
        file.open(QIODevice::ReadOnly);
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        QFile::remove(record);
        return lines;
    }

    // Answers the next open dialog with the program, noting its title.
    void chooseProgramInDialog()
    {
        // Every file dialog in the test gets the same answer. The recorded titles show which
        // dialog asked and how many times.
        SetFileDialogHandler([this](const FileDialogRequest &request) {
            dialogTitles << request.title;
            return QStringList{program};
        });
    }

    TempTree tools;
    QString program;
    QStringList dialogTitles;
};

// The same favorite browser setting is used for both files. Expecting exactly "1" followed by the
// full path shows that the path reached the program unsplit and unaltered.
TEST_F(ToolsCommandsTest, TheFavoriteBrowserGetsTheFileAsItsOneArgumentWhateverItsNameHolds)
{
    const QString plain = tools.write(QStringLiteral("site/page.html"), "<p>plain</p>");
    // The name holds a quote, double quotes, command substitution, backticks and a semicolon,
    // which a shell would split or run.
    const QString odd = tools.write(QStringLiteral("site/it's \"odd\" $(touch pwned) `touch pwned` ; a.html"),
                                    "<p>odd</p>");
    openWindow();
    Settings->BrowserExe[0] = program;
    for (const QString &file : {plain, odd}) {
        ASSERT_TRUE(DocumentOpen(file));
        window->RunCommand(Cmd::TestFavorite);
        EXPECT_EQ(startedWith(), (QStringList{QStringLiteral("1"), file}));
    }
    // The checks cover each place a shell-run touch could create the file: the page's folder, the
    // script's folder, and the current directory.
    EXPECT_FALSE(tools.exists(QStringLiteral("site/pwned")));
    EXPECT_FALSE(tools.exists(QStringLiteral("bin/pwned")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
}

// An unsaved new document has no file of its own, so the browser must receive the document
// record's TempFileName. That file has to hold the typed text.
TEST_F(ToolsCommandsTest, AnUntitledDocumentGoesToTheBrowserAsItsHiddenCopyAndAMissingBrowserIsAskedForOnce)
{
    openWindow();
    Settings->BrowserExe[0] = tools.path(QStringLiteral("bin/gone"));
    chooseProgramInDialog();
    window->RunCommand(Cmd::NewBlank);
    window->SynEditor->SetText("<p>typed, never saved</p>");
    window->RunCommand(Cmd::TestFavorite);
    const QStringList arguments = startedWith();
    // Two lines mean a count plus exactly one argument.
    ASSERT_EQ(arguments.size(), 2);
    const TDocumentRec *record = GetDocumentRec(-1);
    EXPECT_EQ(arguments[1], record->TempFileName);
    QFile copy(arguments[1]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().contains("typed, never saved"));
    // The chosen browser is remembered: the second test asks nothing.
    EXPECT_EQ(Settings->BrowserExe[0], program);
    // This second test run must start the remembered program without any further file dialog.
    window->RunCommand(Cmd::TestFavorite);
    EXPECT_EQ(startedWith().size(), 2);
    // A single title across both runs proves the missing browser was asked for once, using the
    // favorite-browser wording.
    EXPECT_EQ(dialogTitles, (QStringList{QStringLiteral("Select Your Favorite Browser")}));
}

TEST_F(ToolsCommandsTest, AnAdditionalBrowserWithNoProgramAsksForOneAndAFileThatIsNoProgramIsRefused)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    chooseProgramInDialog();
    // BrowserExe[3] is empty in this fixture, so Browser3 must ask with the additional-browser
    // title and then store the answer at index 3.
    window->RunCommand(Cmd::Browser3);
    EXPECT_EQ(startedWith().size(), 2);
    EXPECT_EQ(Settings->BrowserExe[3], program);
    EXPECT_EQ(dialogTitles, (QStringList{QStringLiteral("Select a Browser")}));

    // A chosen file that cannot be run as a program is not opened some other way.
    Settings->BrowserExe[3] = tools.write(QStringLiteral("bin/readme.txt"), "echo hi");
    // Only the script had its execute bit added, so readme.txt cannot be run. The command must
    // report the operating system's access error instead of opening the file another way.
    window->RunCommand(Cmd::Browser3);
    EXPECT_EQ(prompts.texts(),
              (QStringList{QStringLiteral(
                  "Unable to execute file:\n\nThe operating system denied access to the specified file.")}));
}

TEST_F(ToolsCommandsTest, AUserApplicationWhoseProgramIsMissingIsAskedForStoredAndStartedWithoutArguments)
{
    openWindow();
    chooseProgramInDialog();
    // ApplicationEntryFirst + 2 is the third entry. Its settings key is application2, counting
    // from zero.
    window->DispatchCommand(Cmd::ApplicationEntryFirst + 2, QStringLiteral("Application 3 Unspecified"),
                            QStringLiteral("default"));
    // A count of "0" means the application was started with no arguments.
    EXPECT_EQ(startedWith(), (QStringList{QStringLiteral("0")}));
    EXPECT_EQ(dialogTitles, (QStringList{QStringLiteral("Select an Application...")}));
    const QString ini = Globals().IniPath;
    // The stored description is the chosen program's file name, browser.sh, not the full path.
    EXPECT_EQ(Ini_Unit::IniReadString(ini, QStringLiteral("AppDescription"), QStringLiteral("application2"), {}),
              QStringLiteral("browser.sh"));
    EXPECT_EQ(Ini_Unit::IniReadString(ini, QStringLiteral("Application"), QStringLiteral("application2"), {}), program);
    // The stored program runs directly the next time.
    window->DispatchCommand(Cmd::ApplicationEntryFirst + 2, QStringLiteral("browser.sh"), program);
    EXPECT_EQ(startedWith(), (QStringList{QStringLiteral("0")}));
    EXPECT_EQ(dialogTitles.size(), 1);
}

TEST_F(ToolsCommandsTest, AMissingLauncherProgramCanBeFoundAndIsRememberedForItsEntry)
{
    openWindow();
    const int entry = Cmd::LauncherFirst;
    // The entry's default install path is checked first. The ask dialog's wording must name the
    // program from that path.
    EXPECT_EQ(LauncherDefaultPath(entry),
              QStringLiteral("/opt/Velvor Software/Velvor FTP Commander/velvor-ftp-commander"));
    chooseProgramInDialog();
    QString asked;
    // The two prompt labels are joined with '|' so a single contains check covers both. Browse For
    // It leads to the file dialog answered by chooseProgramInDialog.
    WhenModal<TfrmAskAboutApp>([&asked](TfrmAskAboutApp &dialog) {
        asked = dialog.lblPrompt1->text() + QLatin1Char('|') + dialog.lblPrompt2->text();
        dialog.btnBrowseForIt->click();
    });
    window->RunCommand(entry);
    EXPECT_TRUE(asked.contains(QStringLiteral("Velvor FTP Commander"))) << asked.toStdString();
    EXPECT_EQ(startedWith(), (QStringList{QStringLiteral("0")}));
    // The chosen program is stored under WebsiteApps, keyed by the command number.
    EXPECT_EQ(Ini_Unit::IniReadString(Globals().IniPath, QStringLiteral("WebsiteApps"), QString::number(entry), {}),
              program);
}

TEST_F(ToolsCommandsTest, WebAndHelpPagesOpenInTheUsersBrowserAndTheShippedHelpPagesExist)
{
    openWindow();
    // opened collects the addresses these commands hand on, in order.
    OpenedUrls opened;
    const QList<int> numbers = {Cmd::MoreGraphics, Cmd::HTMLHelp, Cmd::Hosting, Cmd::CheckUpdates, Cmd::LiveHelp};
    for (int number : numbers)
        window->DispatchCommand(number, QString(), QString());
    QStringList expected;
    for (int number : numbers)
        expected << WebLinkAddress(number);
    // The order must match the commands' order, each address coming from WebLinkAddress.
    EXPECT_EQ(opened.urls, expected);
    for (const QString &url : opened.urls)
        EXPECT_TRUE(url.startsWith(QLatin1String("https://"))) << url.toStdString();

    opened.urls.clear();
    // Each local help page must exist as a file before its command runs. Its address must then
    // reach the same browser path.
    for (int number : {Cmd::WdgHtml, Cmd::HtmlFaq, Cmd::QuickGuide}) {
        const QString page = LocalHelpPagePath(number);
        EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
        window->DispatchCommand(number, QString(), QString());
    }
    EXPECT_EQ(opened.urls.size(), 3);
    EXPECT_TRUE(opened.urls.last().endsWith(QStringLiteral("/help/quick-guide.html")))
        << opened.urls.last().toStdString();
    EXPECT_TRUE(QFileInfo(Globals().HelpIndexPath).isFile());
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
}

// Save Current Configuration As, chosen from the Tools menu, refuses a name that would write ".tb"
// or name a path: it says why, stays open, and no layout file and no blank menu entry appear.
TEST_F(ToolsCommandsTest, ABarLayoutNameMustBeAPlainName)
{
    openWindow();
    // Each refused case pairs the typed name with the one message expected for it.
    const struct {
        const char *typed;
        const char *told;
    } refused[] = {
        {"", "Type a name for the Toolbar and Menu configuration."},
        {"   ", "Type a name for the Toolbar and Menu configuration."},
        {"*?<>", "Type a name for the Toolbar and Menu configuration."},
        {"bars/mine", "The name may not contain \\ or /."},
        {"..\\mine", "The name may not contain \\ or /."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.typed);
        // Clearing the prompts makes each case compare only its own message.
        prompts.clear();
        bool stayedOpen = false;
        // The modal handler is registered before the menu click because the dialog blocks.
        // stayedOpen is read right after OK, and reject then closes the dialog so the menu call
        // can return.
        WhenModal<TfrmToolbarCustomize>([&](TfrmToolbarCustomize &dialog) {
            dialog.txtName->setText(QString::fromUtf8(c.typed));
            dialog.okButton()->click();
            stayedOpen = dialog.isVisible();
            dialog.reject();
        });
        clickMenuPath({"mnuTools", "miToolbarsMenu", "miSaveToolbarAs"});
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.told)});
    }
    // Hidden files are included so that an empty name saved as ".tb" would also be caught.
    EXPECT_EQ(QDir(Globals().UserFolder).entryList({QStringLiteral("*.tb")}, QDir::Files | QDir::Hidden),
              QStringList());
    QMenu *layouts = window->Bars()->Menu(QStringLiteral("miToolbarsMenu"));
    // Emitting aboutToShow rebuilds the layout entries, so a blank entry left by a refused save
    // would show up here.
    emit layouts->aboutToShow();
    for (const QAction *entry : layouts->actions())
        EXPECT_TRUE(entry->isSeparator() || !entry->text().trimmed().isEmpty());
}

// On a full disk the layout of that name keeps its old bytes, and the user is told why, once.
TEST_F(ToolsCommandsTest, ABarLayoutThatCannotBeWrittenKeepsTheOldFileAndSaysWhy)
{
    openWindow();
    TempTree elsewhere;
    // The full-disk folder lives under its own TempTree, apart from the fixture's folders.
    FullDisk disk(elsewhere);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString layout = disk.folder() + QStringLiteral("No Format.tb");
    {
        QFile old(layout);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old layout");
    }
    ASSERT_TRUE(disk.fill());
    const QString home = Globals().UserFolder;
    // UserFolder is pointed at the full disk only around the trigger, then restored for the checks
    // and for later code.
    Globals().UserFolder = disk.folder();
    WhenModal<TfrmToolbarCustomize>([](TfrmToolbarCustomize &dialog) {
        dialog.txtName->setText(QStringLiteral("No Format"));
        dialog.okButton()->click();
    });
    item("miSaveToolbarAs")->trigger();
    Globals().UserFolder = home;

    // Exactly one prompt is expected, and it must carry the path and the system's no-space
    // message.
    ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join('\n').toStdString();
    const QString told = prompts.texts().first();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The toolbar layout could not be saved."))) << told.toStdString();
    EXPECT_TRUE(told.contains(layout)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("No space left on device"))) << told.toStdString();
    QFile kept(layout);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old layout");
}

TEST_F(ToolsCommandsTest, ABarLayoutSavedUnderANameComesBackAndDefaultRestoresTheFirstLayout)
{
    openWindow();
    QToolBar *format = window->findChild<QToolBar *>(QStringLiteral("tbFormat"));
    ASSERT_NE(format, nullptr);
    ASSERT_FALSE(format->isHidden());
    // Format starts shown. Hiding it before saving gives the "No Format" layout a state that
    // differs from the default.
    format->hide();
    WhenModal<TfrmToolbarCustomize>([](TfrmToolbarCustomize &dialog) {
        dialog.txtName->setText(QStringLiteral("No Format"));
        dialog.okButton()->click();
    });
    window->RunCommand(Cmd::SaveToolbarAs);
    ASSERT_TRUE(QFileInfo::exists(Globals().UserFolder + QStringLiteral("No Format.tb")));

    // Default must show Format again, and choosing the saved entry must hide it once more.
    window->RunCommand(Cmd::ToolbarDefault);
    EXPECT_FALSE(format->isHidden());
    window->DispatchCommand(Cmd::ToolbarEntry, QStringLiteral("No Format"), QStringLiteral("No Format"));
    EXPECT_TRUE(format->isHidden());
    // The name given last is offered again.
    QString offered;
    WhenModal<TfrmToolbarCustomize>([&offered](TfrmToolbarCustomize &dialog) {
        offered = dialog.txtName->text();
        dialog.reject();
    });
    window->RunCommand(Cmd::SaveToolbarAs);
    EXPECT_EQ(offered, QStringLiteral("No Format"));

    // Customize shows each toolbar with its state; OK applies the boxes as they are left.
    QStringList listed;
    // Each row's state is recorded before its box is changed. Only Format is left checked, so OK
    // should show Format and hide Main.
    WhenModal<TfrmBarCustomize>([&listed](TfrmBarCustomize &dialog) {
        for (int row = 0; row < dialog.lstToolbars->count(); ++row) {
            QListWidgetItem *entry = dialog.lstToolbars->item(row);
            listed << entry->text()
                          + (entry->checkState() == Qt::Checked ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
            entry->setCheckState(entry->text() == QLatin1String("Format") ? Qt::Checked : Qt::Unchecked);
        }
        dialog.okButton()->click();
    });
    window->RunCommand(Cmd::Customize);
    // Format is listed as hidden because the loaded "No Format" layout hid it.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Main shown"), QStringLiteral("Format hidden"),
                                   QStringLiteral("Visual Editor shown"), QStringLiteral("Preview shown")}));
    EXPECT_FALSE(format->isHidden());
    EXPECT_TRUE(window->findChild<QToolBar *>(QStringLiteral("tbMain"))->isHidden());
}

TEST_F(ToolsCommandsTest, SpellingTheThesaurusAndLiveSpellingRunFromTheMenuInTheCodeView)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    TSynMemo *editor = window->SynEditor;
    QStringList shown;
    // The handler must be registered again before each command, since it answers one modal dialog.
    const auto closeNextDialog = [&shown] {
        WhenModal<QDialog>([&shown](QDialog &dialog) {
            shown << dialog.windowTitle();
            dialog.reject();
        });
    };
    editor->SetText("<p>a speling mistake</p>");
    closeNextDialog();
    window->RunCommand(Cmd::CheckSpelling);
    editor->SetText("happy");
    // Placing the caret at 2 puts it inside "happy", giving the thesaurus a word under the caret.
    editor->SetSelStart(2);
    closeNextDialog();
    window->RunCommand(Cmd::Thesaurus);
    // Two titles mean both the spelling and thesaurus dialogs opened. On failure, any prompts
    // shown instead are printed.
    ASSERT_EQ(shown.size(), 2) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(shown[1], QStringLiteral("Thesaurus"));

    QAction *liveSpelling = item("miAutoSpellCheck");
    const bool wasOn = editor->LiveSpell();
    // The action's check state is set to match the editor first, so each trigger flips from a
    // known state.
    liveSpelling->setChecked(wasOn);
    liveSpelling->trigger();
    EXPECT_EQ(editor->LiveSpell(), !wasOn);
    liveSpelling->trigger();
    EXPECT_EQ(editor->LiveSpell(), wasOn);
}
