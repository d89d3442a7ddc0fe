#pragma once
// The visual editor's own commands (tables, outlines of borderless tables, markers of hidden
// elements and line breaks, absolute positioning and layers) and the Preview page's browser commands.
class CommandRegistry;
class ToolsHost;

void RegisterDesignerCommands(CommandRegistry &registry, ToolsHost &tools);
void RegisterPreviewCommands(CommandRegistry &registry, ToolsHost &tools);
