/*
 * Registers the Code Cleaner command. The command cleans the whole text of the active document
 * with ExecuteCodeCleaner, lists the cleaner's messages, and writes the result back only when the
 * cleaning succeeded.
 */
#include "markup/cleaner/CodeCleanerCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "markup/cleaner/CodeCleaner.h"

namespace {

void RunCodeCleaner(CommandHost &host, WindowCommandHost &window)
{
    DocumentWorkspace *workspace = Workspace();
    if (!workspace || !HasOpenDocuments())
        return;
    QByteArray text = DocumentGetText();
    QList<TidyMessageRow> messages;
    const bool cleaned = ExecuteCodeCleaner(text, messages, workspace->SynEditor()->Charset());
    // Messages are shown even when the cleaning failed, and before any text is replaced.
    if (!messages.isEmpty())
        window.ShowCleanerMessages(messages);
    // A failed run leaves the document untouched.
    if (!cleaned)
        return;
    // With a visual editor active, the text goes through ReplaceDocumentText rather than through
    // the code editor.
    if (workspace->ActiveVisualEditor()) {
        ReplaceDocumentText(text);
    } else {
        // One undo step, the caret at the start.
        TSynMemo &editor = *workspace->SynEditor();
        editor.BeginEditGroup();
        editor.SetText(text);
        editor.EndEditGroup();
        editor.SetSelStart(1);
        editor.SetSelLength(0);
    }
    host.UpdateEditStates();
}

} // namespace

void RegisterCodeCleanerCommands(CommandRegistry &registry, const CommandServices &services)
{
    // The lambda keeps references to services.commands and services.window, so both must outlive
    // every call of the command. The call's own argument is not used.
    registry.Register(Cmd::CodeCleaner, {[&host = services.commands, &window = services.window](const CommandCall &) {
                                             RunCodeCleaner(host, window);
                                         },
                                         {}});
}
