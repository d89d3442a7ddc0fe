#pragma once
// Frame Designer: the frameset skeleton at the caret.
class CommandHost;
class CommandRegistry;

void RegisterFrameCommands(CommandRegistry &registry, CommandHost &host);
