// The panel's model operations, colouring, selection, drawing mode and painting.
// Picture loading and zoom are in AreawrightPanelPicture.cpp, the mouse in AreawrightPanelMouse.cpp.
#include "imagemap/AreawrightPanel.h"

#include "imagemap/AreawrightCursors.h"
#include "imagemap/AreawrightPanelViews.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr int ClickInterval = 250; // a press held this long starts a drag instead of a click

} // namespace

TAreawrightPanel::TAreawrightPanel(QWidget *parent) : QWidget(parent)
{
    // Tracking delivers moves with no button held, which hovering and the rubber band need.
    setMouseTracking(true);
    m_displayView = new PictureView(this);
    // Each later child stacks above the earlier ones. raise() keeps the sketch overlay above the
    // area overlay, so sketches are drawn over the areas.
    m_areaOverlay = new AreaOverlayView(this, this);
    m_sketchOverlay = new SketchOverlayView(this, this);
    m_sketchOverlay->raise();
    m_clickTimer.setInterval(ClickInterval);
    connect(&m_clickTimer, &QTimer::timeout, this, &TAreawrightPanel::ClickTimerFired);
    // The map calls back through this to rebuild the markup. The map is a member, so it cannot
    // outlive the panel it captures.
    m_map.RegenerateHTML = [this] { RegenerateHTML(); };
    FitToPicture();
}

TAreawrightPanel::~TAreawrightPanel() = default;

// ---- list operations ----

void TAreawrightPanel::CutSelectedArea()
{
    // The map reports whether an area was removed; when none was, nothing repaints and no events
    // are raised.
    if (m_map.CutSelectedArea())
        ShowSelectedAreaRemoved();
}

void TAreawrightPanel::DeleteSelectedArea()
{
    if (m_map.DeleteSelectedArea())
        ShowSelectedAreaRemoved();
}

void TAreawrightPanel::ShowSelectedAreaRemoved()
{
    // The hint described the area under the pointer, which may be the one just removed.
    emit OnAreaHint(QString());
    // No area stays selected or hovered, so every area gets the regular colours.
    RedrawAllRegular();
    m_areaOverlay->update();
    // The pointer may have been over a handle of the removed area, which had set a resize cursor.
    SetPanelCursor(QCursor(Qt::ArrowCursor));
    ReportAreasChanged();
}

void TAreawrightPanel::PasteArea()
{
    // Shift is read from the keyboard at the time of the call, so it works from a menu or a
    // shortcut as well as from a click.
    const bool inPlace = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    const int index = m_map.PasteArea(inPlace);
    // A negative index means nothing was pasted.
    if (index < 0)
        return;
    DrawAreaSelected(index);
    m_areaOverlay->update();
    ReportAreasChanged();
}

// The list of areas and the selection both changed: whoever lists the areas or shows the
// selected one follows.
void TAreawrightPanel::ReportAreasChanged()
{
    emit OnUpdateAreas();
    emit OnAreaSelected();
}

void TAreawrightPanel::ClearMap()
{
    m_map.StartEmptyLists();
    m_map.DefaultURL.clear();
    m_map.DefaultTarget.clear();
    m_sourceImage = QImage();
    SetDisplayImage(QImage());
    m_graphicFilename.clear();
    // Drops any shape, move, resize or pending press that belonged to the old picture.
    EndEditingStates();
    SetPanelCursor(QCursor(Qt::ArrowCursor));
    m_areaOverlay->update();
}

void TAreawrightPanel::ReportAreaHint(int Index, int Handle)
{
    // With no area to describe, no hint is emitted and the last one stays.
    if (Index < 0 || m_map.Count() == 0)
        return;
    emit OnAreaHint(m_map.AreaHint(Index, Handle));
}

// ---- colouring and selection ----

void TAreawrightPanel::GiveColors(int index, const QColor &grid, const QColor &box)
{
    TAreaRec *area = m_map.Area(index);
    // Area returns null for an index out of range. When the colours already match, nothing
    // repaints, so hovering on every move costs no redraw.
    if (!area || (area->GridColor == grid && area->BoxColor == box))
        return;
    area->GridColor = grid;
    area->BoxColor = box;
    m_areaOverlay->update();
}

void TAreawrightPanel::DrawAreaRegular(int Index)
{
    GiveColors(Index, m_map.Colors.RegularGridColor, m_map.Colors.RegularBoxColor);
}

void TAreawrightPanel::DrawAreaHover(int Index)
{
    GiveColors(Index, m_map.Colors.MouseOverGridColor, m_map.Colors.MouseOverBoxColor);
}

void TAreawrightPanel::DrawAreaSelected(int Index)
{
    GiveColors(Index, m_map.Colors.SelectedGridColor, m_map.Colors.SelectedBoxColor);
}

void TAreawrightPanel::RedrawAllRegular(int except)
{
    // The excepted area, such as the selected one, keeps its colour.
    for (int i = 0; i < m_map.Count(); ++i)
        if (i != except)
            DrawAreaRegular(i);
}

void TAreawrightPanel::SetSelectedArea(int Index)
{
    // -1 clears the selection. Any other index the map lacks changes nothing, but the overlay
    // still repaints and OnAreaSelected is still raised.
    if (Index == -1) {
        m_map.SetSelectedIndex(-1);
        RedrawAllRegular();
    } else if (m_map.Area(Index)) {
        // Clearing the hover and recolouring everything first turns the old selection and the
        // hovered area regular before the new selection is coloured.
        m_map.SetHoverIndex(-1);
        RedrawAllRegular();
        m_map.SetSelectedIndex(Index);
        DrawAreaSelected(Index);
    }
    m_areaOverlay->update();
    emit OnAreaSelected();
}

// ---- drawing mode, prompts and cursors ----

void TAreawrightPanel::SetAreaMode(TAreaStyle Mode)
{
    m_areaMode = Mode;
    // Switching the mode abandons a shape being drawn and a move.
    m_construction.active = false;
    m_move.active = false;
    m_sketchOverlay->update();
    SetPanelCursor(AreaModeCursor(Mode));
    switch (Mode) {
    case asRectangle: StatusPrompt(QStringLiteral("Click upper left corner of new area ONCE to begin")); break;
    case asCircle: StatusPrompt(QStringLiteral("Click center of circle")); break;
    case asPolygon: StatusPrompt(QStringLiteral("Click point #1.")); break;
    case asNone: StatusPrompt(QString()); break;
    }
}

void TAreawrightPanel::CancelConstruction()
{
    if (!m_construction.active)
        return;
    CancelShape();
    emit OnMousePosHint(QString());
    m_areaOverlay->update();
}

void TAreawrightPanel::StatusPrompt(const QString &text)
{
    // A new prompt neither names an area nor stands as a report. A caller that wants a standing
    // report sets the flag after this call.
    m_statusNamesArea = false;
    m_statusReportStands = false;
    emit OnStatusMessage(text);
}

void TAreawrightPanel::EndStatusReport()
{
    // Only a standing report is cleared; a prompt or an area text stays.
    if (m_statusReportStands)
        StatusPrompt(QString());
}

// The cursor follows the pointer over the panel, the picture and the area overlay; elsewhere the
// other widgets show their own.
void TAreawrightPanel::SetPanelCursor(const QCursor &cursor)
{
    for (QWidget *widget : {static_cast<QWidget *>(this), m_displayView, m_areaOverlay})
        widget->setCursor(cursor);
}

void TAreawrightPanel::EndEditingStates()
{
    // Stopping the timer keeps a press made over the old picture from being replayed.
    m_construction = Construction();
    m_move = Drag();
    m_resize = Drag();
    m_clickTimer.stop();
    m_ignoreNextRelease = false;
    m_sketchOverlay->update();
    // The pointer's place and the area it was over belong to the picture that was shown.
    emit OnAreaHint(QString());
    emit OnMousePosHint(QString());
}

// ---- painting ----

void TAreawrightPanel::PaintAreas(QPainter &painter) const
{
    if (!HasPicture())
        return;
    const AreaGeometry::Scale scale = CurrentScale();
    for (const TAreaRec &area : m_map.Areas())
        AreaPainter::PaintArea(painter, area, scale);
}

QList<SketchFigure> TAreawrightPanel::SketchFigures() const
{
    QList<SketchFigure> figures;
    const AreaGeometry::Scale scale = CurrentScale();
    if (m_move.active)
        figures << AreaPainter::MoveGhost(m_move.ghost, scale);
    if (m_resize.active)
        figures << AreaPainter::ResizeGhost(m_resize.ghost, m_resize.handle, scale);
    if (!m_construction.active)
        return figures;
    const Construction &c = m_construction;
    // The fixed polygon edges show once there are at least two points.
    if (c.shape == asPolygon && c.points.size() > 1)
        figures << SketchFigure{SketchFigure::Polyline, c.points};
    // While the pointer is off the picture, only the fixed polygon edges show and no rubber band
    // is drawn.
    if (m_pointerOutside)
        return figures;
    switch (c.shape) {
    case asRectangle: figures << SketchFigure{SketchFigure::Box, {c.anchor, c.current}}; break;
    case asCircle: {
        const QPoint d = c.current - c.anchor;
        // The radius is the sum of the x and y distances. For example, anchor (50, 50) and pointer
        // (53, 54) give r = 7 and the box (43, 43) to (57, 57).
        const int r = std::abs(d.x()) + std::abs(d.y());
        figures << SketchFigure{SketchFigure::Ellipse, {c.anchor - QPoint(r, r), c.anchor + QPoint(r, r)}};
        break;
    }
    // The polygon band runs from the last fixed point to the pointer.
    case asPolygon: figures << SketchFigure{SketchFigure::Polyline, {c.anchor, c.current}}; break;
    case asNone: break;
    }
    return figures;
}

void TAreawrightPanel::mouseMoveEvent(QMouseEvent *event)
{
    // The event comes in panel coordinates. Taking off the picture view's position makes it
    // relative to the displayed picture, as ImageMouseMove expects.
    const QPoint p = event->position().toPoint() - m_displayView->pos();
    ImageMouseMove(event->modifiers(), p.x(), p.y());
}
