#pragma once
// The visual editor's own commands (tables, outlines of borderless tables, markers of hidden
// elements and line breaks, absolute positioning and layers) and the Preview page's browser commands.
class CommandRegistry;
struct CommandServices;

void RegisterDesignerCommands(CommandRegistry &registry, const CommandServices &services);
void RegisterPreviewCommands(CommandRegistry &registry, const CommandServices &services);
