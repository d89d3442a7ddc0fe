#pragma once
// The File commands that start a page through the New dialog or the Quick Start wizard.
class CommandHost;
class CommandRegistry;

void RegisterNewDocumentCommands(CommandRegistry &registry, CommandHost &host);
