#pragma once
// The Help menu's boxes (About, Tip of the Day, Contact Us) and the help pages shipped beside the
// program.
#include <QString>

class CommandRegistry;
struct CommandServices;

// The shipped page a help command opens (program folder + "help/..." or "wdghtml/..."); empty for
// any other number.
QString LocalHelpPagePath(int number);

void RegisterHelpCommands(CommandRegistry &registry, const CommandServices &);
