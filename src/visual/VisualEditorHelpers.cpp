/*
 * Null-tolerant helpers over TVisualEditor for callers that may have no editor: each gives an
 * empty element or document, or false, when the editor is null, a load outlasts its wait, or no
 * document is held. Selection helpers first wait for any load, then refresh the snapshot from the
 * page before reading the selected element from it. Layer moves accept only a positioned element,
 * step its z-index by one and set it as a style.
 */
#include "visual/VisualEditorHelpers.h"

#include "visual/VisualEditor.h"
#include "visual/VisualUndoStep.h"

#include <algorithm>
#include <limits>

// Without an editor these give an empty element rather than calling into a page.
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
    QStringLiteral("APPLET"),   QStringLiteral("BUTTON"),  QStringLiteral("DIV"),      QStringLiteral("EMBED"),
    QStringLiteral("FIELDSET"), QStringLiteral("HR"),      QStringLiteral("IFRAME"),   QStringLiteral("IMG"),
    QStringLiteral("INPUT"),    QStringLiteral("MARQUEE"), QStringLiteral("OBJECT"),   QStringLiteral("SELECT"),
    QStringLiteral("SPAN"),     QStringLiteral("TABLE"),   QStringLiteral("TEXTAREA"),
};

namespace {

// True only for a selected element (nonzero id) whose tag is listed, compared case-insensitively,
// and whose position is absolute or relative.
bool isPositioned(const VisualSnapshot &snapshot)
{
    if (snapshot.elementId == 0 || !PositionableTags.contains(snapshot.elementTag, Qt::CaseInsensitive))
        return false;
    return snapshot.elementPosition.compare(QLatin1String("absolute"), Qt::CaseInsensitive) == 0
           || snapshot.elementPosition.compare(QLatin1String("relative"), Qt::CaseInsensitive) == 0;
}

} // namespace

VisualElement GetSelectedElement(TVisualEditor *edit)
{
    // The page is asked afresh because the pushed snapshot may not have arrived yet.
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
    // This snapshot is the one GetSelectedElement just refreshed.
    if (element.isNull() || !isPositioned(edit->Snapshot()))
        return false;
    const QString next = SteppedZIndex(edit->Snapshot().elementZIndex, up);
    if (next.isEmpty())
        return false;
    const VisualUndoStep step(*edit);
    return element.setStyle(QStringLiteral("z-index"), next);
}

// Example: " 5" up gives "6"; "2147483647" up stays "2147483647"; "auto" gives an empty string, so
// MoveSelectionLayer returns false.
QString SteppedZIndex(const QString &zIndex, bool up)
{
    // Read wide and kept within the range a page's z-index has, so no number a page holds overflows.
    bool ok = false;
    const qint64 value = zIndex.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    constexpr qint64 lowest = std::numeric_limits<qint32>::min();
    constexpr qint64 highest = std::numeric_limits<qint32>::max();
    return QString::number(std::clamp(value + (up ? 1 : -1), lowest, highest));
}

void PlaceCaretAtPoint(TVisualEditor *edit, int x, int y)
{
    // The caret's result is dropped; nothing happens when the wait runs out.
    if (edit && edit->WaitWhileBusy())
        edit->PlaceCaretAtPoint(QPoint(x, y));
}

bool SetElementAttribute(const VisualElement &element, const QString &name, const QString &value)
{
    return !element.isNull() && element.setAttribute(name, value);
}

int HtmlFontSizeToPoints(int size)
{
    // Sizes 1 to 7 map through the table (3 gives 12); any other size gives 2.
    static constexpr int points[] = {8, 10, 12, 14, 18, 24, 36};
    return size >= 1 && size <= 7 ? points[size - 1] : 2;
}

} // namespace VisualEditorHelpers
