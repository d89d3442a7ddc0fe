#pragma once
// The file commands of the main window.
class CommandRegistry;
class QWidget;
struct CommandServices;

void RegisterFileCommands(CommandRegistry &registry, const CommandServices &services);

// New From Template: the open dialog in the templates folder; the chosen file opens as a template.
void NewFromTemplate(QWidget *parent);
