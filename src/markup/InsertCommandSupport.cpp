/*
 * Reads the workspace to tell which editor page is showing, and asks the user for a colour; every
 * check treats a missing workspace as nothing showing.
 */
#include "markup/InsertCommandSupport.h"

#include "commands/CommandDispatcher.h"
#include "common/HtmlUtils.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "platform/DialogBase.h"

#include <QColorDialog>

// Returns before touching focus when nothing is open, so a command with no document leaves the
// focus where it was.
bool ReadyToInsert(CommandHost &host)
{
    if (!HasOpenDocuments())
        return false;
    host.FocusEditor();
    return true;
}

VisualEditorBridge *ActiveVisualEditor()
{
    const DocumentWorkspace *workspace = Workspace();
    return workspace ? workspace->ActiveVisualEditor() : nullptr;
}

VisualEditorBridge *VisualEditorShowing()
{
    const DocumentWorkspace *workspace = Workspace();
    // The visual page showing is not enough: the active visual editor can still be null, and then
    // so is the result.
    return workspace && workspace->Host().EditorPage() == WorkspaceHost::VisualPage ? workspace->ActiveVisualEditor()
                                                                                    : nullptr;
}

bool CodeEditorShowing()
{
    const DocumentWorkspace *workspace = Workspace();
    return workspace && !workspace->ActiveVisualEditor() && workspace->Host().EditorPage() == WorkspaceHost::CodePage;
}

QByteArray PickHTMLColor(const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, ApplicationOwner(), QString(),
                                                 QColorDialog::DontUseNativeDialog);
    return chosen.isValid() ? HTMLUtils::ColorToHTMLColor(chosen) : QByteArray();
}
