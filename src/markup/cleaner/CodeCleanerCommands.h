#pragma once
// The Code Cleaner command of the Tools menu; its messages are listed on the Messages page of the
// extras panel (WindowCommandHost::ShowCleanerMessages).
class CommandRegistry;
struct CommandServices;

void RegisterCodeCleanerCommands(CommandRegistry &registry, const CommandServices &services);
