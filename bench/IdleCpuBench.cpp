// The CPU the idle editor uses with a small page open in the code view and its caret blinking,
// measured from outside on the real program on a display (xcb; DISPLAY or a private Xvfb), as a
// user leaves it: started with the page on its command line, the Files page showing its working
// folder, the window active; after a settling time (the start's own work and the page engine made
// ahead in the background), its CPU time (its threads', from /proc/<pid>/task/*/schedstat) and
// that of its helper processes (the page engine's) are read over some stretches of idle time, with
// the times the program's main thread was woken (its context switches). Each round starts the program
// afresh; the median of all stretches is printed. Nothing changes on screen but the caret, so the
// program should cost little more than the caret's own painting twice a second.
// A last stretch of each round has folders made and removed beside the user folder, as other
// programs make and remove their temporary folders in a busy temporary folder: the Files page's
// tree shows that folder open, so each change lays it out again, and that should stay cheap.
//
// Usage: IdleCpuBench [rounds [editor program]]   (default 3 rounds of build/bin/velvor; another
// build of the editor, placed beside its data files, compares two versions)
// IDLE_BENCH_SETTLE and IDLE_BENCH_STRETCH (seconds; default 20 and 10) and IDLE_BENCH_STRETCHES
// (default 3) change the times.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "ProcessCpu.h"
#include "ProgramRuns.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>

namespace {

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

constexpr int folderIntervalMs = 250; // a folder made, and one made a second before removed, this often

// Makes and removes folders in one folder on a timer while it lives.
class FolderChurn
{
public:
    explicit FolderChurn(const QString &folder) : m_folder(folder)
    {
        m_timer.setInterval(folderIntervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start();
    }
    ~FolderChurn()
    {
        m_timer.stop();
        for (const QString &name : m_alive)
            m_folder.rmdir(name);
    }

private:
    void step()
    {
        const QString name = QStringLiteral("churn-%1").arg(m_made++);
        m_folder.mkdir(name);
        m_alive.push_back(name);
        if (m_alive.size() > 4) {
            m_folder.rmdir(m_alive.front());
            m_alive.pop_front();
        }
    }

    QDir m_folder;
    QTimer m_timer;
    std::deque<QString> m_alive;
    int m_made = 0;
};

struct Reading {
    std::map<QString, double> program; // ms of CPU by thread
    std::map<qint64, std::map<QString, double>> helpers;
    qint64 wakeUps = 0;

    static Reading of(qint64 pid)
    {
        Reading reading;
        reading.program = threadsCpuMs(pid);
        for (qint64 helper : descendantsOf(pid))
            reading.helpers[helper] = threadsCpuMs(helper);
        reading.wakeUps = mainThreadSwitches(pid);
        return reading;
    }
};

struct Results {
    Figures program{"program (ms of CPU a second)", {}};
    Figures helpers{"helper processes (ms/s)", {}};
    Figures wakeUps{"main thread's wake-ups a second", {}};
    Figures churn{"program, folders coming and going (ms/s)", {}};
};

// Reads the program over one stretch; prints and keeps its figures.
void measure(qint64 pid, int stretchS, Figures &program, Figures *helpers, Figures *wakeUps)
{
    const Reading before = Reading::of(pid);
    runEventLoop(stretchS * 1000);
    const Reading after = Reading::of(pid);
    program.times.push_back(threadsCpuMsBetween(before.program, after.program) / stretchS);
    double helpersMs = 0;
    for (const auto &[helper, threads] : after.helpers) {
        const auto earlier = before.helpers.find(helper);
        helpersMs += threadsCpuMsBetween(earlier == before.helpers.end() ? std::map<QString, double>() : earlier->second,
                                         threads) / stretchS;
    }
    const double wakeUpsPerS = double(after.wakeUps - before.wakeUps) / stretchS;
    if (helpers)
        helpers->times.push_back(helpersMs);
    if (wakeUps)
        wakeUps->times.push_back(wakeUpsPerS);
    std::printf("  %-8s program %5.2f ms/s   helpers %5.2f ms/s   wake-ups %6.1f /s\n", helpers ? "idle" : "folders",
                program.times.back(), helpersMs, wakeUpsPerS);
    std::fflush(stdout);
}

bool runRound(const Display &display, int settleS, int stretchS, int stretches, Results &results)
{
    Round round(display.name());
    QDir(round.root.path()).mkpath(QStringLiteral("home/Working"));
    QProcess editor;
    if (!StartWithPage(editor, editorProgram, round, round.root.path(), "IdleCpuBench"))
        return false;
    const qint64 pid = editor.processId();
    runEventLoop(settleS * 1000);
    for (int i = 0; i < stretches; ++i)
        measure(pid, stretchS, results.program, &results.helpers, &results.wakeUps);
    {
        // The round's folder is the user folder's parent.
        const FolderChurn churn(round.root.path());
        measure(pid, stretchS, results.churn, nullptr, nullptr);
    }
    finish(editor);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 0;
    if (!ReadProgramArguments(argc, argv, "IdleCpuBench", 3, rounds, editorProgram))
        return 1;
    const Display display;
    if (!DisplayReady(display, "IdleCpuBench"))
        return 1;
    const int settleS = fromEnvironment("IDLE_BENCH_SETTLE", 20);
    const int stretchS = fromEnvironment("IDLE_BENCH_STRETCH", 10);
    const int stretches = fromEnvironment("IDLE_BENCH_STRETCHES", 3);
    std::printf("on display %s (xcb), %s; %d rounds, %d s to settle, %d stretches of %d s\n",
                qPrintable(display.name()), qPrintable(editorProgram), rounds, settleS, stretches, stretchS);
    Results results;
    for (int round = 0; round < rounds; ++round)
        if (!runRound(display, settleS, stretchS, stretches, results))
            return 1;
    for (const Figures *figures : {&results.program, &results.helpers, &results.wakeUps, &results.churn})
        std::printf("%-42s median %7.2f   min %7.2f\n", figures->name, figures->median(), figures->min());
    return 0;
}
