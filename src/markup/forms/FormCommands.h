#pragma once
// The form items of the Insert menu: the form itself, the three kinds of lists and the single
// fields and buttons.
class CommandHost;
class CommandRegistry;

void RegisterFormCommands(CommandRegistry &registry, CommandHost &host);
