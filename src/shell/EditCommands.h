#pragma once
// The edit commands of the main window.
class CommandRegistry;
struct CommandServices;

void RegisterEditCommands(CommandRegistry &registry, const CommandServices &services);
