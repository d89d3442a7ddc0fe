#pragma once
// The Document Weight, Document Dependencies and Document Properties commands.
class CommandRegistry;

void RegisterDocumentReportCommands(CommandRegistry &registry);

// The save question the reports ask before they read the page's file; true when the report may
// run on the file (saved now, or the user chose to use the file as stored).
struct ReportSaveTexts {
    const char *mustSave;     // asked for an untitled document
    const char *mayBeStale;   // asked for a modified one
};
bool ReadyForReport(const ReportSaveTexts &texts);
