#pragma once
// The Link, E-Mail Link and Target commands of the Insert menu.
class CommandHost;
class CommandRegistry;

void RegisterLinkCommands(CommandRegistry &registry, CommandHost &host);
