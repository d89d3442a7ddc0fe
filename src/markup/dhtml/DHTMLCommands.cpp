#include "markup/dhtml/DHTMLCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "markup/dhtml/DHTMLMenuForm.h"
#include "markup/dhtml/DHTMLWindowForm.h"

namespace {

// The menu's script goes in front of the selection, which stays as it is.
void insertMenu(CommandHost &host)
{
    if (!HasOpenDocuments())
        return;
    host.FocusEditor();
    QString code;
    if (ExecuteDHTMLMenuDesigner(code))
        InsertTagPair(code.toUtf8(), {}, {});
}

// The window designer runs beside the main window, closes with it and inserts nothing.
void showWindowDesigner()
{
    const DocumentWorkspace *workspace = Workspace();
    ShowDHTMLWindowDesigner(workspace ? workspace->Host().Window() : nullptr);
}

} // namespace

void RegisterDHTMLCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    registry.Register(Cmd::DHTMLMenuDesigner,
                      {[&host](const CommandCall &) { insertMenu(host); }, CommandStateRules::C});
    registry.Register(Cmd::DHTMLWindowDesigner,
                      {[](const CommandCall &) { showWindowDesigner(); }, CommandStateRules::C});
}
