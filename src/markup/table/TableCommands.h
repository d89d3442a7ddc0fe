#pragma once
// The table commands of the Insert menu.
class CommandHost;
class CommandRegistry;

void RegisterTableCommands(CommandRegistry &registry, CommandHost &host);
