// The panel's mouse: telling a click from a press-and-drag, hovering and selecting, drawing
// rectangles, circles and polygons, and moving and resizing areas.
//
// A press starts the click timer. Released before it fires, the press was a click: it selects in
// the arrow mode and places a corner, centre or point in the drawing modes. Held until it fires,
// the press is replayed as a real press, which in the arrow mode starts moving the area under
// the pointer, or resizing it when a handle is under the pointer.
#include "imagemap/AreawrightPanel.h"

#include "platform/PromptService.h"

#include <cstdlib>

namespace {

constexpr int InteractivePolygonPoints = 100; // a polygon drawn by hand ends at its 100th point

QString PolygonPointPrompt(int fixedPoints)
{
    if (fixedPoints >= InteractivePolygonPoints - 1)
        return QStringLiteral("Click last point.");
    if (fixedPoints < 3)
        return QStringLiteral("Click point #%1.").arg(fixedPoints + 1);
    return QStringLiteral("Click point #%1. Dbl-Click to end.").arg(fixedPoints + 1);
}

int CircleRadius(QPoint centre, QPoint pointer)
{
    return std::abs(pointer.x() - centre.x()) + std::abs(pointer.y() - centre.y());
}

} // namespace

void TAreawrightPanel::ImageMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (!m_clickTimer.isActive()) {
        // A fresh press: a release swallowed by a message box must not cost the next click.
        m_ignoreNextRelease = false;
        m_pending = {Button, Shift, QPoint(X, Y)};
        m_clickTimer.start();
        return;
    }
    m_clickTimer.stop();
    if (!HasPicture() || Button != Qt::LeftButton)
        return;
    if (m_areaMode != asNone || m_construction.active || m_move.active || m_resize.active)
        return;
    const QPoint point = CurrentScale().PointerToPicture({X, Y});
    const TAreaHit hit = m_map.AreaUnderPoint(point);
    if (!hit.found())
        return;
    if (hit.Handle.found())
        StartResize(hit.Index, hit.Handle.Handle, point);
    else
        StartMove(hit.Index, {X, Y});
}

void TAreawrightPanel::ClickTimerFired()
{
    ImageMouseDown(m_pending.button, m_pending.shift, m_pending.position.x(), m_pending.position.y());
}

void TAreawrightPanel::ImageMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (m_clickTimer.isActive()) {
        m_clickTimer.stop();
        SelectAreaAtPointer(Button, {X, Y});
    }
    if (!HasPicture())
        return;
    if (Button == Qt::RightButton) {
        if (m_construction.active)
            CancelShape();
        else
            emit OnContextMenu();
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    if (m_ignoreNextRelease) {
        m_ignoreNextRelease = false;
        return;
    }
    if (m_move.active) {
        FinishMove();
        emit OnAreaSelected();
    } else if (m_resize.active) {
        FinishResize();
    } else if (m_areaMode != asNone) {
        if (m_construction.active)
            FurtherClick({X, Y});
        else
            FirstClick({X, Y});
    }
}

void TAreawrightPanel::SelectAreaAtPointer(Qt::MouseButton button, QPoint position)
{
    m_lastPointer = position;
    if (m_construction.active || m_move.active || m_resize.active)
        return;
    if (m_areaMode != asNone || m_map.Count() == 0 || button != Qt::LeftButton) {
        emit OnAreaSelected();
        return;
    }
    m_map.SetHoverIndex(-1);
    UpdateHoverArea();
    const int hover = m_map.HoverIndex();
    emit OnBeforeSelectionChange();
    const int selected = m_map.SelectedIndex();
    if (selected >= 0) {
        DrawAreaRegular(selected);
        m_map.SetSelectedIndex(-1);
    }
    emit OnAreaSelected();
    if (hover < 0)
        return;
    m_map.SetSelectedIndex(hover);
    DrawAreaSelected(hover);
    emit OnAreaSelected();
}

void TAreawrightPanel::ImageMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (!HasPicture())
        return;
    m_lastPointer = {X, Y};
    const AreaGeometry::Scale scale = CurrentScale();
    if (X < 0 || Y < 0 || X > scale.DW || Y > scale.DH) {
        if (m_construction.active && !m_pointerOutside)
            SetPanelCursor(QCursor(Qt::ArrowCursor));
        m_pointerOutside = true;
        m_sketchOverlay->update();
        emit OnMousePosHint(QString());
        return;
    }
    const QPoint point = scale.PointerToPicture({X, Y});
    emit OnMousePosHint(QStringLiteral("X: %1  Y: %2").arg(point.x()).arg(point.y()));
    m_pointerOutside = false;
    if (m_move.active)
        TrackMove({X, Y});
    else if (m_resize.active)
        TrackResize({X, Y});
    else if (m_areaMode == asNone)
        UpdateHoverArea();
    else if (m_construction.active)
        TrackBand({X, Y});
    m_sketchOverlay->update();
}

void TAreawrightPanel::UpdateHoverArea()
{
    SetPanelCursor(QCursor(Qt::ArrowCursor));
    if (m_map.Count() == 0)
        return;
    const TAreaHit hit = m_map.AreaUnderPoint(CurrentScale().PointerToPicture(m_lastPointer));
    const int selected = m_map.SelectedIndex();
    if (!hit.found()) {
        m_map.SetHoverIndex(-1);
        RedrawAllRegular(selected);
        emit OnAreaHint(QString());
        // Only an area's own text is taken back; a report the status bar shows (such as the areas
        // left out of a map read from a page) stays while the pointer passes over the picture.
        if (m_statusNamesArea)
            StatusPrompt(QString());
        return;
    }
    m_map.SetHoverIndex(hit.Index);
    ReportAreaHint(hit.Index, hit.Handle.Handle);
    for (int i = 0; i < m_map.Count(); ++i)
        if (i != hit.Index && i != selected)
            DrawAreaRegular(i);
    if (hit.Index != selected)
        DrawAreaHover(hit.Index);
    const TAreaRec *area = m_map.HoverArea();
    if (!m_statusReportStands) {
        StatusPrompt(QStringLiteral("URL: ") + QString::fromUtf8(area->Href) + QStringLiteral(" - MouseOver: ")
                     + QString::fromUtf8(area->StatusText));
        m_statusNamesArea = true;
    }
    SetPanelCursor(QCursor(hit.Handle.found() ? hit.Handle.Cursor : Qt::PointingHandCursor));
}

// ---- drawing shapes ----

void TAreawrightPanel::FirstClick(QPoint position)
{
    m_construction = {true, m_areaMode, position, position, {}};
    switch (m_areaMode) {
    case asRectangle: StatusPrompt(QStringLiteral("Click bottom right corner")); break;
    case asCircle: StatusPrompt(QStringLiteral("Size your circle. Click to accept.")); break;
    case asPolygon:
        m_construction.points = {position};
        StatusPrompt(PolygonPointPrompt(1));
        break;
    case asNone: break;
    }
    m_sketchOverlay->update();
}

// The release point counts as the last pointer movement before the click.
void TAreawrightPanel::FurtherClick(QPoint position)
{
    TrackBand(position);
    const AreaGeometry::Scale scale = CurrentScale();
    Construction &c = m_construction;
    switch (c.shape) {
    case asRectangle: {
        const QPoint a = scale.PointerToPicture(c.anchor), b = scale.PointerToPicture(c.current);
        const TAreaBox box = AreaGeometry::Normalized({a.x(), a.y(), b.x(), b.y()});
        FinishShape(m_map.AddRectArea(box.X1, box.Y1, box.X2, box.Y2), true,
                    QStringLiteral("Click upper left corner of new area ONCE to begin"));
        break;
    }
    case asCircle: {
        const QPoint centre = scale.PointerToPicture(c.anchor);
        const int r = CircleRadius(centre, scale.PointerToPicture(c.current));
        FinishShape(m_map.AddCircleArea(centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r), true,
                    QStringLiteral("Click center of circle."));
        break;
    }
    case asPolygon:
        c.points.append(c.current);
        c.anchor = c.current;
        StatusPrompt(PolygonPointPrompt(int(c.points.size())));
        if (c.points.size() >= InteractivePolygonPoints)
            CompletePolygon(false);
        break;
    case asNone: break;
    }
    m_sketchOverlay->update();
}

void TAreawrightPanel::TrackBand(QPoint position)
{
    Construction &c = m_construction;
    if (c.shape == asCircle) {
        const int r = CircleRadius(c.anchor, position);
        const AreaGeometry::Scale scale = CurrentScale();
        if (c.anchor.x() - r < 0 || c.anchor.y() - r < 0 || c.anchor.x() + r > scale.DW || c.anchor.y() + r > scale.DH)
            return;
    }
    c.current = position;
    m_sketchOverlay->update();
}

void TAreawrightPanel::CancelShape()
{
    const TAreaStyle shape = m_construction.shape;
    m_construction = Construction();
    m_sketchOverlay->update();
    switch (shape) {
    case asRectangle: StatusPrompt(QStringLiteral("Click upper left corner")); break;
    case asCircle: StatusPrompt(QStringLiteral("Click center of circle.")); break;
    case asPolygon: StatusPrompt(QStringLiteral("Click on point #1.")); break;
    case asNone: break;
    }
}

void TAreawrightPanel::CompletePolygon(bool byDoubleClick)
{
    const AreaGeometry::Scale scale = CurrentScale();
    QList<QPoint> points;
    for (const QPoint &p : m_construction.points)
        points << scale.PointerToPicture(p);
    if (byDoubleClick)
        m_construction = Construction();
    FinishShape(m_map.AddPolygonArea(false, points), !byDoubleClick, QStringLiteral("Click point #1."));
}

// The new area is under the pointer. The construction mark lasts until the final prompt. A
// handler of OnAreaCreated that leaves the drawing mode (back to the arrow) has given that mode's
// prompt, which stays: a prompt to draw the next shape would then be wrong.
void TAreawrightPanel::FinishShape(int index, bool keepMarkUntilPrompt, const QString &finalPrompt)
{
    if (!keepMarkUntilPrompt)
        m_construction = Construction();
    m_areaOverlay->update();
    m_map.SetHoverIndex(index);
    const TAreaStyle drawingMode = m_areaMode;
    emit OnAreaCreated();
    if (m_areaMode == drawingMode)
        StatusPrompt(finalPrompt);
    m_construction = Construction();
    m_sketchOverlay->update();
}

void TAreawrightPanel::ImageDblClick()
{
    if (!HasPicture())
        return;
    if (m_areaMode == asPolygon && m_construction.active && m_construction.shape == asPolygon) {
        m_ignoreNextRelease = true;
        if (m_construction.points.size() < 3) {
            CancelShape();
            StatusPrompt(QStringLiteral("Not enough points"));
            ::ShowMessage(QStringLiteral("A polygon must have 3 points or more...\r\n\r\nPolygon creation aborted"));
            StatusPrompt(QStringLiteral("Click point #1."));
        } else {
            CompletePolygon(true);
        }
    }
    m_construction = Construction();
    m_move.active = false;
    m_resize.active = false;
    m_sketchOverlay->update();
}

// ---- moving and resizing ----

void TAreawrightPanel::StartMove(int index, QPoint displayPoint)
{
    const TAreaRec *area = m_map.Area(index);
    m_move = {true, index, 0, displayPoint, *area, *area};
    m_sketchOverlay->update();
    StatusPrompt(QStringLiteral("Moving area..."));
}

void TAreawrightPanel::StartResize(int index, int handle, QPoint picturePoint)
{
    const TAreaRec *area = m_map.Area(index);
    m_resize = {true, index, handle, picturePoint, *area, *area};
    m_sketchOverlay->update();
    StatusPrompt(QStringLiteral("Resizing area..."));
}

void TAreawrightPanel::TrackMove(QPoint position)
{
    const AreaGeometry::Scale scale = CurrentScale();
    const QPoint offset(scale.DragDistance(position.x() - m_move.start.x()),
                        scale.DragDistance(position.y() - m_move.start.y()));
    if (const auto moved = AreaGeometry::Moved(m_move.original, offset, scale.W, scale.H))
        m_move.ghost = *moved;
}

void TAreawrightPanel::TrackResize(QPoint position)
{
    const AreaGeometry::Scale scale = CurrentScale();
    const QPoint pointer(scale.DragDistance(position.x()), scale.DragDistance(position.y()));
    const QPoint offset = pointer - m_resize.start;
    if (const auto resized = AreaGeometry::Resized(m_resize.original, m_resize.handle, offset, pointer, scale.W,
                                                   scale.H))
        m_resize.ghost = *resized;
}

void TAreawrightPanel::FinishMove()
{
    const Drag move = m_move;
    m_move = Drag();
    ReplaceArea(move, move.ghost);
    emit OnUpdateAreas();
}

void TAreawrightPanel::FinishResize()
{
    const Drag resize = m_resize;
    m_resize = Drag();
    TAreaGeometry shape = resize.ghost;
    if (shape.Shape != asPolygon)
        shape.Box = AreaGeometry::Normalized(shape.Box);
    ReplaceArea(resize, shape);
}

// The dragged area leaves its place and comes back at the end of the list with its texts.
void TAreawrightPanel::ReplaceArea(const Drag &drag, TAreaGeometry shape)
{
    m_sketchOverlay->update();
    const TAreaRec *area = m_map.Area(drag.index);
    // The list may have changed under the drag (an area deleted by a key); then nothing is replaced.
    if (area && static_cast<const TAreaGeometry &>(*area) == drag.original) {
        const TAreaTexts texts = *area;
        m_map.RemoveArea(drag.index);
        // The hint under the pointer gives the area's new place, not the one it left.
        ReportAreaHint(m_map.AddArea(shape, texts), -1);
    }
    m_areaOverlay->update();
    StatusPrompt(QString());
}
