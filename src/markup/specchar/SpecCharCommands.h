#pragma once
// Search for Undocumented Characters... runs the special-character check on the active document.
class CommandRegistry;
struct CommandServices;

void RegisterSpecCharCommands(CommandRegistry &registry, const CommandServices &);
