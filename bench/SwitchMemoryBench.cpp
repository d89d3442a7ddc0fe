// The memory the program and the page engine's helper processes hold after one switch of a page
// from the code view to the visual editor and back, as the user makes it: the real program started
// with a page on a display (xcb; DISPLAY or a private Xvfb), its Visual Editor tab and then its
// Code Editor tab clicked with the mouse (xdotool). Measured from /proc once each view has settled:
// in the code view before the switch (no page engine yet) and in the code view again, for the
// program alone and for the program with its helpers (the QtWebEngineProcess processes of its
// process group). Three figures a measure, in MB: PSS (each shared page divided among the
// processes that map it, so other programs running the same libraries lower it), the private
// pages alone (USS, what ending the processes gives back, whatever else runs), and RSS.
//
// Each round runs it with a small page and with a 1 MB page of mixed content.
//
// Usage: SwitchMemoryBench [rounds [editor program]]   (default 3 rounds of build/bin/velvor;
// another build of the editor, placed beside its data files, compares two versions)
#include <QCoreApplication>
#include <QFileInfo>
#include <QPoint>
#include <QThread>

#include "MixedPage.h"
#include "ProgramRuns.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <unistd.h>

namespace {

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");

// Where the main window draws its page tabs, from its top left corner, as it starts on a
// 1280x900 screen.
constexpr int tabsY = 63;
constexpr int visualEditorTabX = 361;
constexpr int codeEditorTabX = 266;

struct Memory {
    double pss = 0;
    double uss = 0;
    double rss = 0;

    Memory &operator+=(const Memory &other)
    {
        pss += other.pss;
        uss += other.uss;
        rss += other.rss;
        return *this;
    }
};

// One process's memory from its smaps_rollup, in MB.
Memory memoryOf(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    Memory memory;
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const double mb = fields[1].toDouble() / 1024.0;
        if (fields[0] == "Pss:")
            memory.pss = mb;
        else if (fields[0] == "Rss:")
            memory.rss = mb;
        else if (fields[0] == "Private_Clean:" || fields[0] == "Private_Dirty:")
            memory.uss += mb;
    }
    return memory;
}

// The page engine's helper processes in the program's process group.
QList<qint64> helpersOf(qint64 group)
{
    QList<qint64> helpers;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || pid == group || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold blanks, so count from its end.
        const QByteArray line = stat.readAll();
        const QByteArray name = line.mid(line.indexOf('(') + 1, line.lastIndexOf(')') - line.indexOf('(') - 1);
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() >= 3 && fields[2].toLongLong() == group && name.startsWith("QtWebEngine"))
            helpers << pid;
    }
    return helpers;
}

struct Measure {
    Memory program;
    Memory withHelpers;
    int helpers = 0;
};

Measure measure(qint64 pid)
{
    Measure m;
    m.program = memoryOf(pid);
    m.withHelpers = m.program;
    for (qint64 helper : helpersOf(pid)) {
        m.withHelpers += memoryOf(helper);
        ++m.helpers;
    }
    return m;
}

bool xdotool(const QString &display, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(startTimeoutMs) || tool.exitCode() != 0)
        return false;
    if (output)
        *output = tool.readAllStandardOutput();
    return true;
}

bool click(const QString &display, const QPoint &at)
{
    return xdotool(display, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void settle(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

// One run of the editor in the round's place: the code view, then a click on the Visual Editor
// tab, the page shown, and a click on the Code Editor tab. The step that did not happen, or null.
const char *runOnce(const Round &round, const QString &display, Measure &before, Measure &after)
{
    // No prompts on the way: the switch neither asks to save nor warns.
    writeFile(round.root.filePath(QStringLiteral("home/brisk.ini")),
              "[General]\nShowTipOfTheDay=0\nSwitchAlertShow=1\nConvertToLConSwitch=0\n[Alerts]\nSwitchSave=0\n");
    QProcess process;
    process.setProcessEnvironment(round.env);
    process.setWorkingDirectory(round.root.path());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(editorProgram, {round.page});
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains("shown\n") && timer.elapsed() < startTimeoutMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        output += process.readAllStandardOutput();
    }
    const qint64 pid = process.processId();
    QByteArray found;
    const bool shown = output.contains("shown\n")
                       && xdotool(display,
                                  {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                   QStringLiteral("^Velvor HTML Editor")},
                                  &found);
    QByteArray geometry;
    const QString window = QString::fromLatin1(found.split('\n').value(0));
    if (!shown || !xdotool(display, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &geometry)) {
        finish(process);
        return "the window did not show";
    }
    QPoint origin;
    for (const QByteArray &line : geometry.split('\n')) {
        if (line.startsWith("X="))
            origin.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            origin.setY(line.mid(2).toInt());
    }
    settle(3000);
    before = measure(pid);

    if (!click(display, origin + QPoint(visualEditorTabX, tabsY))) {
        finish(process);
        return "the Visual Editor tab could not be clicked";
    }
    timer.restart();
    while (helpersOf(pid).size() < 2 && timer.elapsed() < startTimeoutMs)
        settle(100);
    if (helpersOf(pid).size() < 2) {
        finish(process);
        return "the page engine did not start";
    }
    settle(4000);
    if (!click(display, origin + QPoint(codeEditorTabX, tabsY))) {
        finish(process);
        return "the Code Editor tab could not be clicked";
    }
    settle(4000);
    after = measure(pid);
    finish(process);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? nullptr : "the program did not end normally";
}

void print(const char *name, const std::vector<Measure> &measures, const std::function<Memory(const Measure &)> &of)
{
    Figures pss{"PSS", {}};
    Figures uss{"USS", {}};
    Figures rss{"RSS", {}};
    for (const Measure &m : measures) {
        pss.times.push_back(of(m).pss);
        uss.times.push_back(of(m).uss);
        rss.times.push_back(of(m).rss);
    }
    std::printf("%-42s %7.0f %7.0f %7.0f %7.0f %7.0f %7.0f\n", name, pss.min(), pss.median(), uss.min(), uss.median(),
                rss.min(), rss.median());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 0;
    if (!ReadProgramArguments(argc, argv, "SwitchMemoryBench", 3, rounds, editorProgram))
        return 1;
    const Display display;
    if (!DisplayReady(display, "SwitchMemoryBench"))
        return 1;
    std::printf("%s on display %s (xcb)%s\n", qPrintable(editorProgram), qPrintable(display.name()),
                display.own() ? ", a private Xvfb" : "");

    struct Case {
        const char *name;
        qsizetype pageBytes; // 0: the round's small page
        std::vector<Measure> before;
        std::vector<Measure> after;
    };
    std::vector<Case> cases = {{"a small page", 0, {}, {}}, {"a 1 MB page", 1024 * 1024, {}, {}}};
    for (int i = 0; i < rounds; ++i) {
        for (Case &c : cases) {
            const Round round(display.name());
            if (c.pageBytes > 0)
                writeFile(round.page, mixedPage(c.pageBytes));
            Measure b;
            Measure a;
            if (const char *failed = runOnce(round, display.name(), b, a)) {
                std::fprintf(stderr, "SwitchMemoryBench: round %d, %s: %s\n", i + 1, c.name, failed);
                return 1;
            }
            c.before.push_back(b);
            c.after.push_back(a);
            std::printf("round %d, %s: code view %.0f MB (USS %.0f); after code -> visual -> code %.0f MB with %d "
                        "helpers (USS %.0f, RSS %.0f)\n",
                        i + 1, c.name, b.withHelpers.pss, b.withHelpers.uss, a.withHelpers.pss, a.helpers,
                        a.withHelpers.uss, a.withHelpers.rss);
            std::fflush(stdout);
        }
    }
    for (const Case &c : cases) {
        std::printf("\n%-42s %7s %7s %7s %7s %7s %7s\n", c.name, "PSS min", "median", "USS min", "median", "RSS min",
                    "median");
        print("code view, before the switch", c.before, [](const Measure &m) { return m.withHelpers; });
        print("after code -> visual -> code: program", c.after, [](const Measure &m) { return m.program; });
        print("after code -> visual -> code: with helpers", c.after, [](const Measure &m) { return m.withHelpers; });
    }
    return 0;
}
