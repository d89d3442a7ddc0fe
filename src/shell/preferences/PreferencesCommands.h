#pragma once
// Preferences... and Document Display Properties (the Preferences dialog on its Highlighting page).
class CommandRegistry;
class WindowCommandHost;

void RegisterPreferencesCommands(CommandRegistry &registry, WindowCommandHost &window);
