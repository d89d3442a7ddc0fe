/*
 * Puts a script-library item into the active document, or opens its file.
 */
#include "documents/sidepanel/ScriptLibraryInsert.h"

#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"

namespace {

QByteArray tabsAsBlanks(QByteArray text)
{
    // Works on its own copy of the bytes: every tab becomes two blanks.
    return text.replace('\t', "  ");
}

} // namespace

bool InsertScriptLibraryItem(const TItem &item)
{
    DocumentWorkspace *workspace = Workspace();
    // Returns before any edit when no document is open.
    if (!workspace || !HasOpenDocuments())
        return false;
    TSynMemo *editor = workspace->SynEditor();
    // The group makes the body, head and attribute edits one undo step.
    editor->BeginEditGroup();
    InsertText(tabsAsBlanks(item.Body));
    if (!item.Head.isEmpty())
        InsertIntoHead(tabsAsBlanks(item.Head));
    if (!item.ElementAction.isEmpty())
        SetBodyAttribute(item.ElementName, item.ElementAction);
    editor->EndEditGroup();
    workspace->Host().FocusEditor();
    return true;
}

bool EditScriptLibraryItem(const TItem *item)
{
    return item && DocumentOpen(item->FileName);
}
