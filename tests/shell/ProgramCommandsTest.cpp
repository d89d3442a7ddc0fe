// The commands of the running window: every command of the table is either registered or says
// that it is not available yet with its item disabled, and the built dialogs open from their
// commands.
#include "MainWindowFixture.h"

#include "support/DialogRunner.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandTable.h"
#include "documents/Documents.h"
#include "markup/link/EMailForm.h"
#include "markup/link/InsertTargetForm.h"
#include "markup/link/LinkForm.h"
#include "publishing/profiles/ServerConfigForm.h"
#include "shell/findreplace/FindExForm.h"
#include "shell/help/AboutForm.h"
#include "shell/help/ContactForm.h"
#include "shell/help/TipOfTheDayForm.h"
#include "shell/preferences/PreferencesForm.h"
#include "shell/printing/PrevForm.h"

#include <QAction>

namespace {

// Fixed items that a click can run: not submenus, not numbers without any action, not markers
// outside the families.
bool isRunnableItem(const CommandTable::CommandInfo &command)
{
    using namespace CommandTable;
    return command.isFixedItem() && command.number != 0 && !command.has(Submenu) && !command.has(NoAction)
           && FamilyOf(command.number) != Family::None;
}

// Closes the next modal dialog of that type without a change once it shows, noting its name.
template <class Dialog>
void closeWhenShown(QStringList &shown, const char *name)
{
    WhenModal<Dialog>([&shown, name](Dialog &dialog) {
        shown << QLatin1String(name);
        dialog.reject();
    });
}

} // namespace

TEST_F(MainWindowTest, EveryCommandOfTheTableIsRegisteredOrSaysItIsNotAvailableYetAndIsDisabled)
{
    openWindow();
    // A document in the code view, so that the table's rules enable all that a document allows.
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(HasOpenDocuments());
    window->UpdateCommandStates();
    int registered = 0;
    int notAvailable = 0;
    for (const CommandTable::CommandInfo &command : CommandTable::Commands()) {
        if (!isRunnableItem(command))
            continue;
        if (window->Commands().IsRegistered(command.number)) {
            ++registered;
            continue;
        }
        ++notAvailable;
        const QAction *action = item(command.name);
        ASSERT_NE(action, nullptr) << command.name;
        EXPECT_FALSE(action->isEnabled()) << command.name;
        prompts.clear();
        window->DispatchCommand(command.number, QString::fromLatin1(command.caption), QString());
        ASSERT_EQ(prompts.texts().size(), 1) << command.name;
        EXPECT_TRUE(prompts.texts().first().endsWith(QStringLiteral("\" is not available yet."))) << command.name;
    }
    // Every tool of the table has landed; the loop above keeps the rule for one that is added
    // to the table before its tool.
    EXPECT_GT(registered, 30);
    EXPECT_EQ(notAvailable, 0);
}

TEST_F(MainWindowTest, TheBuiltDialogsOpenFromTheirCommands)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(HasOpenDocuments());
    window->UpdateCommandStates();
    // Each command's dialog comes up modally and is closed without a change.
    struct Case {
        int number;
        const char *item;
        void (*expectDialog)(QStringList &shown);
    };
    const Case cases[] = {
        {Cmd::Link, "miLink", [](QStringList &shown) { closeWhenShown<TfrmLink>(shown, "link"); }},
        {Cmd::EmailLink, "miEmailLink", [](QStringList &shown) { closeWhenShown<TfrmEmail>(shown, "e-mail"); }},
        {Cmd::Target, "miTarget", [](QStringList &shown) { closeWhenShown<TfrmInsertTarget>(shown, "target"); }},
        {Cmd::EditServers, "miEditServers",
         [](QStringList &shown) { closeWhenShown<TfrmSeverConfig>(shown, "servers"); }},
        {Cmd::About, "miAbout", [](QStringList &shown) { closeWhenShown<TfrmAbout>(shown, "about"); }},
        {Cmd::TipOfTheDay, "miTipOfTheDay", [](QStringList &shown) { closeWhenShown<TfrmTipOfTheDay>(shown, "tips"); }},
        {Cmd::Preferences, "miPreferences",
         [](QStringList &shown) { closeWhenShown<TfrmPreferences>(shown, "preferences"); }},
        {Cmd::PrintPreview, "miPrintPreview",
         [](QStringList &shown) { closeWhenShown<TPreviewForm>(shown, "preview"); }},
        {Cmd::Find, "miFind", [](QStringList &shown) { closeWhenShown<TfrmFindEx>(shown, "extended find"); }},
    };
    QStringList shown;
    for (const Case &c : cases) {
        EXPECT_TRUE(enabled(c.item)) << c.item;
        c.expectDialog(shown);
        window->RunCommand(c.number);
    }
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("link"), QStringLiteral("e-mail"), QStringLiteral("target"),
                           QStringLiteral("servers"), QStringLiteral("about"), QStringLiteral("tips"),
                           QStringLiteral("preferences"), QStringLiteral("preview"), QStringLiteral("extended find")}));
    // Contact Us has no click handler on its item; its command opens the box when it runs.
    closeWhenShown<TfrmContact>(shown, "contact");
    window->DispatchCommand(Cmd::ContactUs, QString(), QString());
    EXPECT_EQ(shown.last(), QStringLiteral("contact"));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(MainWindowTest, AServerFolderEntryUploadsTheActiveDocumentOnlyOnceItHasAName)
{
    openWindow();
    const auto upload = [this] {
        window->DispatchCommand(Cmd::ServerFolderEntry, QStringLiteral("/www"), QStringLiteral("Home|/www"));
    };
    upload();
    window->RunCommand(Cmd::NewBlank);
    upload();
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("This action uploads the current document in the Editor.\n\n"
                                                           "Please open a file before trying to upload."),
                                            QStringLiteral("Please save the file before trying to upload.")}));
}
