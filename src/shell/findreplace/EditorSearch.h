#pragma once
// Finding, selecting and replacing in the documents the way the find dialogs and the search
// results need it. The source editor keeps each document's own bytes and speaks of positions with
// every line break counted as CR LF; the search speaks of characters. These routines work on the
// editor's bytes and hand the editor byte-exact selections, whatever the line ends and encoding.
#include "shell/findreplace/ExtendedSearch.h"

class DocumentWorkspace;
class TSynMemo;
struct TDocumentRec;

namespace EditorSearch {

// Selects the first occurrence that begins at the caret or later; false (nothing changed) when
// there is none.
bool SelectNext(TSynMemo &editor, const ExtendedSearch::Pattern &pattern);

// Selects the occurrence of a search hit: Position is as the hit gives it (characters, line breaks
// counted as CR LF). False when the text there is no longer the search text (compared ignoring case).
bool SelectHit(TSynMemo &editor, qsizetype position, const QString &searchText);

// The caret to the end of the selection, nothing selected.
void CollapseToSelectionEnd(TSynMemo &editor);

// Every occurrence in a document's store from the caret on (the active document) or from its start
// (any other) replaced by Replacement in the document's encoding, as one undo step; the document
// is marked modified when something changed. Returns the number replaced.
int ReplaceAll(DocumentWorkspace &workspace, TDocumentRec &record, const ExtendedSearch::Pattern &pattern,
               const QString &replacement, bool fromCaret);

} // namespace EditorSearch
