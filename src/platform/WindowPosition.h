#pragma once
// The main window's rectangle and state in section "Position" of an INI file:
//   Left, Top, Right, Bottom (the normal, not maximised, rectangle) and State
//   (0 normal, 1 maximised, 2 minimised).
// The rectangle is the window's client area, so saving and loading give back exactly the same
// window whatever frame the window manager draws around it.
#include "common/IniDocument.h"

#include <QRect>
#include <QString>

class QWidget;

namespace GeneralUtils {

// Applies the stored rectangle to Form (the primary screen's work area when none is stored) and
// returns the stored state for the caller to apply. Without a screen nothing changes and 0 comes back.
int LoadWindowPosition(QWidget *Form, const QString &IniFile);
// Writes the state, restores the window to normal and writes its normal rectangle.
void SaveWindowPosition(QWidget *Form, const QString &IniFile);

// What SaveWindowPosition writes: the state and the normal rectangle.
struct WindowPositionValues {
    int state = 0;
    QRect normal;
};
// Takes the window's values and restores it to normal, as SaveWindowPosition does, without
// writing them (for a write of its own later).
WindowPositionValues TakeWindowPosition(QWidget *Form);
// Sets the values in section "Position" of Ini.
void StoreWindowPosition(IniDocument &ini, const WindowPositionValues &values);

} // namespace GeneralUtils
