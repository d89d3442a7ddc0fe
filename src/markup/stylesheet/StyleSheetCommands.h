#pragma once
// The style sheet commands of the Insert menu: the wizard that writes a rule into the page's style
// block, the attribute wizard that puts declarations at the caret, and the new class and new ID
// prompts.
class CommandRegistry;
struct CommandServices;

void RegisterStyleSheetCommands(CommandRegistry &registry, const CommandServices &services);
