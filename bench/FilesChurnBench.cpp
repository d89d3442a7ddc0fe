// The CPU the idle editor uses while other programs create and remove files near the folder its
// Files page shows, measured from outside on the real program on a display (xcb; DISPLAY or a
// private Xvfb): the editor starts with a page open in the code view and the side panel showing
// the Files page over its working folder (<user folder>/Working), as a new user has it; then, for
// some seconds each, this process creates a file and removes an older one every few milliseconds
// in one folder, and the editor's CPU time (all its threads, from /proc/<pid>/stat) is read:
//  - nothing changing;
//  - the user folder's parent, a busy temporary folder holding some hundreds of files;
//  - the user folder, the parent of the folder shown;
//  - the folder shown itself, whose list the user sees change.
// A change the user does not see should cost next to nothing, and one the user sees should cost
// about what it changes, not a new reading of the whole folder.
//
// Usage: FilesChurnBench [seconds per measure [editor program]]   (default 5 s, build/bin/velvor)
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "ProcessCpu.h"
#include "ProgramRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

namespace {

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");

constexpr int churnIntervalMs = 5; // a file made and an older one removed this often
constexpr int filesAlive = 8;      // how many of the made files exist at a time
constexpr int busyFolderFiles = 400;

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Makes and removes files in one folder on a timer while it lives.
class Churn
{
public:
    explicit Churn(const QString &folder) : m_folder(folder)
    {
        if (m_folder.isEmpty())
            return;
        m_timer.setInterval(churnIntervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start();
    }
    ~Churn()
    {
        m_timer.stop();
        for (const QString &path : m_alive)
            QFile::remove(path);
    }
    int made() const { return m_made; }

private:
    void step()
    {
        const QString path = m_folder + QStringLiteral("/churn-%1.tmp").arg(m_made++);
        writeFile(path, "temporary\n");
        m_alive.push_back(path);
        if (int(m_alive.size()) > filesAlive) {
            QFile::remove(m_alive.front());
            m_alive.pop_front();
        }
    }

    QString m_folder;
    QTimer m_timer;
    std::deque<QString> m_alive;
    int m_made = 0;
};

// Measures the program's CPU over the given time while files change in the folder (none: quiet);
// prints milliseconds of CPU a second and the busiest threads.
void measure(const char *what, const QString &folder, qint64 pid, int seconds)
{
    Churn churn(folder);
    runEventLoop(1000); // the first changes are taken in before the time starts
    const double before = cpuMs(pid);
    const std::map<QString, double> threadsBefore = threadCpuMs(pid);
    runEventLoop(seconds * 1000);
    const double spent = (cpuMs(pid) - before) / seconds;
    std::printf("%-52s %7.1f ms/s  (%d files made and removed)\n", what, spent, churn.made());
    std::vector<std::pair<double, QString>> busiest;
    for (const auto &[name, ms] : threadCpuMs(pid)) {
        const auto earlier = threadsBefore.find(name);
        busiest.emplace_back((ms - (earlier == threadsBefore.end() ? 0 : earlier->second)) / seconds, name);
    }
    std::sort(busiest.rbegin(), busiest.rend());
    for (size_t i = 0; i < busiest.size() && i < 3 && busiest[i].first >= 0.5; ++i)
        std::printf("    thread %-20s %6.1f ms/s\n", qPrintable(busiest[i].second), busiest[i].first);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 0;
    if (!ReadProgramArguments(argc, argv, "FilesChurnBench", 5, seconds, editorProgram))
        return 1;
    const Display display;
    if (!DisplayReady(display, "FilesChurnBench"))
        return 1;

    // The round's folder stands for the busy temporary folder; the user folder is inside it.
    Round round(display.name());
    const QString busy = round.root.path();
    const QString user = busy + QStringLiteral("/home");
    const QString shown = user + QStringLiteral("/Working");
    QDir().mkpath(shown);
    for (int i = 0; i < busyFolderFiles; ++i)
        writeFile(busy + QStringLiteral("/resident-%1.tmp").arg(i), "resident\n");
    for (int i = 0; i < 40; ++i)
        writeFile(shown + QStringLiteral("/page-%1.html").arg(i), "<p>page</p>\n");
    QProcess editor;
    if (!StartWithPage(editor, editorProgram, round, busy, "FilesChurnBench"))
        return 1;
    const qint64 pid = editor.processId();
    std::printf("on display %s (xcb); a file made and one removed every %d ms; %d s a measure\n",
                qPrintable(display.name()), churnIntervalMs, seconds);
    runEventLoop(3000); // the start's own work settles
    measure("nothing changing", {}, pid, seconds);
    measure("the user folder's parent (400 files)", busy, pid, seconds);
    measure("the user folder (the shown folder's parent)", user, pid, seconds);
    measure("the folder the Files page shows", shown, pid, seconds);
    measure("nothing changing, again", {}, pid, seconds);
    finish(editor);
    return 0;
}
