#pragma once
// Putting a Tags-tree node into the active document's code editor.
#include "documents/sidepanel/TagLists.h"

// Kind is the list the tree holds; NodePath the texts from the top-level node down to the node.
// A tag node wraps the selection in its pair; an attribute goes in at the caret (inside a tag
// just typed when the caret follows its ">"); a PHP word replaces the selection. The caret then
// goes where TagInsertion says. False when nothing was inserted (no document in the code view, a
// PHP category node).
bool InsertTagsTreeNode(quint8 kind, const QStringList &nodePath);
