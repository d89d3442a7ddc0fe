/*
 * Implements the panel fixture: SetUp records every panel signal in the fixture's lists and
 * counters, then writes a 100 by 80 picture and loads it, ending the test at once if the load
 * fails. The mouse helpers deliver input to the panel's area overlay in display pixels.
 */
#include "PanelFixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

void PanelTest::SetUp()
{
    // Connected before the picture is loaded, so status messages sent during the load are
    // recorded.
    QObject::connect(&panel, &TAreawrightPanel::OnStatusMessage, [this](const QString &t) { status << t; });
    QObject::connect(&panel, &TAreawrightPanel::OnAreaHint, [this](const QString &t) { hints << t; });
    QObject::connect(&panel, &TAreawrightPanel::OnMousePosHint, [this](const QString &t) { positions << t; });
    QObject::connect(&panel, &TAreawrightPanel::OnAreaCreated, [this] { ++created; });
    QObject::connect(&panel, &TAreawrightPanel::OnAreaSelected, [this] { ++selectedEvents; });
    QObject::connect(&panel, &TAreawrightPanel::OnBeforeSelectionChange, [this] { ++beforeSelection; });
    QObject::connect(&panel, &TAreawrightPanel::OnContextMenu, [this] { ++contextMenus; });
    QObject::connect(&panel, &TAreawrightPanel::OnUpdateAreas, [this] { ++updatedAreas; });
    picturePath = WritePicture(QStringLiteral("map.png"), PictureWidth, PictureHeight);
    ASSERT_TRUE(panel.LoadGraphic(picturePath, true));
}

QString PanelTest::WritePicture(const QString &name, int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    const QString path = tree.path(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// Only one loop runs: a positive count zooms in, a negative one zooms out, and zero leaves the
// zoom alone.
void PanelTest::Zoom(int steps)
{
    for (int i = 0; i < steps; ++i)
        panel.ZoomIn();
    for (int i = 0; i > steps; --i)
        panel.ZoomOut();
}

void PanelTest::Click(QPoint at, Qt::MouseButton button)
{
    QTest::mouseClick(panel.AreaOverlay(), button, Qt::NoModifier, at);
}

void PanelTest::MoveTo(QPoint at, Qt::MouseButtons held)
{
    QWidget *overlay = panel.AreaOverlay();
    // Built by hand so the move carries the held buttons, with the global position mapped from the
    // overlay point.
    QMouseEvent move(QEvent::MouseMove, at, overlay->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(overlay, &move);
}

void PanelTest::DoubleClick(QPoint at)
{
    QWidget *overlay = panel.AreaOverlay();
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(overlay, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, at);
}

void PanelTest::Drag(QPoint from, const QList<QPoint> &path)
{
    QWidget *overlay = panel.AreaOverlay();
    QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, from);
    // Hold the button until the press counts as a drag; a loaded machine may take longer.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !panel.IsClickPending(); }, 10000));
    // Every move carries the left button; the release comes at the last point, or where the press
    // began if the path is empty.
    for (const QPoint &p : path)
        MoveTo(p, Qt::LeftButton);
    QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, path.isEmpty() ? from : path.last());
}
