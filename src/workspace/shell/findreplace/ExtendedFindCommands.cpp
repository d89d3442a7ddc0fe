/*
 * Connects the Find and Find Next commands to the Extended Find dialog and the extras panel.
 * ExtendedFind builds TfrmFindEx with a start folder and OpenDocuments as its source of document
 * texts. It fills the search text from the selection and stores the dialog's folder as the last
 * folder searched. On acceptance it lists the results in the extras panel's search page and calls
 * the panel's double-click handler. Find Next goes straight to the panel's FindNextHit.
 */
#include "workspace/shell/findreplace/ExtendedFindCommands.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "common/ByteKeepingText.h"
#include "platform/StartupGlobals.h"
#include "workspace/documents/AppSounds.h"
#include "workspace/documents/DocumentRec.h"
#include "workspace/documents/DocumentText.h"
#include "workspace/documents/Documents.h"
#include "workspace/documents/EditorSettings.h"
#include "workspace/shell/CommandServices.h"
#include "workspace/shell/ExtrasPanel.h"
#include "workspace/shell/findreplace/FindExForm.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The folder the dialog starts in: the last one searched, else the working folder, else the
// program folder.
QString StartFolder()
{
    // With no settings object the remembered folder is empty, so the working folder is used.
    QString folder = Settings ? Settings->FolderFindLast : QString();
    if (folder.isEmpty())
        folder = Globals().WorkingFolder;
    // An empty or missing folder fails isDir, so it falls back to the program folder, which is not
    // checked.
    if (!QFileInfo(folder).isDir())
        folder = Globals().ProgramFolder;
    return folder;
}

// The texts the document scopes search: the active document's as the showing editor has it, or
// every tab's in tab order (the active one live, the others as stored).
QList<FindExDocument> OpenDocuments(bool allOpen)
{
    QList<FindExDocument> documents;
    if (!HasOpenDocuments())
        return documents;
    if (!allOpen) {
        documents.append({GetDocumentRec(-1)->FileName, ByteKeepingText::Decode(DocumentGetText())});
        return documents;
    }
    // The loop ends at the first index for which GetDocumentRec returns null.
    for (int index = 0; TDocumentRec *record = GetDocumentRec(index); ++index)
        documents.append({record->FileName, ByteKeepingText::Decode(GetDocumentTextByIndex(index))});
    return documents;
}

void ExtendedFind(WindowCommandHost &window)
{
    const bool hasDocuments = HasOpenDocuments();
    TfrmFindEx form(hasDocuments, StartFolder(), OpenDocuments);
    // The selection is used as the search text only when a document is open.
    if (hasDocuments)
        form.txtFindText->setPlainText(ByteKeepingText::Decode(GetSelectedText()));
    form.OnSearchStarting = [] { GeneralUtils::PlayAppSound(QStringLiteral("searching.wav")); };
    const bool found = form.exec() == QDialog::Accepted;
    // The folder is saved even when the dialog is cancelled.
    if (Settings)
        Settings->FolderFindLast = form.txtFolder->text();
    if (!found)
        return;
    window.ShowExtrasPanel(TExtrasPanel::SearchResultsPage);
    window.ExtrasPanel().ListSearchResults(form.Results());
    window.ExtrasPanel().FSearchText = form.txtFindText->toPlainText();
    window.ExtrasPanel().lvSearchResultsDblClick();
}

} // namespace

void RegisterExtendedFindCommands(CommandRegistry &registry, const CommandServices &services)
{
    WindowCommandHost &window = services.window;
    registry.Register(Cmd::Find, {[&window](const CommandCall &) { ExtendedFind(window); }});
    registry.Register(Cmd::FindNext, {[&window](const CommandCall &) { window.ExtrasPanel().FindNextHit(); }, {}});
}
