#pragma once
// The File commands that start a page through the New dialog or the Quick Start wizard.
class CommandRegistry;
struct CommandServices;

void RegisterNewDocumentCommands(CommandRegistry &registry, const CommandServices &services);
