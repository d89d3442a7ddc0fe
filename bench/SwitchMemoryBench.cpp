// The memory the program and the page engine's helper processes hold after one switch of a page
// from the code view to the visual editor and back, as the user makes it: the real program started
// with a page on a display (xcb; DISPLAY or a private Xvfb), its Visual Editor tab and then its
// Code Editor tab clicked with the mouse (xdotool). Measured from /proc once each view has settled:
// in the code view before the switch (no page engine yet) and in the code view again 10 s after
// the switch back, for the program alone and for the program with its helpers (every process it
// started, and theirs).
//
// Five figures a measure, in MB:
// - PSS: each shared page divided among the processes that map it. The libraries' pages are
//   shared with every other program on the machine that maps them (the web engine's library
//   alone is over 100 MB), so the same run reads about 70 MB more when nothing else uses them
//   than while another program of the same libraries runs: PSS tells the machine's state as
//   much as the program's.
// - USS: the private pages alone, what ending the processes gives back; it moves the same way,
//   since a library page nobody else maps is private.
// - RSS: every page the processes map, counted again in each process that maps it.
// - made: the pages the processes made themselves (anonymous and shared memory, PSS), what their
//   work costs, whatever else runs.
// - once: every page the processes map, counted once however many of them map it (the physical
//   frames behind their mappings, which only a privileged reader sees: "-" otherwise), whatever
//   else runs.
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
#include "support/ProcessTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <fcntl.h>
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
    double made = 0;
    double once = 0; // negative: the frames could not be read

    Memory &operator+=(const Memory &other)
    {
        pss += other.pss;
        uss += other.uss;
        rss += other.rss;
        made += other.made;
        return *this;
    }
};

// One process's memory from its smaps_rollup, in MB (all but the pages counted once).
Memory memoryOf(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    Memory memory;
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3 || fields[2] != "kB")
            continue;
        const double mb = fields[1].toDouble() / 1024.0;
        if (fields[0] == "Pss:")
            memory.pss = mb;
        else if (fields[0] == "Rss:")
            memory.rss = mb;
        else if (fields[0] == "Private_Clean:" || fields[0] == "Private_Dirty:")
            memory.uss += mb;
        else if (fields[0] == "Pss_Anon:" || fields[0] == "Pss_Shmem:")
            memory.made += mb;
    }
    return memory;
}

// The physical frames of the pages a process has in memory, from its page map: a frame number
// for each present page of its readable mappings. False when the numbers are hidden (they read 0
// without the privilege to see them).
bool addFramesOf(qint64 pid, std::vector<quint64> &frames)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    const int pagemap = ::open(QStringLiteral("/proc/%1/pagemap").arg(pid).toLocal8Bit().constData(), O_RDONLY);
    if (pagemap < 0 || !maps.open(QIODevice::ReadOnly)) {
        if (pagemap >= 0)
            ::close(pagemap);
        return false;
    }
    constexpr quint64 present = quint64(1) << 63;
    constexpr quint64 frameBits = (quint64(1) << 55) - 1;
    const quint64 pageSize = quint64(::sysconf(_SC_PAGESIZE));
    bool seen = false;
    bool hidden = false;
    std::vector<quint64> entries(16384);
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // "start-end perms offset device inode name": reservations without access hold no pages.
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2 || fields[1].startsWith("---"))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        quint64 page = range.value(0).toULongLong(nullptr, 16) / pageSize;
        const quint64 end = range.value(1).toULongLong(nullptr, 16) / pageSize;
        while (page < end) {
            const quint64 count = std::min<quint64>(end - page, entries.size());
            const ssize_t read = ::pread(pagemap, entries.data(), count * sizeof(quint64), off_t(page * sizeof(quint64)));
            if (read <= 0)
                break;
            for (size_t i = 0; i < size_t(read) / sizeof(quint64); ++i) {
                if (!(entries[i] & present))
                    continue;
                seen = true;
                if ((entries[i] & frameBits) == 0)
                    hidden = true;
                else
                    frames.push_back(entries[i] & frameBits);
            }
            page += quint64(read) / sizeof(quint64);
        }
    }
    ::close(pagemap);
    return seen && !hidden;
}

// The pages the processes have in memory, each counted once, in MB; negative when the frames
// could not be read.
double distinctPagesOf(const QList<qint64> &pids)
{
    std::vector<quint64> frames;
    for (qint64 pid : pids) {
        if (!addFramesOf(pid, frames))
            return -1;
    }
    std::sort(frames.begin(), frames.end());
    const auto distinct = std::unique(frames.begin(), frames.end()) - frames.begin();
    return double(distinct) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The processes the program started (the page engine's zygotes and the processes they fork), and
// theirs, to any depth.
QList<qint64> descendantsOf(qint64 root)
{
    QMultiHash<qint64, qint64> children;
    for (const ProcessEntry &process : ProcessTable())
        children.insert(process.parent, process.pid);
    QList<qint64> found = children.values(root);
    for (qsizetype i = 0; i < found.size(); ++i)
        found += children.values(found[i]);
    return found;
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
    m.program.once = distinctPagesOf({pid});
    m.withHelpers = m.program;
    const QList<qint64> helpers = descendantsOf(pid);
    for (qint64 helper : helpers)
        m.withHelpers += memoryOf(helper);
    m.helpers = int(helpers.size());
    m.withHelpers.once = distinctPagesOf(QList<qint64>{pid} + helpers);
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
    while (descendantsOf(pid).size() < 2 && timer.elapsed() < startTimeoutMs)
        settle(100);
    if (descendantsOf(pid).size() < 2) {
        finish(process);
        return "the page engine did not start";
    }
    settle(4000);
    if (!click(display, origin + QPoint(codeEditorTabX, tabsY))) {
        finish(process);
        return "the Code Editor tab could not be clicked";
    }
    // What is given back after the switch comes over some seconds: the program's free memory
    // about 3 s after the visual view was hidden, the page engine's render process's share of the
    // emptied page at about 5 s (in one step, after seconds without change).
    settle(10000);
    after = measure(pid);
    finish(process);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? nullptr : "the program did not end normally";
}

// A figure's median and range over the rounds, as "median (min-max)"; "-" when it could not be read.
QByteArray spread(const std::vector<Measure> &measures, const std::function<double(const Measure &)> &figure)
{
    Figures figures{"", {}};
    for (const Measure &m : measures)
        figures.times.push_back(figure(m));
    if (figures.min() < 0)
        return "-";
    return QStringLiteral("%1 (%2-%3)")
        .arg(figures.median(), 0, 'f', 0)
        .arg(figures.min(), 0, 'f', 0)
        .arg(*std::max_element(figures.times.begin(), figures.times.end()), 0, 'f', 0)
        .toLatin1();
}

void print(const char *name, const std::vector<Measure> &measures, Memory Measure::*of)
{
    std::printf("%-42s", name);
    for (double Memory::*figure : {&Memory::pss, &Memory::uss, &Memory::rss, &Memory::made, &Memory::once})
        std::printf(" %15s", spread(measures, [of, figure](const Measure &m) { return m.*of.*figure; }).constData());
    std::printf("\n");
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
                        "helpers (USS %.0f, RSS %.0f, made %.0f, once %.0f)\n",
                        i + 1, c.name, b.withHelpers.pss, b.withHelpers.uss, a.withHelpers.pss, a.helpers,
                        a.withHelpers.uss, a.withHelpers.rss, a.withHelpers.made, a.withHelpers.once);
            std::fflush(stdout);
        }
    }
    for (const Case &c : cases) {
        std::printf("\n%-42s %15s %15s %15s %15s %15s\n", c.name, "PSS", "USS", "RSS", "made", "once");
        print("code view, before the switch", c.before, &Measure::withHelpers);
        print("after code -> visual -> code: program", c.after, &Measure::program);
        print("after code -> visual -> code: with helpers", c.after, &Measure::withHelpers);
    }
    return 0;
}
