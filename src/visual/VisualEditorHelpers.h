#pragma once
// The routines every piece of code uses to reach into the visual editor's page: the selected
// element, the page document, layer moves of positioned elements, the caret under the mouse, one
// attribute write, and HTML font sizes in points. None of them reports an error: a failure gives
// the routine's "nothing" result (a null element or document, false, or no action).
#include "visual/VisualElement.h"

#include <QString>
#include <QStringList>

class TVisualEditor;

// The page document of the visual editor, reached through its editor.
class VisualDocument
{
public:
    VisualDocument() = default;
    explicit VisualDocument(TVisualEditor *editor) : m_editor(editor) {}
    bool isNull() const { return m_editor.isNull(); }
    TVisualEditor *editor() const { return m_editor; }
    VisualElement body() const;
    // A new element from a whole start tag ("<input type=\"button\" name=\"b\">") or a tag name.
    VisualElement createElement(const QString &markup) const;

private:
    QPointer<TVisualEditor> m_editor;
};

namespace VisualEditorHelpers {

// The tags that can carry a layer position, compared without regard to case.
extern const QStringList PositionableTags;

// Waits while the editor is busy (bounded), then the element the user has selected: a control
// selected as a whole, else the element that holds the text selection or the caret.
VisualElement GetSelectedElement(TVisualEditor *edit);
// Waits while busy, then the page document; null without a document.
VisualDocument GetEditDocument(TVisualEditor *edit);
// True when the selected element's tag is positionable and its inline style position is
// "absolute" or "relative". Reads the last snapshot, so it never waits on the page.
bool IsSelectionPositioned(TVisualEditor *edit);
// One layer up (z-index + 1) or down (z-index - 1); false, with nothing written, when the
// selection is not positioned or its z-index is not a whole number.
bool MoveSelectionLayer(TVisualEditor *edit, bool up);
// The z-index one layer up or down from a stored one, kept within the 32-bit range; empty when the
// stored value is no integer.
QString SteppedZIndex(const QString &zIndex, bool up);
// The caret to the point (X, Y) of the editor.
void PlaceCaretAtPoint(TVisualEditor *edit, int x, int y);
// Writes one attribute ("class" in any case writes the class name); false without an element.
bool SetElementAttribute(const VisualElement &element, const QString &name, const QString &value);
// HTML font size 1 to 7 in points: 8, 10, 12, 14, 18, 24, 36; any other size gives 2.
int HtmlFontSizeToPoints(int size);

} // namespace VisualEditorHelpers
