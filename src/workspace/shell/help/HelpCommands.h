#pragma once
// The Help menu's boxes: About, Tip of the Day and Contact Us.
class CommandRegistry;

void RegisterHelpCommands(CommandRegistry &registry);
