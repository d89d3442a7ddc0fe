#include "markup/cleaner/CodeCleanerCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "markup/cleaner/CodeCleaner.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"

namespace {

void RunCodeCleaner(CommandHost &host, const CleanerMessageList &listMessages)
{
    DocumentWorkspace *workspace = Workspace();
    if (!workspace || !HasOpenDocuments())
        return;
    QByteArray text = DocumentGetText();
    QList<TidyMessageRow> messages;
    const bool cleaned = ExecuteCodeCleaner(text, messages);
    if (!messages.isEmpty() && listMessages)
        listMessages(messages);
    if (!cleaned)
        return;
    if (workspace->ActiveVisualEditor()) {
        ReplaceDocumentText(text);
    } else {
        // One undo step, the caret at the start.
        TSynMemo &editor = *workspace->SynEditor();
        editor.BeginEditGroup();
        editor.SelectAll();
        editor.SetSelText(text);
        editor.EndEditGroup();
        editor.SetSelStart(1);
        editor.SetSelLength(0);
    }
    host.UpdateEditStates();
}

} // namespace

void RegisterCodeCleanerCommands(CommandRegistry &registry, CommandHost &host, CleanerMessageList listMessages)
{
    registry.Register(Cmd::CodeCleaner,
                      {[&host, listMessages](const CommandCall &) { RunCodeCleaner(host, listMessages); }, {}});
}
