// Start-up time as the user sees it, measured from outside on real processes on a display (xcb):
// the one named by DISPLAY, or else an Xvfb the benchmark starts for itself and ends at the end.
// Both programs are timed the same way, by an X client of the benchmark's own on that display
// (XWindowWatch.h), from the start of the process until its main window is mapped and until it is
// painted (the window's top band shows the program's own picture):
//  - the editor (build/bin/velvor, fresh user folder, tip of the day off);
//  - a bare Qt main window (bench/programs/BareWindow), the yardstick;
// and, by the processes alone, a second start of the editor that hands a file to the running one,
// until it has ended. The programs take turns within every round, so a machine busy with other
// work slows both alike; min and median of the rounds are printed, and the editor's times as
// ratios to the bare window's.
//
// Usage: StartupBench [rounds [editor program]]   (default 7 rounds of build/bin/velvor; another
// build of the editor, placed beside it so that it finds its data files, compares two versions)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "ProgramRuns.h"
#include "XWindowWatch.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

namespace {

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");
const QString bareProgram = QStringLiteral(BARE_WINDOW_DIR "/BareWindow");

// Starts the program and watches its main window come: the milliseconds until it is mapped and
// until it is painted, -1 when not seen in time.
XWindowWatch::Shown timeUntilShown(XWindowWatch &watch, QProcess &process, const QString &program, const Round &round)
{
    process.setProcessEnvironment(round.env);
    process.setWorkingDirectory(round.root.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    watch.TakeScreen();
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted(startTimeoutMs))
        return {};
    return watch.WaitForMainWindow(process.processId(), timer, startTimeoutMs);
}

// With the editor running: a second start naming a page, until it has handed it over and ended.
double timeOfHandOver(const Round &round)
{
    QProcess second;
    second.setProcessEnvironment(round.env);
    second.setWorkingDirectory(round.root.path());
    QElapsedTimer timer;
    timer.start();
    second.start(editorProgram, {round.page});
    if (!second.waitForFinished(startTimeoutMs) || second.exitStatus() != QProcess::NormalExit
        || second.exitCode() != 0) {
        finish(second);
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    if (argc > 2)
        editorProgram = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    if (!QFile::exists(editorProgram) || !QFile::exists(bareProgram)) {
        std::fprintf(stderr, "StartupBench: %s or %s is missing\n", qPrintable(editorProgram), qPrintable(bareProgram));
        return 1;
    }

    const Display display;
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "StartupBench: no DISPLAY, and Xvfb could not be started\n");
        return 1;
    }
    std::printf("on display %s (xcb)%s\n", qPrintable(display.name()), display.own() ? ", a private Xvfb" : "");

    XWindowWatch watch(display.name());
    if (!watch.ok()) {
        std::fprintf(stderr, "StartupBench: cannot watch the display %s\n", qPrintable(display.name()));
        return 1;
    }

    Figures bareMapped{"bare Qt main window mapped", {}};
    Figures barePainted{"bare Qt main window painted", {}};
    Figures editorMapped{"editor main window mapped", {}};
    Figures editorPainted{"editor main window painted", {}};
    Figures handOver{"second start handed over and ended", {}};
    for (int i = 0; i < rounds; ++i) {
        Round round(display.name());
        QProcess bareProcess;
        QProcess editorProcess;
        XWindowWatch::Shown bare;
        // Turns: the one that starts first changes every round.
        auto runBare = [&] {
            bare = timeUntilShown(watch, bareProcess, bareProgram, round);
            finish(bareProcess);
        };
        if (i % 2 == 0)
            runBare();
        const XWindowWatch::Shown editor = timeUntilShown(watch, editorProcess, editorProgram, round);
        const double handOverTime = editor.paintedMs < 0 ? -1 : timeOfHandOver(round);
        finish(editorProcess);
        if (i % 2 == 1)
            runBare();
        if (bare.paintedMs < 0 || editor.paintedMs < 0 || handOverTime < 0) {
            std::fprintf(stderr,
                         "StartupBench: round %d failed (bare %.0f/%.0f, editor %.0f/%.0f, hand-over %.0f ms)\n%s\n",
                         i + 1, bare.mappedMs, bare.paintedMs, editor.mappedMs, editor.paintedMs, handOverTime,
                         editorProcess.readAllStandardError().constData());
            return 1;
        }
        std::printf("round %d: bare mapped %.0f, painted %.0f ms; editor mapped %.0f, painted %.0f ms; "
                    "second start %.0f ms\n",
                    i + 1, bare.mappedMs, bare.paintedMs, editor.mappedMs, editor.paintedMs, handOverTime);
        std::fflush(stdout);
        bareMapped.times.push_back(bare.mappedMs);
        barePainted.times.push_back(bare.paintedMs);
        editorMapped.times.push_back(editor.mappedMs);
        editorPainted.times.push_back(editor.paintedMs);
        handOver.times.push_back(handOverTime);
    }

    std::printf("\n%-40s %10s %10s\n", "", "min ms", "median ms");
    for (const Figures *figures : {&bareMapped, &barePainted, &editorMapped, &editorPainted, &handOver})
        std::printf("%-40s %10.0f %10.0f\n", figures->name, figures->min(), figures->median());
    std::printf("\neditor / bare window, mapped:  %.2f (min), %.2f (median)\n", editorMapped.min() / bareMapped.min(),
                editorMapped.median() / bareMapped.median());
    std::printf("editor / bare window, painted: %.2f (min), %.2f (median); target at most 2\n",
                editorPainted.min() / barePainted.min(), editorPainted.median() / barePainted.median());
    std::printf("second start / bare window painted: %.2f (min), %.2f (median); target at most 2\n",
                handOver.min() / barePainted.min(), handOver.median() / barePainted.median());
    return 0;
}
