#pragma once
// The three child widgets of TAreawrightPanel: the displayed picture, the overlay that paints the
// areas and takes the mouse, and the overlay that shows rubber bands and ghosts.
#include <QImage>
#include <QWidget>

class TAreawrightPanel;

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
    AreaOverlayView(TAreawrightPanel *panel, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TAreawrightPanel *m_panel;
};

class SketchOverlayView : public QWidget
{
public:
    SketchOverlayView(TAreawrightPanel *panel, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TAreawrightPanel *m_panel;
};
