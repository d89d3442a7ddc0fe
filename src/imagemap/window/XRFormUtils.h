#pragma once
// Window positions of the companion tools: one section per window ("<name>Position") in a position
// file of their own in the user folder, with Left, Top, Right, Bottom (the normal rectangle) and
// State (0 normal, 1 maximised, 2 minimised). A stored rectangle is shifted, never resized, into the
// work area of the screen it belongs to.
#include <QRect>
#include <QString>

class QWidget;

namespace XRFormUtils {

// The position file's name inside the user folder; "forminfo.ini" until a window sets its own.
QString PositionFileName();
void SetPositionFileName(const QString &name);
QString PositionFilePath();

// The stored rectangle moved into Area: right and bottom edges first, then left and top, so a
// rectangle larger than the area keeps its top-left corner inside.
QRect FitIntoWorkArea(const QRect &stored, const QRect &area);

// Centres Form on the work area of the screen of the application's active window (the primary
// screen when there is none).
void CenterFormOnWorkArea(QWidget *Form);
// Applies the stored position of Name (sizes above 10 pixels unless KeepSize, the state unless
// IgnoreState); false, changing nothing, when none is stored.
bool RestoreFormPositionNamed(QWidget *Form, const QString &Name, bool IgnoreState, bool KeepSize);
bool RestoreFormPosition(QWidget *Form);
// Writes State, then the normal rectangle; write failures are ignored.
void SaveFormPositionNamed(QWidget *Form, const QString &Name);
void SaveFormPosition(QWidget *Form);

} // namespace XRFormUtils
