#include "shell/newdocument/NewDocumentCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/Documents.h"

// The dialogs themselves reach the document routines through the hand-overs the main window
// installs; these commands only start them, after the focus went back to the editor.
void RegisterNewDocumentCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    registry.Register({Cmd::New, Cmd::NewAgain}, {[&host](const CommandCall &) {
                          host.FocusEditor();
                          DocumentNewFromDialog();
                      }});
    registry.Register(Cmd::NewQuickStart, {[&host](const CommandCall &) {
                          host.FocusEditor();
                          DocumentNewQuickStart();
                      }});
}
