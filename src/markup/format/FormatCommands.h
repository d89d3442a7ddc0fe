#pragma once
// The Format menu: text styles, alignment, paragraphs, font sizes, font colour and the font
// wizard, in the code editor as tags around the selection and in the visual editor as its own
// commands.
class CommandRegistry;
struct CommandServices;

void RegisterFormatCommands(CommandRegistry &registry, const CommandServices &services);
