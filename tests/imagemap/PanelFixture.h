#pragma once
// A panel with a 100 x 80 picture, the mouse driven the way the window system drives it, and the
// panel's events recorded.
#include "imagemap/AreawrightPanel.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <QStringList>
#include <gtest/gtest.h>

class PanelTest : public ::testing::Test
{
protected:
    static constexpr int PictureWidth = 100;
    static constexpr int PictureHeight = 80;

    void SetUp() override;

    // Writes a PNG of that size into the temporary folder and returns its path.
    QString WritePicture(const QString &name, int width, int height, QColor color = Qt::darkCyan);
    // Zooms in (positive) or out (negative) that many times.
    void Zoom(int steps);

    // Mouse input on the area overlay, in display pixels.
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void MoveTo(QPoint at, Qt::MouseButtons held = Qt::NoButton);
    // Press, release, press, double-click, release: what a double-click delivers.
    void DoubleClick(QPoint at);
    // A press held past the click interval, moved through `path`, released at its end.
    void Drag(QPoint from, const QList<QPoint> &path);

    TAreaBox BoxOf(int index) const { return panel.Map().Area(index)->Box; }
    QString LastStatus() const { return status.isEmpty() ? QString() : status.last(); }

    TempTree tree;
    PromptRecorder prompts;
    TAreawrightPanel panel;
    QString picturePath;
    QStringList status;
    QStringList hints;
    QStringList positions;
    int created = 0;
    int selectedEvents = 0;
    int beforeSelection = 0;
    int contextMenus = 0;
    int updatedAreas = 0;
};
