#pragma once
// Find... opens the Extended Find dialog and lists its hits in the extras panel, where a
// double-click or Find Next follows them; Replace... opens Extended Find and Replace.
#include <QString>

class CommandRegistry;
struct CommandServices;

void RegisterExtendedFindCommands(CommandRegistry &registry, const CommandServices &services);

// Shows Extended Find and Replace with Text as the search text (when a document is open), word
// wrap off meanwhile; the folder field becomes the remembered find folder.
void ExecuteReplaceEx(const QString &text);
