#pragma once
// The Link, E-Mail Link and Target commands of the Insert menu.
class CommandRegistry;
struct CommandServices;

void RegisterLinkCommands(CommandRegistry &registry, const CommandServices &services);
