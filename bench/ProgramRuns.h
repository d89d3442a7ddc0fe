#pragma once
// What the benchmarks that run the real program as processes on a display share: a private place
// for each round (user folder, runtime folder, environment), the display (DISPLAY or a private
// Xvfb), the end of a program by SIGTERM, and the figures of the rounds.
#include <QByteArray>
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

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int startTimeoutMs = 60000;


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
        // The server ends with the benchmark however that ends, also where no destructor runs (an
        // exit after --help, a crash, a kill): the system sends it SIGTERM when its parent is gone.
        m_server.setChildProcessModifier([parent = ::getpid()] {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
        });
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

// A benchmark's arguments "[count [editor program]]": the count (rounds or seconds; at least 1,
// defaultCount when not given) and another build of the editor to run in place of this one.
// False, with the reason on standard error, when the editor program is missing.
[[maybe_unused]] bool ReadProgramArguments(int argc, char **argv, const char *bench, int defaultCount, int &count,
                                           QString &editorProgram)
{
    count = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultCount;
    if (argc > 2)
        editorProgram = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    if (QFile::exists(editorProgram))
        return true;
    std::fprintf(stderr, "%s: %s is missing\n", bench, qPrintable(editorProgram));
    return false;
}

// Starts the editor in the round's place with its page (the round's own page) on the command line and
// waits until its main window is shown and the page is open; false, with the reason on standard
// error and the editor ended, when that did not happen in time.
// Starts Program on Page in the round's environment, the files it opens logged to OpenLog.
[[maybe_unused]] void StartEditor(QProcess &editor, const QString &program, const Round &round, const QString &page,
                                  const QString &openLog, const QString &workingFolder)
{
    QProcessEnvironment env = round.env;
    env.insert(QStringLiteral("VELVOR_OPEN_LOG"), openLog);
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(workingFolder);
    editor.start(program, {page});
}

[[maybe_unused]] bool StartWithPage(QProcess &editor, const QString &program, const Round &round,
                                    const QString &workingFolder, const char *bench)
{
    const QString openLog = round.root.filePath(QStringLiteral("opened.log"));
    StartEditor(editor, program, round, round.page, openLog, workingFolder);
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    const auto ready = [&] { return output.contains("shown\n") && QFile::exists(openLog); };
    while (!ready() && timer.elapsed() < startTimeoutMs && editor.state() != QProcess::NotRunning) {
        editor.waitForReadyRead(20);
        output += editor.readAllStandardOutput();
    }
    if (ready())
        return true;
    std::fprintf(stderr, "%s: the editor did not show its page\n%s\n", bench, editor.readAllStandardError().constData());
    finish(editor);
    return false;
}

// False, with the reason on standard error, when the display could not be had.
[[maybe_unused]] bool DisplayReady(const Display &display, const char *bench)
{
    if (!display.name().isEmpty())
        return true;
    std::fprintf(stderr, "%s: no DISPLAY, and Xvfb could not be started\n", bench);
    return false;
}

} // namespace
