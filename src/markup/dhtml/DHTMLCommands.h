#pragma once
// The DHTML Menu Designer and DHTML Window Designer commands of the Insert menu.
class CommandHost;
class CommandRegistry;

void RegisterDHTMLCommands(CommandRegistry &registry, CommandHost &host);
