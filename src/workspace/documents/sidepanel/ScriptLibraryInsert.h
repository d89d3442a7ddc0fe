#pragma once
// Putting a script-library item into the active document.
#include "workspace/documents/sidepanel/WebItem.h"

// Inserts the item in one undo step: its body at the caret (tabs as two blanks, even when empty),
// its head into the page head, its body attribute; then the editor takes the focus. Nothing
// without an open document; false then.
bool InsertScriptLibraryItem(const TItem &item);
