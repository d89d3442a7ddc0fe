/*
 * Applies a Tags-tree node to the code editor, using the insertion texts built in TagLists.
 */
#include "documents/sidepanel/TagInsert.h"

#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"

namespace {

// Inserts Text at the caret, replacing the selection when asked, and places the caret inside it.
void insertAtCaret(TSynMemo &editor, const TagInsertion &insertion, bool replaceSelection)
{
    // Collapsing the selection makes the insert go in at the caret instead of replacing the
    // selected text.
    if (!replaceSelection)
        editor.SetSelLength(0);
    const int start = editor.SelStart();
    InsertText(insertion.text);
    // A negative offset leaves the caret where the insert put it.
    if (insertion.caretInText >= 0)
        editor.SetSelStart(start + insertion.caretInText);
}

} // namespace

bool InsertTagsTreeNode(quint8 kind, const QStringList &nodePath)
{
    DocumentWorkspace *workspace = Workspace();
    if (!workspace || !IsCodeEditorActive() || nodePath.isEmpty())
        return false;
    TSynMemo &editor = *workspace->SynEditor();
    if (kind == tkPHP) {
        // A PHP category node on its own inserts nothing.
        if (nodePath.size() < 2)
            return false;
        insertAtCaret(editor, PhpWordInsertion(nodePath[0], nodePath[1]), true);
        return true;
    }
    if (nodePath.size() == 1) {
        const TagInsertion pair = TagNodeInsertion(nodePath[0]);
        InsertTagPair(pair.openTag, pair.closeTag);
        return true;
    }
    const int caret = editor.SelStart();
    // The byte at caret - 2 is read only when the caret is above 1 and that index lies in the
    // text; otherwise 0 stands for no character.
    const QByteArray text = caret > 1 ? editor.Text() : QByteArray();
    const char before = caret > 1 && caret - 2 < text.size() ? text[caret - 2] : 0;
    const TagInsertion attribute = AttributeNodeInsertion(nodePath[1], before);
    if (attribute.beforeTagEnd)
        editor.SetSelStart(caret - 1);
    insertAtCaret(editor, attribute, false);
    return true;
}
