#pragma once
// Insert Image: the image dialog's element at the caret.
class CommandRegistry;
struct CommandServices;

void RegisterImageCommands(CommandRegistry &registry, const CommandServices &services);
