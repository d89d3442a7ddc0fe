// Start-up time as the user sees it, measured from outside on real processes on a display (xcb):
// the one named by DISPLAY, or else an Xvfb the benchmark starts for itself and ends at the end:
//  - the editor (build/bin/velvor, fresh user folder, tip of the day off) until its main window is
//    shown;
//  - a bare Qt main window (bench/programs/BareWindow) until its window is shown, the yardstick;
//  - a second start of the editor that hands a file to the running one, until it has ended.
// Both programs report "shown" on standard output (VELVOR_REPORT_SHOWN). The programs take turns
// within every round, so a machine busy with other work slows both alike; min and median of the
// rounds are printed, and the editor's times as ratios to the bare window's.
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

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

namespace {

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");
const QString bareProgram = QStringLiteral(BARE_WINDOW_DIR "/BareWindow");

// Starts the program and waits for its "shown" line: the milliseconds it took, or -1.
double timeUntilShown(QProcess &process, const QString &program, const Round &round)
{
    process.setProcessEnvironment(round.env);
    process.setWorkingDirectory(round.root.path());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    while (!output.contains("shown\n")) {
        if (timer.elapsed() > startTimeoutMs || !process.waitForReadyRead(1000)) {
            if (process.state() == QProcess::NotRunning || timer.elapsed() > startTimeoutMs)
                return -1;
            continue;
        }
        output += process.readAllStandardOutput();
    }
    return double(timer.nsecsElapsed()) / 1e6;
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

    Figures bare{"bare Qt main window shown", {}};
    Figures editor{"editor main window shown", {}};
    Figures handOver{"second start handed over and ended", {}};
    for (int i = 0; i < rounds; ++i) {
        Round round(display.name());
        QProcess bareProcess;
        QProcess editorProcess;
        double bareTime = 0;
        double editorTime = 0;
        // Turns: the one that starts first changes every round.
        auto runBare = [&] {
            bareTime = timeUntilShown(bareProcess, bareProgram, round);
            finish(bareProcess);
        };
        if (i % 2 == 0)
            runBare();
        editorTime = timeUntilShown(editorProcess, editorProgram, round);
        const double handOverTime = editorTime < 0 ? -1 : timeOfHandOver(round);
        finish(editorProcess);
        if (i % 2 == 1)
            runBare();
        if (bareTime < 0 || editorTime < 0 || handOverTime < 0) {
            std::fprintf(stderr, "StartupBench: round %d failed (bare %.0f, editor %.0f, hand-over %.0f ms)\n%s\n",
                         i + 1, bareTime, editorTime, handOverTime, editorProcess.readAllStandardError().constData());
            return 1;
        }
        std::printf("round %d: bare %.0f ms, editor %.0f ms, second start %.0f ms\n", i + 1, bareTime, editorTime,
                    handOverTime);
        std::fflush(stdout);
        bare.times.push_back(bareTime);
        editor.times.push_back(editorTime);
        handOver.times.push_back(handOverTime);
    }

    std::printf("\n%-40s %10s %10s\n", "", "min ms", "median ms");
    for (const Figures *figures : {&bare, &editor, &handOver})
        std::printf("%-40s %10.0f %10.0f\n", figures->name, figures->min(), figures->median());
    std::printf("\neditor / bare window time ratio: %.2f (min), %.2f (median); target at most 2\n",
                editor.min() / bare.min(), editor.median() / bare.median());
    std::printf("second start / bare window time ratio: %.2f (min), %.2f (median); target at most 2\n",
                handOver.min() / bare.min(), handOver.median() / bare.median());
    return 0;
}
