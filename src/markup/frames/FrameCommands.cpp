/*
 * Registers the Frame Designer command. Its handler stops when ReadyToInsert fails, runs the
 * designer dialog, and on OK inserts the returned frameset markup as plain text, not as a tag pair
 * around the selection.
 */
#include "markup/frames/FrameCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentText.h"
#include "markup/InsertCommandSupport.h"
#include "markup/frames/FrameDesForm.h"

void RegisterFrameCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    // Enabled and shown by the table's state rules (only while the code editor shows a document).
    registry.Register(Cmd::FrameDesigner, {[&host](const CommandCall &) {
                                               if (!ReadyToInsert(host))
                                                   return;
                                               QByteArray markup;
                                               // When the dialog is cancelled nothing is inserted.
                                               if (ExecuteFrameDesigner(markup))
                                                   InsertText(markup);
                                           },
                                           {}});
}
