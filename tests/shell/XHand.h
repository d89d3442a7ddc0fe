#pragma once
// The X pointer and keyboard of the screen the window tests run on (xcb under Xvfb), worked with
// xdotool as a hand works a mouse and a keyboard.
#include <QPoint>
#include <QProcess>
#include <QStringList>

// Runs xdotool with these arguments; true when it succeeded.
inline bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The X pointer moved to that point of the screen.
inline bool movePointerTo(const QPoint &at)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}
