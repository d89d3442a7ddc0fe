/*
 * Registers the special-character check command; its handler runs the check on the active document
 * and ignores the result.
 */
#include "markup/specchar/SpecCharCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "markup/specchar/SpecCharCheckForm.h"

void RegisterSpecCharCommands(CommandRegistry &registry, const CommandServices &)
{
    registry.Register(Cmd::SpecCharCheck, {[](const CommandCall &) { ExecuteSpecCharCheck(); }, {}});
}
