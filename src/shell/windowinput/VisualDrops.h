#pragma once
// A row dragged from the side panel onto the visual editor. The drag is taken only when it is the
// program's own drag from a page with a text; the caret follows the mouse, and the drop does what
// the same drop does on the code editor, for the page shown. Anything else dragged over the view
// (another program's data, files) is refused here and never reaches the page.
#include <QObject>
#include <QPoint>

class QDragMoveEvent;
class QDropEvent;
class TVisualEditor;

class TVisualDrops : public QObject
{
    Q_OBJECT

public:
    // Takes the drags the editor hands over; lives as long as the editor.
    explicit TVisualDrops(TVisualEditor &editor);

    // At: the point of the editor.
    void DragOver(QDragMoveEvent *event, const QPoint &at);
    void DragDrop(QDropEvent *event, const QPoint &at);

private:
    void placeCaret();
    void drop();

    TVisualEditor &m_editor;
    QPoint m_caretPoint;
    bool m_caretPending = false;
    QPoint m_dropPoint;
    int m_dropPage = -1; // the side page shown at the drop
    bool m_dropPending = false;
};
