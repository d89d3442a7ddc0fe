/*
 * Registers the Open from Web and Validate commands. Open from Web shows its dialog, and the
 * result code picks between making a new document from the fetched text and address or opening a
 * local file. Validation first needs the active document saved. Its file then goes to the
 * validator dialog together with a fixed reply file in the private temp folder, and that reply is
 * opened in its associated program.
 */
#include "shell/web/WebCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "common/GeneralUtils.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "publishing/openweb/OpenFromWebForm.h"
#include "publishing/validator/W3CValidatorForm.h"

namespace {

void OpenFromWebCommand()
{
    QByteArray text;
    QString url = QStringLiteral("http://");
    QString localFile;
    // Result 1 makes a new document from the text and address, 3 opens the local file, and any
    // other result does nothing.
    switch (ShowOpenFromWeb(text, url, localFile)) {
    case 1: DocumentNew(false, false, text, url, {}, 0); break;
    case 3: DocumentOpen(localFile); break;
    default: break;
    }
}

// The service needs the document as it is on disk: an untitled or changed document is saved first.
bool documentSavedForValidation()
{
    // A titled, unchanged document passes without a question.
    if (!IsDocumentUntitled(-1) && !DocumentIsModified(-1))
        return true;
    const PromptButton answer = AskQuestion(
        QStringLiteral("The document must be saved before it can be uploaded for validation.\r\n\r\n"
                       "Would you like to save it now?"),
        QStringLiteral("Document Not Saved"), PromptButton::Yes | PromptButton::No);
    // Answering No, or a save that fails, stops the validation.
    return answer == PromptButton::Yes && DocumentSave(-1);
}

void ValidateDocument(QWidget *window)
{
    if (!HasOpenDocuments() || !documentSavedForValidation())
        return;
    const DocumentWorkspace *workspace = Workspace();
    // Even with documents open, a missing workspace or shown record ends the command quietly.
    const TDocumentRec *record = workspace ? workspace->ShownActiveRecord() : nullptr;
    if (!record)
        return;
    const QString reply = ValidatorReplyFile();
    // Without a private temp folder there is no reply file, and nothing is validated.
    if (reply.isEmpty())
        return;
    // The reply is opened only when the dialog reports success.
    if (ShowW3CValidator(record->FileName, reply))
        GeneralUtils::OpenWithAssociatedApp(reply, window);
}

} // namespace

QString ValidatorReplyFile()
{
    const QString folder = GeneralUtils::PrivateTempFolder();
    // The name is appended as it stands, with no separator added: "/tmp/x/" gives
    // "/tmp/x/~validate.html".
    return folder.isEmpty() ? QString() : folder + QStringLiteral("~validate.html");
}

void RegisterWebCommands(CommandRegistry &registry, const CommandServices &services)
{
    WorkspaceHost &workspace = services.workspace;
    registry.Register(Cmd::OpenFromWeb, {[](const CommandCall &) { OpenFromWebCommand(); }});
    // The window is fetched each time the command runs, not when it is registered.
    registry.Register(Cmd::Validate, {[&workspace](const CommandCall &) { ValidateDocument(workspace.Window()); }});
}
