#include "workspace/shell/FileBrowserCommands.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "platform/PromptService.h"
#include "publishing/UploadFileForm.h"
#include "workspace/documents/Documents.h"

namespace {

void showInformation(const QString &text)
{
    ShowPrompt({text, ApplicationTitle(), PromptIcon::Information, PromptButton::Ok});
}

} // namespace

void UploadDocument(const QString &profileAndFolder)
{
    // The files of the Files panel and of the project list join this once those panels exist;
    // until then the active document is what goes up.
    const TDocumentRec *record = GetDocumentRec(-1);
    if (!record) {
        showInformation(QStringLiteral("This action uploads the current document in the Editor.\n\n"
                                       "Please open a file before trying to upload."));
        return;
    }
    if (record->Untitled) {
        showInformation(QStringLiteral("Please save the file before trying to upload."));
        return;
    }
    const qsizetype bar = profileAndFolder.indexOf(QLatin1Char('|'));
    const QString profile = bar < 0 ? profileAndFolder : profileAndFolder.left(bar);
    const QString folder = bar < 0 ? QString() : profileAndFolder.mid(bar + 1);
    UploadFileList({record->FileName}, profile, folder);
}

// The other entries of the popup wait for the Files panel: until they register, they say that
// they are not available yet.
void RegisterFileBrowserCommands(CommandRegistry &registry)
{
    registry.Register(Cmd::ServerFolderEntry, {[](const CommandCall &call) { UploadDocument(call.description); }});
}
