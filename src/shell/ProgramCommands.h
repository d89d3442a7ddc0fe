#pragma once
// The one list of the program's commands: every feature that has commands adds its registration
// here, and nothing else of the main window changes for it.
class CommandRegistry;
struct CommandServices;

void RegisterProgramCommands(CommandRegistry &registry, const CommandServices &services);
