#pragma once
// The main window's rectangle and state in section "Position" of an INI file:
//   Left, Top, Right, Bottom (the normal, not maximised, rectangle) and State
//   (0 normal, 1 maximised, 2 minimised).
// The rectangle is the window's client area, so saving and loading give back exactly the same
// window whatever frame the window manager draws around it.
#include <QString>

class QWidget;

namespace GeneralUtils {

// Applies the stored rectangle to Form (the primary screen's work area when none is stored) and
// returns the stored state for the caller to apply. Without a screen nothing changes and 0 comes back.
int LoadWindowPosition(QWidget *Form, const QString &IniFile);
// Writes the state, restores the window to normal and writes its normal rectangle.
void SaveWindowPosition(QWidget *Form, const QString &IniFile);

} // namespace GeneralUtils
