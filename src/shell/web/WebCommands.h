#pragma once
// Open From Web and Validate HTML: the web dialogs of the publishing library acting on documents.
#include <QString>

class CommandRegistry;
struct CommandServices;

void RegisterWebCommands(CommandRegistry &registry, const CommandServices &services);

// The reply page of Validate HTML: in the program's private temporary folder.
QString ValidatorReplyFile();
