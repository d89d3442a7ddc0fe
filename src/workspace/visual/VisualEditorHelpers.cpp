/*
 * Helpers over TVisualEditor for callers that work with elements and documents. Each one checks
 * the editor pointer, waits while the editor is busy where the page is touched, and returns a null
 * element or false when it cannot answer. The positioning rules read the editor's snapshot rather
 * than asking the element.
 */
#include "workspace/visual/VisualEditorHelpers.h"

#include "workspace/visual/VisualEditor.h"

VisualElement VisualDocument::body() const
{
    return m_editor ? m_editor->Body() : VisualElement();
}

VisualElement VisualDocument::createElement(const QString &markup) const
{
    return m_editor ? m_editor->CreateElement(markup) : VisualElement();
}

namespace VisualEditorHelpers {

const QStringList PositionableTags = {
    QStringLiteral("APPLET"), QStringLiteral("BUTTON"),  QStringLiteral("DIV"),      QStringLiteral("EMBED"),
    QStringLiteral("FIELDSET"), QStringLiteral("HR"),    QStringLiteral("IFRAME"),   QStringLiteral("IMG"),
    QStringLiteral("INPUT"),  QStringLiteral("MARQUEE"), QStringLiteral("OBJECT"),   QStringLiteral("SELECT"),
    QStringLiteral("SPAN"),   QStringLiteral("TABLE"),   QStringLiteral("TEXTAREA"),
};

namespace {

bool isPositioned(const VisualSnapshot &snapshot)
{
    // Positioned only when the snapshot has an element (id not 0), its tag is in PositionableTags
    // in any case, and its position is absolute or relative; any other position value fails.
    if (snapshot.elementId == 0 || !PositionableTags.contains(snapshot.elementTag, Qt::CaseInsensitive))
        return false;
    return snapshot.elementPosition.compare(QLatin1String("absolute"), Qt::CaseInsensitive) == 0
           || snapshot.elementPosition.compare(QLatin1String("relative"), Qt::CaseInsensitive) == 0;
}

} // namespace

VisualElement GetSelectedElement(TVisualEditor *edit)
{
    if (!edit || !edit->WaitWhileBusy() || !edit->RefreshSnapshot())
        return {};
    return edit->SelectedElement();
}

VisualDocument GetEditDocument(TVisualEditor *edit)
{
    if (!edit || !edit->WaitWhileBusy() || !edit->HasDocument())
        return {};
    return VisualDocument(edit);
}

bool IsSelectionPositioned(TVisualEditor *edit)
{
    return edit && edit->HasDocument() && isPositioned(edit->Snapshot());
}

bool MoveSelectionLayer(TVisualEditor *edit, bool up)
{
    const VisualElement element = GetSelectedElement(edit);
    if (element.isNull() || !isPositioned(edit->Snapshot()))
        return false;
    bool ok = false;
    const int zIndex = edit->Snapshot().elementZIndex.trimmed().toInt(&ok);
    // An empty or non-integer z-index, such as auto, fails the conversion and nothing changes;
    // otherwise 3 becomes 4 going up and 2 going down.
    if (!ok)
        return false;
    return element.setStyle(QStringLiteral("z-index"), QString::number(up ? zIndex + 1 : zIndex - 1));
}

void PlaceCaretAtPoint(TVisualEditor *edit, int x, int y)
{
    if (edit && edit->WaitWhileBusy())
        edit->PlaceCaretAtPoint(QPoint(x, y));
}

bool SetElementAttribute(const VisualElement &element, const QString &name, const QString &value)
{
    return !element.isNull() && element.setAttribute(name, value);
}

int HtmlFontSizeToPoints(int size)
{
    static constexpr int points[] = {8, 10, 12, 14, 18, 24, 36};
    // Sizes 1 to 7 index the table, so 3 gives 12; anything else, including 0 and negatives, gives
    // 2.
    return size >= 1 && size <= 7 ? points[size - 1] : 2;
}

} // namespace VisualEditorHelpers
