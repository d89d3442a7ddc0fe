#pragma once
// The document commands of the main window: bookmarks, the highlighter type and Convert to XHTML.
class CommandHost;
class CommandRegistry;
class TExtrasPanel;
struct CommandServices;

void RegisterDocumentCommands(CommandRegistry &registry, const CommandServices &services);

// The "Copy to active code editor" button: the converted text replaces the code editor's, as one
// undo step, with the caret at the start.
void CopyConversionToEditor(const TExtrasPanel &extras, CommandHost &commands);
