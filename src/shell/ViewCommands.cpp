// The view commands.
#include "shell/ViewCommands.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "shell/extras/ExtrasPanel.h"
#include "visual/PreviewTest.h"

namespace {

TSynMemo &sourceEditor()
{
    return *Workspace()->SynEditor();
}

} // namespace

// Hides the split-screen preview when it shows; otherwise shows it at the document's own height
// when the document may be previewed (CanPreview tells the user why not), and refreshes it.
void ToggleSplitPreview(WorkspaceHost &workspace)
{
    TDocumentRec *record = GetDocumentRec(-1);
    if (!record)
        return;
    if (workspace.PreviewVisible()) {
        workspace.ShowSplitPreview(false, 0);
        record->PreviewVisible = false;
        return;
    }
    if (!CanPreview(record->FileName, true))
        return;
    workspace.ShowSplitPreview(true, record->PreviewHeight);
    record->PreviewVisible = workspace.PreviewVisible();
}

// The side-panel tabs wait for the side panel: until it registers them, their items say that
// they are not available yet.
void RegisterViewCommands(CommandRegistry &registry, const CommandServices &services)
{
    WorkspaceHost &workspace = services.workspace;
    WindowCommandHost &window = services.window;
    registry.Register(Cmd::ExtendedFindResults,
                      {[&window](const CommandCall &) { window.ShowExtrasPanel(TExtrasPanel::SearchResultsPage); }});
    registry.Register(Cmd::ToggleQuickView, {[&workspace](const CommandCall &) { ToggleSplitPreview(workspace); }});
    registry.Register(Cmd::ToggleGutter, {[](const CommandCall &) { sourceEditor().ToggleGutter(); }});
    registry.Register(Cmd::ToggleWordWrap, {[](const CommandCall &) { sourceEditor().ToggleWordWrap(); }});
    registry.Register(Cmd::ToggleLineNumbers, {[](const CommandCall &) {
                          if (Settings) {
                              Settings->LineNumbers = !Settings->LineNumbers;
                              sourceEditor().SetLineNumbers(Settings->LineNumbers);
                          }
                      }});
}
