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

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int startTimeoutMs = 60000;

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");
const QString bareProgram = QStringLiteral(BARE_WINDOW_DIR "/BareWindow");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A private place for one round: a fresh user folder whose settings turn the tip of the day off,
// a private runtime folder for the instance guard, and a page to hand over.
struct Round {
    QTemporaryDir root;
    QString page;
    QProcessEnvironment env;

    explicit Round(const QString &display)
    {
        const QString base = root.path();
        QDir(base).mkpath(QStringLiteral("home"));
        QDir(base).mkpath(QStringLiteral("runtime"));
        ::chmod(QFile::encodeName(base + QStringLiteral("/runtime")).constData(), 0700);
        writeFile(base + QStringLiteral("/home/brisk.ini"), "[General]\nShowTipOfTheDay=0\n");
        page = base + QStringLiteral("/page.html");
        writeFile(page, "<html><head><title>Page</title></head><body><p>Handed over.</p></body></html>\n");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("VELVOR_HOME"), base + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), base + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("VELVOR_PROMPT_LOG"), base + QStringLiteral("/prompts.log"));
        env.insert(QStringLiteral("VELVOR_REPORT_SHOWN"), QStringLiteral("1"));
    }
};

// Ends a program that is still running: the editor closes its window on SIGTERM.
void finish(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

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

// The display the rounds use: DISPLAY when set, else a private Xvfb started here (its number is the
// one it reports when ready), ended when the benchmark ends.
class Display
{
public:
    Display()
    {
        m_name = qEnvironmentVariable("DISPLAY");
        if (!m_name.isEmpty())
            return;
        // "-displayfd 1": Xvfb picks a free number and writes it on its standard output once it
        // takes connections.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (!output.contains('\n') && timer.elapsed() < startTimeoutMs && m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(1000);
            output += m_server.readAllStandardOutput();
        }
        if (output.contains('\n'))
            m_name = QLatin1Char(':') + QString::fromLatin1(output.trimmed());
    }
    ~Display()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    QString name() const { return m_name; }
    bool own() const { return m_server.state() != QProcess::NotRunning; }

private:
    QString m_name;
    QProcess m_server;
};

struct Figures {
    const char *name;
    std::vector<double> times;

    double min() const { return *std::min_element(times.begin(), times.end()); }
    double median() const
    {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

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
