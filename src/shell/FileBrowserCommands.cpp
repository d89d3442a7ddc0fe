/*
 * Registers the server-folder entry command and turns a click on it into an upload. The entry's
 * description text carries the target, and the upload sends either the selection of the side
 * panel's focused file list or the active document's file.
 */
#include "shell/FileBrowserCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/Documents.h"
#include "platform/PromptService.h"
#include "publishing/upload/UploadFileForm.h"
#include "shell/sidepanel/SidePanel.h"

namespace {

void showInformation(const QString &text)
{
    ShowPrompt({text, ApplicationTitle(), PromptIcon::Information, PromptButton::Ok});
}

} // namespace

void UploadDocument(const QString &profileAndFolder)
{
    // Everything before the first bar is the profile and the rest is the folder, so "web|docs/a"
    // gives profile "web" and folder "docs/a". With no bar, the whole text is the profile and the
    // folder is empty.
    const qsizetype bar = profileAndFolder.indexOf(QLatin1Char('|'));
    const QString profile = bar < 0 ? profileAndFolder : profileAndFolder.left(bar);
    const QString folder = bar < 0 ? QString() : profileAndFolder.mid(bar + 1);
    // With a file list of the side panel focused, its selected files go up.
    bool fromPanel = false;
    const QStringList panelFiles = SidePanel() ? SidePanel()->FocusedListFiles(&fromPanel) : QStringList();
    if (fromPanel) {
        UploadFileList(panelFiles, profile, folder);
        return;
    }
    // Passing -1 asks for the active document's record; null means no document is open.
    const TDocumentRec *record = GetDocumentRec(-1);
    if (!record) {
        showInformation(QStringLiteral("This action uploads the current document in the Editor.\n\n"
                                       "Please open a file before trying to upload."));
        return;
    }
    // An untitled document has no file name yet, so there is nothing on disk to send.
    if (record->Untitled) {
        showInformation(QStringLiteral("Please save the file before trying to upload."));
        return;
    }
    UploadFileList({record->FileName}, profile, folder);
}

void RegisterFileBrowserCommands(CommandRegistry &registry, const CommandServices &)
{
    registry.Register(Cmd::ServerFolderEntry, {[](const CommandCall &call) { UploadDocument(call.description); }});
}
