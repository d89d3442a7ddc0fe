// Start, open and exit as the user sees them, measured from outside on real processes on a display
// (xcb; DISPLAY or a private Xvfb): the editor started with no document, with a small page and
// with a 20 MB page named on its command line (they open in the code view), each until its main
// window is shown and the page is open, then ended by SIGTERM (which closes the window as File >
// Exit does) until the process has ended. The cases take turns within every round; min and median
// of the rounds are printed, and each case's times as ratios to the start and exit with no
// document. Opening and closing pages of the code view should cost little beyond reading them: no
// page engine is made for them.
//
// Usage: EngineLifeBench [rounds [editor program]]   (default 5 rounds of build/bin/velvor; another
// build of the editor, placed beside its data files, compares two versions)
#include <QCoreApplication>
#include <QFileInfo>

#include "MixedPage.h"
#include "ProgramRuns.h"

#include <cstdio>
#include <cstdlib>

namespace {

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");

struct Case {
    const char *name;
    qsizetype pageBytes; // 0: no document
};

struct Times {
    double open = -1;  // from the start until the window is shown and the page is open
    double close = -1; // from SIGTERM until the process has ended
    double total() const { return open < 0 || close < 0 ? -1 : open + close; }
};

// One start of the editor in the round's place, with the page (when there is one) on its command
// line; -1 times when a step did not happen in time.
Times runCase(const Round &round, const Case &c)
{
    QStringList arguments;
    QProcessEnvironment env = round.env;
    const QString openLog = round.root.filePath(QStringLiteral("opened-%1.log").arg(c.pageBytes));
    const QString page = round.root.filePath(QStringLiteral("page-%1.html").arg(c.pageBytes));
    if (c.pageBytes > 0) {
        if (!QFile::exists(page))
            writeFile(page, mixedPage(c.pageBytes));
        arguments << page;
        env.insert(QStringLiteral("VELVOR_OPEN_LOG"), openLog);
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(round.root.path());
    Times times;
    QElapsedTimer timer;
    timer.start();
    process.start(editorProgram, arguments);
    QByteArray output;
    const auto ready = [&] {
        return output.contains("shown\n")
               && (c.pageBytes == 0 || QFile(openLog).open(QIODevice::ReadOnly));
    };
    while (!ready() && timer.elapsed() < startTimeoutMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(20);
        output += process.readAllStandardOutput();
    }
    if (!ready()) {
        finish(process);
        return times;
    }
    times.open = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (process.waitForFinished(startTimeoutMs) && process.exitStatus() == QProcess::NormalExit)
        times.close = double(timer.nsecsElapsed()) / 1e6;
    finish(process);
    QFile::remove(openLog);
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 0;
    if (!ReadProgramArguments(argc, argv, "EngineLifeBench", 5, rounds, editorProgram))
        return 1;
    const Display display;
    if (!DisplayReady(display, "EngineLifeBench"))
        return 1;
    std::printf("%s on display %s (xcb)%s\n", qPrintable(editorProgram), qPrintable(display.name()),
                display.own() ? ", a private Xvfb" : "");

    const std::vector<Case> cases = {{"no document", 0}, {"a 5 KB page", 5 * 1024}, {"a 20 MB page", 20 * 1024 * 1024}};
    std::vector<Figures> open, close, total;
    for (const Case &c : cases) {
        open.push_back({c.name, {}});
        close.push_back({c.name, {}});
        total.push_back({c.name, {}});
    }
    for (int i = 0; i < rounds; ++i) {
        const Round round(display.name());
        std::printf("round %d:", i + 1);
        // Turns: the case that starts the round changes every round.
        for (size_t k = 0; k < cases.size(); ++k) {
            const size_t index = (k + size_t(i)) % cases.size();
            const Times times = runCase(round, cases[index]);
            if (times.total() < 0) {
                std::fprintf(stderr, "\nEngineLifeBench: round %d, %s: the program did not start, open or end\n", i + 1,
                             cases[index].name);
                return 1;
            }
            open[index].times.push_back(times.open);
            close[index].times.push_back(times.close);
            total[index].times.push_back(times.total());
            std::printf("  %s %.0f + %.0f ms", cases[index].name, times.open, times.close);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    std::printf("\n%-16s %12s %12s %12s %12s %12s\n", "", "start+open", "exit", "total", "total", "ratio to");
    std::printf("%-16s %12s %12s %12s %12s %12s\n", "", "median ms", "median ms", "min ms", "median ms",
                "none (med)");
    for (size_t k = 0; k < cases.size(); ++k)
        std::printf("%-16s %12.0f %12.0f %12.0f %12.0f %12.2f\n", cases[k].name, open[k].median(), close[k].median(),
                    total[k].min(), total[k].median(), total[k].median() / total[0].median());
    return 0;
}
