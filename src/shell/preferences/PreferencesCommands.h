#pragma once
// Preferences... and Document Display Properties (the Preferences dialog on its Highlighting page).
class CommandRegistry;
struct CommandServices;

void RegisterPreferencesCommands(CommandRegistry &registry, const CommandServices &services);
