// The file commands.
#include "shell/FileCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "common/GeneralUtils.h"
#include "documents/DocumentFileDialogs.h"
#include "documents/DocumentHandOvers.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "documents/dialogs/SaveSnippetForm.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "publishing/profiles/ServerConfigForm.h"

namespace {

// The file dialog in the templates folder; the chosen file, or empty when cancelled.
QString chooseTemplateFile(FileDialogRequest::Kind kind, const QString &filter, QWidget *parent)
{
    // The start folder is the program folder with "Templates/" appended directly, with no
    // separator added in between.
    FileDialogRequest request;
    request.kind = kind;
    request.folder = Globals().ProgramFolder + QStringLiteral("Templates/");
    request.filter = filter;
    request.parent = parent;
    const QStringList chosen = RunFileDialog(request);
    // Only the first chosen file counts. An empty list, as after a cancel, gives an empty name,
    // which both callers treat as "do nothing".
    return chosen.isEmpty() ? QString() : chosen.first();
}

void SaveAsTemplate(QWidget *parent)
{
    const QString fileName = chooseTemplateFile(
        FileDialogRequest::Save, QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html)|*.htm;*.html"), parent);
    // A cancelled dialog writes nothing.
    if (fileName.isEmpty())
        return;
    // The document keeps its own name and state.
    QString error;
    // The whole text of the active document goes to the chosen file. On failure, the error text
    // that WriteFileText filled in is shown and nothing else changes.
    if (!GeneralUtils::WriteFileText(DocumentGetText(), fileName, &error))
        ShowMessage(error);
}

void SaveSelectionAsSnippet(WorkspaceHost &workspace)
{
    QString fileName;
    // The snippet list is reloaded only when the save dialog reports success, so a cancelled save
    // leaves the list as it was. The file name filled in here is not used afterwards.
    if (ExecuteSaveSnippet(GetSelectedText(), fileName))
        workspace.ReloadSnippets();
}

} // namespace

void NewFromTemplate(QWidget *parent)
{
    const QString fileName = chooseTemplateFile(FileDialogRequest::Open, QStringLiteral("All Files (*.*)|*.*"), parent);
    // An empty name from a cancelled dialog opens nothing.
    if (!fileName.isEmpty())
        DocumentOpen(fileName, dkTemplate);
}

// Create Site Map opens the generator through the document hand-overs, as a profile file does.
// New..., Quick Start, printing and Open From Web register with their own features.
void RegisterFileCommands(CommandRegistry &registry, const CommandServices &services)
{
    WorkspaceHost &workspace = services.workspace;
    CommandHost &commands = services.commands;
    WindowCommandHost &window = services.window;
    // Every file command first gives the focus back to the active editor.
    const auto command = [&commands](auto action) {
        // The action is captured by value, so each temporary lambda passed below lives on inside
        // the registered command after registration returns.
        return RegisteredCommand{[&commands, action](const CommandCall &call) {
            commands.FocusEditor();
            action(call);
        }};
    };

    registry.Register(Cmd::Exit, command([&window](const CommandCall &) { window.CloseWindow(); }));
    registry.Register(Cmd::Close, command([](const CommandCall &) { DocumentClose(-1); }));
    registry.Register(Cmd::Open, command([](const CommandCall &) { DocumentBrowseToOpen(); }));
    // Save and Save Again share one handler.
    registry.Register({Cmd::Save, Cmd::SaveAgain}, command([](const CommandCall &) { DocumentSave(-1); }));
    registry.Register(Cmd::SaveAs, command([](const CommandCall &) { DocumentSaveAs(-1); }));
    registry.Register(Cmd::SaveAll, command([](const CommandCall &) { DocumentSaveAll(); }));
    // A recent file: its caption is its full name, with "&" doubled for the menu.
    registry.Register(Cmd::RecentFileEntry, command([](const CommandCall &call) {
                          // The caption is copied before the replace, so the call's own caption
                          // stays unchanged. For example, the caption "a && b.htm" opens "a &
                          // b.htm".
                          DocumentOpen(QString(call.caption).replace(QStringLiteral("&&"), QStringLiteral("&")),
                                       dkNormal);
                      }));
    registry.Register(Cmd::CloseAll, command([](const CommandCall &) { DocumentCloseAll(); }));
    registry.Register(Cmd::CreateSiteMap, command([](const CommandCall &) { CreateSiteMap(QString()); }));
    registry.Register(Cmd::NewBlank, command([](const CommandCall &) { DocumentNewBlankPage(); }));
    registry.Register(Cmd::SaveSnippet,
                      command([&workspace](const CommandCall &) { SaveSelectionAsSnippet(workspace); }));
    registry.Register(Cmd::EditServers, command([](const CommandCall &) { ShowServerConfiguration(); }));
    // The template dialogs use the workspace's window as their parent.
    registry.Register(Cmd::NewFromTemplate,
                      command([&workspace](const CommandCall &) { NewFromTemplate(workspace.Window()); }));
    registry.Register(Cmd::SaveAsTemplate,
                      command([&workspace](const CommandCall &) { SaveAsTemplate(workspace.Window()); }));
    // This closes the tab under the last right-click on the tab strip, which need not be the
    // active tab.
    registry.Register(Cmd::CloseTab, command([&window](const CommandCall &) { DocumentClose(window.MenuTabIndex()); }));
}
