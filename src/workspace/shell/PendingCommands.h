#pragma once
// The families of commands whose work is built later. Each has its one entry already, so that a
// command reaching it says that it is not available yet rather than doing nothing.
#include <QString>

namespace PendingCommands {

void DoInsertCommand(int number, const QString &description);
void DoFormatCommand(int number);
void DoToolsCommand(int number, const QString &caption, const QString &description);
void DoHelpCommand(int number);
void DoSidePanelCommand(int number);
void DoFileBrowserCommand(int number, const QString &caption, const QString &description);
void DoDesignerCommand(int number);
void DoPreviewCommand(int number);

} // namespace PendingCommands
