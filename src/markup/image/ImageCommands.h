#pragma once
// Insert Image: the image dialog's element at the caret.
class CommandHost;
class CommandRegistry;

void RegisterImageCommands(CommandRegistry &registry, CommandHost &host);
