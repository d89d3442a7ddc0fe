#pragma once
// Tags and markup put in at the visual editor's selection by the insert and format commands.
#include <QByteArray>

class TVisualEditor;

// The tags around the selection: pasted with Inner (the selection's markup) between them when it
// lies in one block; around each of its parts, the blocks kept, when it reaches over several and
// the tags make elements that stand inside text (a link, strong ...). False, with nothing
// changed, for other tags around such a selection.
bool WrapSelectionInTags(TVisualEditor &editor, const QByteArray &openTag, const QByteArray &inner,
                         const QByteArray &closeTag);

// Markup put in at the caret: markup that stands inside text goes in as it is, inside the caret's
// element, as one step of the undo; other markup, or at a selection, is pasted.
bool InsertAtCaretOrPaste(TVisualEditor &editor, const QByteArray &markup);
