#include "XScreen.h"

#include "RunningProgram.h"
#include "support/TempTree.h"

#include <QFile>
#include <QProcess>

bool runXdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(GenerousWaitMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QStringList shownWindowsOf(qint64 pid, const QString &titlePattern)
{
    // xdotool walks every window on the screen; one that goes away meanwhile (a pop-up, or a
    // window of the page engine's start) ends the walk with an X error and no answer, so a walk
    // that ended so is made again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(pid), QStringLiteral("--name"), titlePattern});
        if (!search.waitForFinished(GenerousWaitMs))
            return {};
        if (search.readAllStandardError().contains("X Error"))
            continue;
        return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return {};
}

QStringList shownMainWindowsOf(qint64 pid)
{
    return shownWindowsOf(pid, QStringLiteral("^Velvor HTML Editor"));
}

QString keyboardWindow()
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
    if (!tool.waitForFinished(GenerousWaitMs) || tool.exitCode() != 0)
        return {};
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

QStringList mainWindowOnceOpened(RunningProgram &program, TempTree &tree, const QString &page)
{
    const qint64 group = program.process().processId();
    QStringList windows;
    waitUntil([&] {
        windows = shownMainWindowsOf(group);
        return (tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(page)) && windows.size() == 1)
               || !program.running();
    });
    return windows;
}
