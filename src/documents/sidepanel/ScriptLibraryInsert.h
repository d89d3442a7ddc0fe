#pragma once
// Putting a script-library item into the active document, or opening its file.
#include "documents/sidepanel/WebItem.h"

// Inserts the item in one undo step: its body at the caret (tabs as two blanks, even when empty),
// its head into the page head, its body attribute; then the editor takes the focus. Nothing
// without an open document; false then.
bool InsertScriptLibraryItem(const TItem &item);

// Opens the item's file as a document; false for no item.
bool EditScriptLibraryItem(const TItem *item);
