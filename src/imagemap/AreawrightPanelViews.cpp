/*
 * Three child widgets laid over the same rectangle. PictureView paints the copy it is handed, and
 * AreaOverlayView hands its painting and every mouse event to the host panel. SketchOverlayView
 * asks the host for figures and lets the mouse pass through to the widgets beneath. The overlays
 * keep a raw pointer to the host, which must outlive them.
 */
#include "imagemap/AreawrightPanelViews.h"

#include "imagemap/AreaPainter.h"

#include <QMouseEvent>
#include <QPainter>

PictureView::PictureView(QWidget *parent) : QWidget(parent)
{
    // The paint handler fills every pixel itself, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_image.isNull())
        painter.drawImage(QPoint(0, 0), m_image);
}

AreaOverlayView::AreaOverlayView(AreaViewsHost *panel, QWidget *parent) : QWidget(parent), m_panel(panel)
{
    // Moves arrive with no button held too, so the host sees hover.
    setMouseTracking(true);
}

void AreaOverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_panel->PaintAreas(painter);
}

void AreaOverlayView::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_panel->ImageMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void AreaOverlayView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_panel->ImageMouseMove(event->modifiers(), p.x(), p.y());
}

void AreaOverlayView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_panel->ImageMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

// The press that comes with a double-click has already been delivered on its own.
void AreaOverlayView::mouseDoubleClickEvent(QMouseEvent *)
{
    m_panel->ImageDblClick();
}

SketchOverlayView::SketchOverlayView(AreaViewsHost *panel, QWidget *parent) : QWidget(parent), m_panel(panel)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SketchOverlayView::paintEvent(QPaintEvent *)
{
    const QList<SketchFigure> figures = m_panel->SketchFigures();
    if (figures.isEmpty())
        return;
    QPainter painter(this);
    AreaPainter::DrawSketch(painter, figures);
}
