#pragma once
// The view commands of the main window.
class CommandRegistry;
class WorkspaceHost;
struct CommandServices;

void RegisterViewCommands(CommandRegistry &registry, const CommandServices &services);

// Split Screen Preview: hides the preview under the code editor, or shows it for a document that
// may be previewed.
void ToggleSplitPreview(WorkspaceHost &workspace);
