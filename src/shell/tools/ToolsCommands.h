#pragma once
// The Tools menu's commands: browser tests, the user's applications and the maker's other
// programs, bar layouts, spelling and the thesaurus, and the web pages of Tools and Help.
class CommandRegistry;
struct CommandServices;

void RegisterToolsCommands(CommandRegistry &registry, const CommandServices &services);
