#include "shell/windowinput/VisualDrops.h"

#include "shell/sidepanel/SidePanel.h"
#include "visual/VisualEditor.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTimer>

#include <utility>

namespace {

// Accepts the event when it is the side panel's own drag, else refuses it.
bool takeSidePanelDrag(QDropEvent *event)
{
    if (!IsSidePanelDrop(event->mimeData())) {
        event->ignore();
        return false;
    }
    event->acceptProposedAction();
    return true;
}

} // namespace

TVisualDrops::TVisualDrops(TVisualEditor &editor) : QObject(&editor), m_editor(editor)
{
    connect(&editor, &TVisualEditor::DragOver, this, &TVisualDrops::DragOver);
    connect(&editor, &TVisualEditor::DragDrop, this, &TVisualDrops::DragDrop);
}

// The page is asked only after the event: the drag's own loop is running, and a call into the
// page waits for its answer, while more of the drag's moves come. Moves in between only change
// the point the caret goes to.
void TVisualDrops::DragOver(QDragMoveEvent *event, const QPoint &at)
{
    if (!takeSidePanelDrag(event))
        return;
    m_caretPoint = at;
    if (!std::exchange(m_caretPending, true))
        QTimer::singleShot(0, this, &TVisualDrops::placeCaret);
}

// The insertion, and a note it may show, come after the event, outside the drag's handling; what
// goes in is that of the side page shown at the drop.
void TVisualDrops::DragDrop(QDropEvent *event, const QPoint &at)
{
    if (!takeSidePanelDrag(event))
        return;
    m_dropPoint = at;
    m_dropPage = SidePanel()->ActivePage();
    if (!std::exchange(m_dropPending, true))
        QTimer::singleShot(0, this, &TVisualDrops::drop);
}

void TVisualDrops::placeCaret()
{
    m_caretPending = false;
    if (!m_dropPending)
        m_editor.PlaceCaretAtPoint(m_caretPoint);
}

void TVisualDrops::drop()
{
    m_dropPending = false;
    if (!SidePanel())
        return;
    m_editor.PlaceCaretAtPoint(m_dropPoint);
    SidePanel()->DropOnEditor(m_dropPage);
}
