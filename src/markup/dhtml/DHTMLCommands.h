#pragma once
// The DHTML Menu Designer and DHTML Window Designer commands of the Insert menu.
class CommandRegistry;
struct CommandServices;

void RegisterDHTMLCommands(CommandRegistry &registry, const CommandServices &services);
