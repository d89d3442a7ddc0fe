#pragma once
// The three child widgets of TAreawrightPanel: the displayed picture, the overlay that paints the
// areas and takes the mouse, and the overlay that shows rubber bands and ghosts.
#include "imagemap/AreaPainter.h"

#include <QImage>
#include <QWidget>

class QPainter;

// What the two overlays ask of the panel that holds them: its painting and its mouse handling.
class AreaViewsHost
{
public:
    virtual ~AreaViewsHost() = default;
    // Mouse input, positions in display pixels relative to the displayed picture.
    virtual void ImageMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    virtual void ImageMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    virtual void ImageMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    virtual void ImageDblClick() = 0;
    virtual void PaintAreas(QPainter &painter) const = 0;
    virtual QList<SketchFigure> SketchFigures() const = 0;
};

class PictureView : public QWidget
{
public:
    explicit PictureView(QWidget *parent);
    void setImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

class AreaOverlayView : public QWidget
{
public:
    AreaOverlayView(AreaViewsHost *panel, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    AreaViewsHost *m_panel;
};

class SketchOverlayView : public QWidget
{
public:
    SketchOverlayView(AreaViewsHost *panel, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AreaViewsHost *m_panel;
};
