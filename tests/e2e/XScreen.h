#pragma once
// The X screen the end-to-end tests run on (xcb under Xvfb), read and driven with xdotool as a user
// would: the program's windows, the window that holds the keyboard, keys and clicks.
#include <QString>
#include <QStringList>

class RunningProgram;
class TempTree;

// Runs xdotool with these arguments; true when it succeeded.
bool runXdotool(const QStringList &arguments);
// The X windows of the process that are on the screen with a title matching the regular
// expression (xdotool's --name).
QStringList shownWindowsOf(qint64 pid, const QString &titlePattern);
// The program's main windows on the screen.
QStringList shownMainWindowsOf(qint64 pid);
// The X window that holds the keyboard (xdotool getwindowfocus), empty when none can be read.
QString keyboardWindow();
// The program's main window on the screen once the program has opened the page (its open log
// "opened.log" in the tree names it); more than one, or none, when that did not come about in time
// or the program ended first.
QStringList mainWindowOnceOpened(RunningProgram &program, TempTree &tree, const QString &page);
