#pragma once
// Frame Designer: the frameset skeleton at the caret.
class CommandRegistry;
struct CommandServices;

void RegisterFrameCommands(CommandRegistry &registry, const CommandServices &services);
