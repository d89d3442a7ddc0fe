#pragma once
// The table commands of the Insert menu: the table designer and the quick table.
class CommandRegistry;
struct CommandServices;

void RegisterTableCommands(CommandRegistry &registry, const CommandServices &services);
