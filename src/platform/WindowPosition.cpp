/*
 * Keeps a window's normal rectangle and its state in section Position of an INI file.
 * LoadWindowPosition applies the stored rectangle, or the primary screen's work area when the
 * stored one is unusable, and hands the stored state back for the caller to apply. Saving runs
 * TakeWindowPosition first, which reads the state and normal rectangle and then clears minimised
 * and maximised, and StoreWindowPosition then writes those values.
 */
#include "platform/WindowPosition.h"

#include "common/IniFiles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace GeneralUtils {

namespace {

const char kSection[] = "Position";

} // namespace

int LoadWindowPosition(QWidget *Form, const QString &IniFile)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!Form || !screen)
        return 0;
    const QRect workArea = screen->availableGeometry();
    const IniDocument ini = IniFiles::LoadForReading(IniFile);
    // Each key missing from the file falls back to the work area's edge, so a file without the
    // section gives the whole work area.
    const int left = ini.readInteger(kSection, "Left", workArea.left());
    const int top = ini.readInteger(kSection, "Top", workArea.top());
    // Right and Bottom lie one past the last pixel, as Left + Width and Top + Height.
    const int right = ini.readInteger(kSection, "Right", workArea.left() + workArea.width());
    const int bottom = ini.readInteger(kSection, "Bottom", workArea.top() + workArea.height());
    const int state = ini.readInteger(kSection, "State", 0);
    // The sizes are computed wide: stored numbers may be anything an int holds. A rectangle no
    // window can have (empty, reversed, or beyond what a widget may measure) gives the work area.
    const qint64 width = qint64(right) - left;
    // Example: Left 100 and Right 900 give width 800; Left 100 and Right 50 give -50, which is
    // refused.
    const qint64 height = qint64(bottom) - top;
    const auto usable = [](qint64 origin, qint64 extent) {
        return extent > 0 && extent <= QWIDGETSIZE_MAX && origin >= -QWIDGETSIZE_MAX && origin <= QWIDGETSIZE_MAX;
    };
    if (usable(left, width) && usable(top, height))
        Form->setGeometry(left, top, int(width), int(height));
    else
        Form->setGeometry(workArea);
    return state;
}

void SaveWindowPosition(QWidget *Form, const QString &IniFile)
{
    if (!Form)
        return;
    const WindowPositionValues values = TakeWindowPosition(Form);
    IniFiles::Update(IniFile, [&](IniDocument &ini) {
        StoreWindowPosition(ini, values);
        return true;
    });
}

WindowPositionValues TakeWindowPosition(QWidget *Form)
{
    WindowPositionValues values;
    if (!Form)
        return values;
    const Qt::WindowStates states = Form->windowState();
    // Minimised is checked first, so a window with both flags set is stored as 2.
    values.state = states.testFlag(Qt::WindowMinimized) ? 2 : states.testFlag(Qt::WindowMaximized) ? 1 : 0;
    values.normal = Form->normalGeometry();
    if (!values.normal.isValid())
        values.normal = Form->geometry();
    // The state was read above before this line clears it; the window's other state flags stay
    // set.
    Form->setWindowState(states & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    return values;
}

void StoreWindowPosition(IniDocument &ini, const WindowPositionValues &values)
{
    const QRect &normal = values.normal;
    ini.setInteger(kSection, "State", values.state);
    ini.setInteger(kSection, "Top", normal.top());
    ini.setInteger(kSection, "Left", normal.left());
    ini.setInteger(kSection, "Right", normal.left() + normal.width());
    ini.setInteger(kSection, "Bottom", normal.top() + normal.height());
}

} // namespace GeneralUtils
