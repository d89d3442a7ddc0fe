#include "shell/docprops/DocumentReportCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "platform/PromptService.h"
#include "shell/docprops/DocPropForm.h"
#include "shell/docprops/DocReportForms.h"

namespace {

// The save question of a report: its text for an untitled document and for a modified one.
struct ReportSaveTexts {
    const char *mustSave;
    const char *mayBeStale;
};

const ReportSaveTexts weightTexts{
    "The document must be saved before calculating the download times.",
    "For the most accurate document weight calculation, the document must be saved first. "};
const ReportSaveTexts dependencyTexts{
    "The document must be saved before calculating the document dependencies.",
    "For the most accurate document dependencies calculation, the document must be saved first. "};

// True when the report may run on the file: saved now, or the user chose the file as stored.
bool ReadyForReport(const ReportSaveTexts &texts)
{
    const auto ask = [](const char *text, const char *question, const QString &caption) {
        return AskQuestion(QString::fromLatin1(text) + QStringLiteral("\n\n") + QString::fromLatin1(question), caption,
                           PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    };
    if (IsDocumentUntitled(-1)) {
        return ask(texts.mustSave, "Would you like to save the document now?", QStringLiteral("Save Document"))
                   == PromptButton::Yes
               && DocumentSave(-1);
    }
    if (DocumentIsModified(-1)) {
        switch (
            ask(texts.mayBeStale, "Would you like to save the document first?", QStringLiteral("Document Modified"))) {
        case PromptButton::Yes: return DocumentSave(-1);
        case PromptButton::No: return true;
        default: return false;
        }
    }
    return true;
}

void runReport(const ReportSaveTexts &texts, void (*report)(const QString &))
{
    if (!HasOpenDocuments() || !ReadyForReport(texts))
        return;
    if (const TDocumentRec *record = GetDocumentRec(-1))
        report(record->FileName);
}

// The page of the showing view is edited. In the visual view that is the page the visual editor
// holds: the result becomes the document's text and is loaded back into the visual editor, so
// the title and a removed background take effect as in the code view.
void editProperties()
{
    const TDocumentRec *record = GetDocumentRec(-1);
    if (!record)
        return;
    QByteArray page = DocumentGetPageText();
    if (EditDocumentProperties(page, record->FileName))
        DocumentSetPageText(page);
}

} // namespace

void RegisterDocumentReportCommands(CommandRegistry &registry, const CommandServices &)
{
    registry.Register(Cmd::DocWeight, {[](const CommandCall &) { runReport(weightTexts, ShowDocumentWeight); }});
    registry.Register(Cmd::DocDependencies,
                      {[](const CommandCall &) { runReport(dependencyTexts, ShowDocumentDependencies); }});
    registry.Register(Cmd::DocProperties, {[](const CommandCall &) {
                          if (HasOpenDocuments())
                              editProperties();
                      }});
}
