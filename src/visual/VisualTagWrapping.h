#pragma once
// Tags put around the visual editor's selection by the insert and format commands.
#include <QByteArray>

class TVisualEditor;

// The tags around the selection: pasted with Inner (the selection's markup) between them when it
// lies in one block; around each of its parts, the blocks kept, when it reaches over several and
// the tags make elements that stand inside text (a link, strong ...). False, with nothing
// changed, for other tags around such a selection.
bool WrapSelectionInTags(TVisualEditor &editor, const QByteArray &openTag, const QByteArray &inner,
                         const QByteArray &closeTag);
