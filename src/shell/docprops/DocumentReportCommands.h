#pragma once
// The Document Weight, Document Dependencies and Document Properties commands. The reports read
// the page's file, so they offer to save the document first.
class CommandRegistry;
struct CommandServices;

void RegisterDocumentReportCommands(CommandRegistry &registry, const CommandServices &);
