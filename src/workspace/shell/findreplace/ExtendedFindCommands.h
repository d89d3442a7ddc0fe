#pragma once
// Find... opens the Extended Find dialog and lists its hits in the extras panel.
class CommandRegistry;
struct CommandServices;

void RegisterExtendedFindCommands(CommandRegistry &registry, const CommandServices &services);
