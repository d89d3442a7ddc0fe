/*
 * Binds the Tools menu's command numbers to their actions in one pass over the registry. Each
 * lambda captures the window's ToolsHost and WorkspaceHost by reference, so both must outlive the
 * registered commands. Browser tests, user applications and launchers are handed to their own
 * modules, with the host's window as parent for any dialog. Bar layouts go through the host as
 * files named after the layout plus ".tb". Spelling and the thesaurus work on the visual editor
 * while its page is shown, else on the code editor, and the web-page commands are registered last
 * by their own module.
 */
#include "shell/tools/ToolsCommands.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "documents/WorkspaceHost.h"
#include "documents/dialogs/ToolbarCustomizeForm.h"
#include "documents/editor/SynMemo.h"
#include "shell/tools/BarCustomizeForm.h"
#include "shell/tools/BrowserTest.h"
#include "shell/tools/ToolsHost.h"
#include "shell/tools/UserPrograms.h"
#include "shell/tools/WebLinks.h"
#include "visual/Thesaurus.h"
#include "visual/VisualSpelling.h"

#include <memory>

namespace {

// The name last given to a saved bar layout in this run of the program.
QString lastToolbarName;

// The dialog is offered the name given last; on Cancel neither the remembered name nor any file
// changes, and a name "Main" is saved as "Main.tb".
void saveToolbarLayoutAs(ToolsHost &tools)
{
    QString name = lastToolbarName;
    if (!ExecuteSaveToolbarAs(name))
        return;
    lastToolbarName = name;
    tools.SaveToolbarLayout(name + QStringLiteral(".tb"));
}

// The visual editor is checked only while its page is shown, and then with the code editor's
// speller.
void checkSpelling(ToolsHost &tools)
{
    if (TVisualEditor *visual = tools.ShownVisualEditor())
        CheckVisualSpelling(*visual, tools.CodeEditor().Speller(), tools.ToolsParent());
    else
        tools.CodeEditor().CheckSpelling();
}

void showThesaurus(ToolsHost &tools)
{
    // The word lists are read once, when first needed.
    static std::unique_ptr<Thesaurus> thesaurus;
    // Being static, the one Thesaurus lives until the program ends and serves both editors.
    if (!thesaurus)
        thesaurus = std::make_unique<Thesaurus>();
    if (TVisualEditor *visual = tools.ShownVisualEditor())
        ShowThesaurus(*visual, *thesaurus, tools.ToolsParent());
    else
        ShowThesaurus(tools.CodeEditor(), *thesaurus, tools.ToolsParent());
}

} // namespace

void RegisterToolsCommands(CommandRegistry &registry, const CommandServices &services)
{
    ToolsHost &tools = services.tools;
    WorkspaceHost &workspace = services.workspace;
    // Wraps an action into a command with an empty second member; every command below is built
    // this way.
    const auto run = [](auto action) { return RegisteredCommand{action, {}}; };

    registry.Register(Cmd::TestFavorite,
                      run([&tools](const CommandCall &) { TestInBrowser(false, tools.ToolsParent()); }));
    registry.Register(Cmd::TestDefault,
                      run([&tools](const CommandCall &) { TestInBrowser(true, tools.ToolsParent()); }));
    // Slot 1 takes Cmd::Browser1 and slot 3, for example, takes Cmd::Browser1 + 2.
    for (int slot = 1; slot <= 4; ++slot)
        registry.Register(Cmd::Browser1 + slot - 1, run([&tools, slot](const CommandCall &) {
                              TestInAdditionalBrowser(slot, tools.ToolsParent());
                          }));
    // The lambdas are all alike: the running call's own number and description tell which slot and
    // which stored path to use.
    for (int number = Cmd::ApplicationEntryFirst; number <= Cmd::ApplicationEntryLast; ++number)
        registry.Register(number, run([&tools](const CommandCall &call) {
                              RunUserApplication(call.number, call.description, tools.ToolsParent());
                          }));
    // Every launcher number but AreaWrightLauncher gets the launcher action; that one is left out
    // here.
    for (int number = Cmd::LauncherFirst; number <= Cmd::LauncherLast; ++number)
        if (number != Cmd::AreaWrightLauncher)
            registry.Register(
                number, run([&tools](const CommandCall &call) { RunLauncherEntry(call.number, tools.ToolsParent()); }));

    // The dialog's result is dropped, because the dialog itself shows or hides the bars on OK.
    registry.Register(Cmd::Customize, run([&tools](const CommandCall &) { ExecuteBarCustomize(tools.ToolBars()); }));
    registry.Register(Cmd::SaveToolbarAs, run([&tools](const CommandCall &) { saveToolbarLayoutAs(tools); }));
    registry.Register(Cmd::ToolbarDefault, run([&tools](const CommandCall &) { tools.ResetToolbars(); }));
    // The entry's description is the layout's name as it stands (its caption doubles any "&").
    registry.Register(Cmd::ToolbarEntry, run([&tools](const CommandCall &call) {
                          tools.LoadToolbarLayout(call.description + QStringLiteral(".tb"), false);
                      }));

    registry.Register(Cmd::CheckSpelling, run([&tools](const CommandCall &) { checkSpelling(tools); }));
    // Live spelling follows the check state the workspace reports when the command runs.
    registry.Register(Cmd::AutoSpellCheck, run([&tools, &workspace](const CommandCall &) {
                          tools.CodeEditor().SetLiveSpell(workspace.AutoSpellCheckChecked());
                      }));
    registry.Register(Cmd::Thesaurus, run([&tools](const CommandCall &) { showThesaurus(tools); }));

    RegisterWebLinkCommands(registry, tools.ToolsParent());
}
