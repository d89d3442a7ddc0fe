/*
 * Registers the Find, Replace and Find Next commands. Find opens the modal Extended Find dialog
 * with a start folder, a function that gathers the open documents' texts, and the selection as the
 * search text. When the dialog is accepted, it hands the results to the window. Replace shows the
 * code page, takes the selection and runs ExecuteReplaceEx. In both, the folder field is written
 * back to Settings, when it exists, however the dialog closed.
 */
#include "shell/findreplace/ExtendedFindCommands.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "common/ByteKeepingText.h"
#include "documents/AppSounds.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "platform/StartupGlobals.h"
#include "shell/findreplace/ExtendedSearch.h"
#include "shell/findreplace/FindExForm.h"
#include "shell/findreplace/FindWhereGroup.h"
#include "shell/findreplace/ReplaceExForm.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// The folder the dialog starts in: the last one searched, else the working folder, else the
// program folder.
QString StartFolder()
{
    // Settings may be null, and then the working folder is used.
    QString folder = Settings ? Settings->FolderFindLast : QString();
    if (folder.isEmpty())
        folder = Globals().WorkingFolder;
    // The fallback covers an empty value too, since an empty path is not a directory; the program
    // folder itself is not checked.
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
    // Each text is decoded with the record's stored charset, and only the decoded text is kept.
    const auto text = [](const TDocumentRec &record, const QByteArray &bytes) {
        return ExtendedSearch::DecodeDocumentText(bytes, Workspace()->StoredCharset(record)).text;
    };
    if (!allOpen) {
        const TDocumentRec &record = *GetDocumentRec(-1);
        documents.append({record.FileName, text(record, DocumentGetText())});
        return documents;
    }
    // Stops at the first index for which GetDocumentRec returns null.
    for (int index = 0; TDocumentRec *record = GetDocumentRec(index); ++index)
        documents.append({record->FileName, text(*record, GetDocumentTextByIndex(index))});
    return documents;
}

void ExtendedFind(WindowCommandHost &window, WorkspaceHost &workspace)
{
    const bool hasDocuments = HasOpenDocuments();
    // OpenDocuments is passed as a function and not called here.
    TfrmFindEx form(hasDocuments, StartFolder(), OpenDocuments);
    if (hasDocuments)
        form.txtFindText->setPlainText(ByteKeepingText::Decode(GetSelectedText()));
    form.OnSearchStarting = [] { GeneralUtils::PlayAppSound(QStringLiteral("searching.wav")); };
    const bool found = form.exec() == QDialog::Accepted;
    // The folder is remembered even when the dialog was cancelled.
    if (Settings)
        Settings->FolderFindLast = form.txtFolder->text();
    if (!found)
        return;
    // The results go to the window only after the dialog is accepted.
    window.ShowSearchResults(form.Results(), form.txtFindText->toPlainText());
}

void ReplaceCommand(WorkspaceHost &workspace)
{
    QString text;
    if (HasOpenDocuments()) {
        workspace.SetEditorPage(WorkspaceHost::CodePage);
        text = ByteKeepingText::Decode(GetSelectedText());
    }
    ExecuteReplaceEx(text);
}

} // namespace

void ExecuteReplaceEx(const QString &text)
{
    const bool hasDocuments = HasOpenDocuments();
    TSynMemo *editor = hasDocuments ? Workspace()->SynEditor() : nullptr;
    // The dialog selects occurrences in unwrapped lines; the wrapping comes back afterwards.
    const bool unwrapped = editor && editor->WordWrap();
    if (unwrapped)
        editor->ToggleWordWrap();
    {
        TfrmReplaceEx form(hasDocuments, StartFolder());
        if (hasDocuments)
            form.txtFindText->setPlainText(text);
        form.exec();
        if (Settings)
            Settings->FolderFindLast = form.grpFindWhere->Scope().folder;
    }
    // The documents are checked again and the editor fetched anew instead of reusing editor, in
    // case the documents changed while the dialog was open.
    if (unwrapped && HasOpenDocuments())
        Workspace()->SynEditor()->ToggleWordWrap();
}

void RegisterExtendedFindCommands(CommandRegistry &registry, const CommandServices &services)
{
    WindowCommandHost &window = services.window;
    WorkspaceHost &workspace = services.workspace;
    // The lambdas hold references to the services' window and workspace, so those must outlive the
    // registered commands.
    registry.Register(Cmd::Find, {[&window, &workspace](const CommandCall &) { ExtendedFind(window, workspace); }, {}});
    registry.Register(Cmd::Replace, {[&workspace](const CommandCall &) { ReplaceCommand(workspace); }, {}});
    // Find Next goes through the window, which follows the hits already listed.
    registry.Register(Cmd::FindNext, {[&window](const CommandCall &) { window.FindNextSearchHit(); }, {}});
}
