/*
 * Gives each family of pending commands one entry that only tells the user the command is not
 * available yet. The Tools and File Browser entries also pass their caption, which carries the
 * data of run-time entries. The other entries pass only the number, and every description argument
 * is ignored.
 */
#include "workspace/shell/PendingCommands.h"

#include "commands/CommandAvailability.h"

namespace PendingCommands {

namespace {

// Run-time entries carry their data in the caption; fixed items are named by the table.
void notAvailable(int number, const QString &caption = QString())
{
    // The empty default caption reports by number; a non-empty caption is reported as it stands.
    if (caption.isEmpty())
        ShowNotAvailableYet(number);
    else
        ShowNotAvailableYet(caption);
}

} // namespace

void DoInsertCommand(int number, const QString &)
{
    notAvailable(number);
}

void DoFormatCommand(int number)
{
    notAvailable(number);
}

void DoToolsCommand(int number, const QString &caption, const QString &)
{
    notAvailable(number, caption);
}

void DoHelpCommand(int number)
{
    notAvailable(number);
}

void DoSidePanelCommand(int number)
{
    notAvailable(number);
}

void DoFileBrowserCommand(int number, const QString &caption, const QString &)
{
    notAvailable(number, caption);
}

void DoDesignerCommand(int number)
{
    notAvailable(number);
}

void DoPreviewCommand(int number)
{
    notAvailable(number);
}

} // namespace PendingCommands
