#pragma once
// The form items of the Insert menu: the form itself, the three kinds of lists and the single
// fields and buttons.
class CommandRegistry;
struct CommandServices;

void RegisterFormCommands(CommandRegistry &registry, const CommandServices &services);
