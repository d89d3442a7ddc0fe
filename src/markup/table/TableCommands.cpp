/*
 * Registers the two table commands against the command host. Each handler first checks
 * ReadyToInsert, then runs its dialog and inserts the result. The quick table's skeleton goes in
 * through InsertTagPair with empty closing and inner parts. The designer's markup is passed
 * through ConvertTagCase and inserted as plain text.
 */
#include "markup/table/TableCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "common/HtmlTagCase.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "markup/InsertCommandSupport.h"
#include "markup/table/QuickTableForm.h"
#include "markup/table/designer/TableWizardForm.h"
#include "platform/PromptService.h"

namespace {

// The picked skeleton goes in whole as an opening part, with nothing to close and nothing inside.
void insertQuickTable(CommandHost &host)
{
    if (!ReadyToInsert(host))
        return;
    QByteArray markup;
    if (ExecuteQuickTable(markup))
        InsertTagPair(markup, {}, {});
}

// Picture paths in the table are written relative to the document's folder, so an untitled
// document is saved first.
bool documentHasFolder()
{
    if (!IsDocumentUntitled(-1))
        return true;
    // Only Yes leads to a save. No and Cancel both make the designer stop.
    const PromptButton answer = AskQuestion(
        QStringLiteral("In order to resolve image paths for a table, the document needs to be saved.\n\n"
                       "Would you like to save the file now?."),
        QStringLiteral("Table Designer"), PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    // A document that is still untitled after DocumentSave also counts as failure, so the designer
    // never runs without a folder.
    return answer == PromptButton::Yes && DocumentSave(-1) && !IsDocumentUntitled(-1);
}

void RunTableDesigner(CommandHost &host)
{
    // ReadyToInsert is checked before the save prompt, so the user is never asked to save for a
    // command that cannot insert.
    if (!ReadyToInsert(host) || !documentHasFolder())
        return;
    QByteArray markup;
    if (!ExecuteTableDesigner(GetDocumentLinkBase(-1), markup))
        return;
    QByteArray lowered;
    // The converted text replaces the markup only when ConvertTagCase returns true; otherwise the
    // designer's output goes in unchanged.
    if (ConvertTagCase(true, true, lowered, markup))
        markup = lowered;
    InsertText(markup);
}

} // namespace

void RegisterTableCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    // The handlers capture host by reference, so the CommandHost must outlive these registry
    // entries.
    registry.Register(Cmd::TableDesigner,
                      {[&host](const CommandCall &) { RunTableDesigner(host); }, CommandStateRules::E});
    registry.Register(Cmd::QuickTable,
                      {[&host](const CommandCall &) { insertQuickTable(host); }, CommandStateRules::E});
}
