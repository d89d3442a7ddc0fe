#pragma once
// The table commands of the Insert menu: the table designer and the quick table.
class CommandHost;
class CommandRegistry;

void RegisterTableCommands(CommandRegistry &registry, CommandHost &host);
