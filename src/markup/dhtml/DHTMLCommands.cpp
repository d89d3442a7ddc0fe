#include "markup/dhtml/DHTMLCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "markup/dhtml/DHTMLMenuForm.h"
#include "markup/dhtml/DHTMLWindowForm.h"
#include "workspace/documents/DocumentText.h"
#include "workspace/documents/Documents.h"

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

} // namespace

void RegisterDHTMLCommands(CommandRegistry &registry, CommandHost &host)
{
    registry.Register(Cmd::DHTMLMenuDesigner, {[&host](const CommandCall &) { insertMenu(host); }, CommandStateRules::C});
    // The window designer runs beside the main window and inserts nothing.
    registry.Register(Cmd::DHTMLWindowDesigner, {[](const CommandCall &) { ShowDHTMLWindowDesigner(); }, CommandStateRules::C});
}
