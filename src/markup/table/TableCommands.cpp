#include "markup/table/TableCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "markup/InsertCommandSupport.h"
#include "markup/table/QuickTableForm.h"
#include "workspace/documents/DocumentText.h"

namespace {

// The picked skeleton goes in whole as an opening part, with nothing to close and nothing inside.
void insertQuickTable(CommandHost &host)
{
    if (!ReadyToInsert(host))
        return;
    QByteArray markup;
    if (ExecuteQuickTable(markup))
        InsertTagPair(markup, {}, {});
}

} // namespace

void RegisterTableCommands(CommandRegistry &registry, CommandHost &host)
{
    registry.Register(Cmd::QuickTable, {[&host](const CommandCall &) { insertQuickTable(host); }, CommandStateRules::E});
}
