/*
 * Stores and restores window rectangles and states in the position file: saving writes State and
 * the normal rectangle as Left, Top, Right, Bottom, and restoring reads them back, shifts the
 * rectangle into a screen's work area with FitIntoWorkArea, then moves, resizes and sets the
 * state.
 */
#include "imagemap/window/XRFormUtils.h"

#include "common/IniUnit.h"
#include "platform/StartupGlobals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace XRFormUtils {

namespace {

QString &positionFileName()
{
    // A function-local static shared by every caller; SetPositionFileName replaces it for all
    // later reads and writes.
    static QString name = QStringLiteral("forminfo.ini");
    return name;
}

QString sectionOf(const QString &name)
{
    return name + QStringLiteral("Position");
}

QScreen *screenOfApplication()
{
    if (QWidget *active = QApplication::activeWindow(); active && active->screen())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

QString PositionFileName()
{
    return positionFileName();
}

void SetPositionFileName(const QString &name)
{
    positionFileName() = name;
}

QString PositionFilePath()
{
    // Folder and name are joined without adding a separator.
    return Globals().UserFolder + positionFileName();
}

QRect FitIntoWorkArea(const QRect &stored, const QRect &area)
{
    // Edges as the stored values give them: Right = Left + width, Bottom = Top + height.
    int left = stored.x(), top = stored.y();
    int right = left + stored.width(), bottom = top + stored.height();
    const int areaRight = area.x() + area.width(), areaBottom = area.y() + area.height();
    // Example: stored (1800, 100, 400, 300) in area (0, 0, 1920, 1080) has right edge 2200, so it
    // moves 280 left to x 1520 and keeps its width.
    if (right > areaRight) {
        left -= right - areaRight;
        right = areaRight;
    }
    if (bottom > areaBottom) {
        top -= bottom - areaBottom;
        bottom = areaBottom;
    }
    // Run after the right-edge shift, this wins for an oversized rectangle: width 2000 in that
    // area first goes to x -80, then back to x 0, its right edge ending at 2000.
    if (left < area.x()) {
        right += area.x() - left;
        left = area.x();
    }
    if (top < area.y()) {
        bottom += area.y() - top;
        top = area.y();
    }
    return QRect(left, top, right - left, bottom - top);
}

void CenterFormOnWorkArea(QWidget *Form)
{
    QScreen *screen = screenOfApplication();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Uses the form's current size; nothing moves when no screen exists.
    Form->move(area.x() + (area.width() - Form->width()) / 2, area.y() + (area.height() - Form->height()) / 2);
}

bool RestoreFormPositionNamed(QWidget *Form, const QString &Name, bool IgnoreState, bool KeepSize)
{
    const QString file = PositionFilePath();
    const QString section = sectionOf(Name);
    const int left = Ini_Unit::IniReadInteger(file, section, QStringLiteral("Left"), -1);
    // Left -1, the read default, means nothing is stored for this window.
    if (left == -1)
        return false;
    const int top = Ini_Unit::IniReadInteger(file, section, QStringLiteral("Top"), -1);
    const int right = Ini_Unit::IniReadInteger(file, section, QStringLiteral("Right"), -1);
    const int bottom = Ini_Unit::IniReadInteger(file, section, QStringLiteral("Bottom"), -1);

    QScreen *screen = QGuiApplication::screenAt(QPoint(left, top));
    // The screen under the stored corner is used only when the form is the active window;
    // otherwise the active window's screen or the primary screen.
    if (!screen || QApplication::activeWindow() != Form)
        screen = screenOfApplication();
    // With no screen at all the stored rectangle serves as its own area and stays where it was.
    const QRect area = screen ? screen->availableGeometry() : QRect(left, top, right - left, bottom - top);
    const QRect fitted = FitIntoWorkArea(QRect(left, top, right - left, bottom - top), area);

    Form->move(fitted.topLeft());
    if (!KeepSize) {
        // Stored sizes of 10 pixels or less keep the form's current size.
        const int width = fitted.width() > 10 ? fitted.width() : Form->width();
        const int height = fitted.height() > 10 ? fitted.height() : Form->height();
        Form->resize(width, height);
    }
    if (!IgnoreState) {
        switch (Ini_Unit::IniReadInteger(file, section, QStringLiteral("State"), 0)) {
        case 1: Form->setWindowState(Qt::WindowMaximized); break;
        case 2: Form->setWindowState(Qt::WindowMinimized); break;
        default: Form->setWindowState(Qt::WindowNoState); break;
        }
    }
    return true;
}

bool RestoreFormPosition(QWidget *Form)
{
    return RestoreFormPositionNamed(Form, Form->objectName(), false, false);
}

void SaveFormPositionNamed(QWidget *Form, const QString &Name)
{
    const QString file = PositionFilePath();
    const QString section = sectionOf(Name);
    // Minimised is tested first, so a window reporting both states is stored as 2.
    const int state = Form->isMinimized() ? 2 : Form->isMaximized() ? 1 : 0;
    Ini_Unit::IniWriteInteger(file, section, QStringLiteral("State"), state);
    // The normal rectangle, whatever state the window is in.
    const QRect normal = Form->isMaximized() || Form->isMinimized() ? Form->normalGeometry() : Form->geometry();
    // When normalGeometry is invalid the current geometry is stored instead.
    const QRect rect = normal.isValid() ? normal : Form->geometry();
    Ini_Unit::IniWriteInteger(file, section, QStringLiteral("Top"), rect.y());
    Ini_Unit::IniWriteInteger(file, section, QStringLiteral("Left"), rect.x());
    // Right and Bottom are x + width and y + height, not QRect::right(), matching the right - left
    // the restore side computes.
    Ini_Unit::IniWriteInteger(file, section, QStringLiteral("Right"), rect.x() + rect.width());
    Ini_Unit::IniWriteInteger(file, section, QStringLiteral("Bottom"), rect.y() + rect.height());
}

void SaveFormPosition(QWidget *Form)
{
    SaveFormPositionNamed(Form, Form->objectName());
}

} // namespace XRFormUtils
