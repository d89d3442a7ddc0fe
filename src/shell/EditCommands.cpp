// The edit commands.
#include "shell/EditCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "common/IniUnit.h"
#include "common/StringUtils.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/VisualEditorBridge.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "platform/StartupGlobals.h"
#include "shell/PasteLinesAsTable.h"
#include "shell/preferences/PreferenceFields.h"

#include <QApplication>
#include <QClipboard>

#include <functional>

namespace {

TSynMemo *codeEditorOrNull()
{
    DocumentWorkspace *workspace = Workspace();
    return workspace ? workspace->SynEditor() : nullptr;
}

void StripSelectedTags()
{
    TSynMemo *editor = codeEditorOrNull();
    if (!editor->SelText().isEmpty())
        editor->ChangeSelection([](const QByteArray &selection) { return StringUtils::StripTags(selection); });
}

void PasteLinesAsTable()
{
    InsertTagPair(LinesAsTableStart(QApplication::clipboard()->text().toUtf8()), QByteArrayLiteral("</table>"), {});
}

// 0 upper, 1 lower, 2 proper case, on the code editor's selection.
void ChangeCase(int kind)
{
    TSynMemo *editor = codeEditorOrNull();
    if (!HasOpenDocuments() || !editor)
        return;
    if (editor->SelText().isEmpty())
        return;
    QByteArray delimiters;
    if (kind == 2) {
        delimiters = Ini_Unit::IniReadBytes(Globals().IniPath, QStringLiteral("Cases"), QStringLiteral("Propercase"), {});
        if (delimiters.isEmpty())
            delimiters = DefaultProperCaseChars.toUtf8();
    }
    // Letters A-Z and a-z only; the changed text stays selected.
    editor->ChangeSelection([kind, &delimiters](const QByteArray &selection) {
        switch (kind) {
        case 0: return selection.toUpper();
        case 1: return selection.toLower();
        default: return StringUtils::ToProperCase(selection, delimiters);
        }
    });
}

} // namespace

// Find registers with the Extended Find dialog; Replace and Find Next wait for the replace dialog
// and for following the hits: until they register, their items say that they are not available yet.
void RegisterEditCommands(CommandRegistry &registry, const CommandServices &services)
{
    WorkspaceHost &workspace = services.workspace;
    CommandHost &commands = services.commands;
    enum Pages { CodeOnly, CodeAndVisual };
    // With no document open the edit commands do nothing; otherwise the focus goes back to the
    // active editor, the command acts on the pages it is for, and the edit states follow.
    const auto command = [&workspace, &commands](Pages pages, std::function<void(const CommandCall &)> action) {
        return RegisteredCommand{[&workspace, &commands, pages, action](const CommandCall &call) {
            if (!HasOpenDocuments())
                return;
            commands.FocusEditor();
            const int page = workspace.EditorPage();
            if (page == WorkspaceHost::CodePage || (pages == CodeAndVisual && page == WorkspaceHost::VisualPage))
                action(call);
            commands.UpdateEditStates();
        }};
    };
    // The code editor's own routine, or in the visual view the page's own editing command of the
    // same kind (one step of the page's undo each).
    const auto onEditors = [&command, &workspace](void (TSynMemo::*method)(), const char *visualCommand) {
        return command(CodeAndVisual, [&workspace, method, visualCommand](const CommandCall &) {
            if (workspace.EditorPage() != WorkspaceHost::VisualPage) {
                (codeEditorOrNull()->*method)();
            } else if (DocumentWorkspace *documents = Workspace()) {
                if (VisualEditorBridge *visual = documents->ActiveVisualEditor())
                    visual->ExecCommand(QLatin1String(visualCommand));
            }
        });
    };

    registry.Register(Cmd::Undo, onEditors(&TSynMemo::Undo, "undo"));
    registry.Register(Cmd::Redo, onEditors(&TSynMemo::Redo, "redo"));
    registry.Register(Cmd::Cut, onEditors(&TSynMemo::CutToClipboard, "cut"));
    registry.Register(Cmd::Copy, onEditors(&TSynMemo::CopyToClipboard, "copy"));
    registry.Register(Cmd::Paste, onEditors(&TSynMemo::PasteFromClipboard, "paste"));
    // The Del key's meaning: the selection, or else the character after the caret (the page's own
    // "delete" is Backspace).
    registry.Register(Cmd::Delete, onEditors(&TSynMemo::DeleteSelection, "forwardDelete"));
    registry.Register(Cmd::SelectAll, onEditors(&TSynMemo::SelectAll, "selectAll"));
    registry.Register(Cmd::Indent, onEditors(&TSynMemo::IndentSelection, "indent"));
    registry.Register(Cmd::Outdent, onEditors(&TSynMemo::OutdentSelection, "outdent"));
    registry.Register(Cmd::Uppercase, command(CodeOnly, [](const CommandCall &) { ChangeCase(0); }));
    registry.Register(Cmd::Lowercase, command(CodeOnly, [](const CommandCall &) { ChangeCase(1); }));
    registry.Register(Cmd::ProperCase, command(CodeOnly, [](const CommandCall &) { ChangeCase(2); }));
    registry.Register(Cmd::StripHTML, command(CodeOnly, [](const CommandCall &) { StripSelectedTags(); }));
    // Both editing pages; the visual editor's own commands come with it.
    registry.Register(Cmd::DateTimeEntry, command(CodeAndVisual, [](const CommandCall &call) {
                          InsertTagPair(call.caption.toUtf8(), {}, {});
                      }));
    registry.Register(Cmd::PasteAsTable, command(CodeAndVisual, [](const CommandCall &) { PasteLinesAsTable(); }));
}
