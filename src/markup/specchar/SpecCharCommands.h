#pragma once
// Search for Undocumented Characters... runs the special-character check on the active document.
class CommandRegistry;

void RegisterSpecCharCommands(CommandRegistry &registry);
