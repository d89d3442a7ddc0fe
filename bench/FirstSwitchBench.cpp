// The first switch of a run to the Visual Editor as the user sees it, timed from outside on real
// processes on a display (xcb; DISPLAY or a private Xvfb): the editor is started with a page named
// on its command line, and once its window is shown and the page is open in the code view, the
// mouse is put on the Visual Editor tab and clicked (xdotool), after the program was left alone
// for a while as a user takes to reach for the tab (3 s, or 10 s), or at once. The time runs from
// the click until the page is on the screen (the page's own background colour read back from the
// screen), and the mouse pointer is watched meanwhile (XFixes): when it shows a wait cursor, and
// for how long.
// Then Code Editor and Visual Editor are clicked again, three times: a later switch (the median),
// for comparison, and each of the three printed, as a run's later switches may differ. Before each
// of them the page's background is changed in the code view (one character deleted) to a colour
// the page never had, so that only the page loaded anew has the colour waited for, not a picture
// of a visit before (the view may show one from two visits before as well). Those follow one
// another within a second; one more later switch comes after the program was left alone in the
// code view as long as before the first, so that what the first switch still does the first
// time is told apart from what any switch does after the view was hidden a while. The cases
// take turns within every round; min and median of the rounds are printed.
//
// Then the first seconds under an added CPU load (busy processes, as many as VELVOR_BENCH_LOAD
// says, 24 unless set; the benchmark starts and ends them, and each ends by itself after 5
// minutes or with the benchmark): a letter is typed into the code view 1, 2, 3, 4 and 5 s after
// the window shows, and in another run once 20 s after, and the time runs from each key until the
// line it went into changes on the screen; and in a third run the Visual Editor tab is clicked at
// once, timed as above, with when the pointer became the wait cursor.
//
// Usage: FirstSwitchBench [rounds [editor program]]   (default 5 rounds of build/bin/velvor;
// another build of the editor, placed beside its data files, compares two versions)
#include "MixedPage.h"
// The display the programs run on, by a name of its own here: Qt's and Xlib's headers name theirs
// Display too.
#define Display ProgramsDisplay
#include "ProgramRuns.h"
#undef Display

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <sys/prctl.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace {

QString editorProgram = QStringLiteral(VELVOR_BIN_DIR "/velvor");

// The page's background: a colour nothing else of the window has, and those it takes for the
// later switches, one after the other, as the "x" of each rule of its style sheet is deleted in the
// code view (the rule then applies, over those before it).
const QRgb pageColour = qRgb(0x12, 0xd4, 0x56);
const QRgb laterColours[] = {qRgb(0xd4, 0x12, 0x9a), qRgb(0x9a, 0x12, 0xd4), qRgb(0xd4, 0x9a, 0x12),
                             qRgb(0x12, 0x9a, 0xd4)};
const QByteArray pageBody = "<body style=\"background:#12d456\">";
const QByteArray laterRule = "xbody{background:#d4129a !important}";
const QByteArray pageStart = "<style>" + laterRule + "xbody{background:#9a12d4 !important}"
                             "xbody{background:#d49a12 !important}xbody{background:#129ad4 !important}</style>";
// Where the "x" of the later switch's rule is, once those of the switches before were deleted.
int laterRuleAt(int later)
{
    return 7 + later * (int(laterRule.size()) - 1);
}
// Where the tabs of the main window's page control are, from its top left corner (the layout of a
// fresh user folder).
const QPoint visualTab(361, 62);
const QPoint codeTab(264, 62);
// The column of the editor's page area read back from the screen.
const QRect pageColumn(700, 100, 1, 700);

struct Case {
    const char *name;
    qsizetype pageBytes;
    int idleMs; // how long the program is left alone between the open and the click
};

struct Times {
    double shown = -1;             // from the click until the page is on the screen
    double waitCursor = -1;        // from the click until the pointer changed (-1: it never did)
    double waitCursorFor = 0;      // how long it showed another pointer
    double later = -1;             // a later switch, from the click until the page is on the screen
    std::vector<double> laterEach; // each later switch, in their order
    double laterAfterWait = -1;    // one after the program was left alone in the code view as long as
                                   // before the first
};

QByteArray pageOf(qsizetype bytes)
{
    if (bytes < 1024)
        return pageStart + "<html><head><title>Small</title></head>" + pageBody
               + "<p>A small page of a few words, a <b>bold</b> one and a <a href=\"x.html\">link</a>.</p>"
                 "<ul><li>one</li><li>two</li></ul></body></html>\r\n";
    QByteArray page = mixedPage(bytes);
    page.replace("<body bgcolor=\"#FFFFFF\">", pageBody);
    return pageStart + page;
}

bool runXdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(startTimeoutMs) && tool.exitCode() == 0;
}

// The top left corner of the program's main window on the screen, once it shows.
std::optional<QPoint> mainWindowCorner(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                  QStringLiteral("^Velvor HTML Editor"), QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")});
    if (!search.waitForFinished(startTimeoutMs))
        return std::nullopt;
    int x = -1;
    int y = -1;
    for (const QByteArray &line : search.readAllStandardOutput().split('\n')) {
        if (line.startsWith("X="))
            x = line.mid(2).toInt();
        else if (line.startsWith("Y="))
            y = line.mid(2).toInt();
    }
    if (x < 0 || y < 0)
        return std::nullopt;
    return QPoint(x, y);
}

// True when most of the page column on the screen shows the page's background in this colour.
bool pageOnScreen(const QPoint &corner, QRgb colour)
{
    const QImage column = QGuiApplication::primaryScreen()
                              ->grabWindow(0, corner.x() + pageColumn.x(), corner.y() + pageColumn.y(),
                                           pageColumn.width(), pageColumn.height())
                              .toImage();
    int page = 0;
    for (int y = 0; y < column.height(); ++y)
        page += (column.pixel(0, y) & 0xffffff) == (colour & 0xffffff);
    return column.height() > 0 && page * 2 > column.height();
}

unsigned long pointerSerial(::Display *x)
{
    XFixesCursorImage *image = XFixesGetCursorImage(x);
    if (!image)
        return 0;
    const unsigned long serial = image->cursor_serial;
    XFree(image);
    return serial;
}

// Clicks the tab with the pointer already on it and waits until the page shows in its colour; the
// times from the click (and the pointer's). False when the page did not show in time.
bool clickAndWaitForPage(::Display *x, const QPoint &corner, const QPoint &tab, QRgb colour, double &shown,
                         Times *pointer)
{
    if (!runXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(corner.x() + tab.x()),
                     QString::number(corner.y() + tab.y())}))
        return false;
    QThread::msleep(300); // the pointer settles on the tab
    const unsigned long normal = pointerSerial(x);
    QProcess click;
    QElapsedTimer timer;
    timer.start();
    click.start(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    double changedAt = -1;
    while (timer.elapsed() < startTimeoutMs) {
        const double now = double(timer.nsecsElapsed()) / 1e6;
        const bool other = pointerSerial(x) != normal;
        if (pointer && other && changedAt < 0) {
            changedAt = now;
            if (pointer->waitCursor < 0)
                pointer->waitCursor = now;
        } else if (pointer && !other && changedAt >= 0) {
            pointer->waitCursorFor += now - changedAt;
            changedAt = -1;
        }
        if (pageOnScreen(corner, colour)) {
            shown = now;
            if (pointer && changedAt >= 0)
                pointer->waitCursorFor += now - changedAt;
            click.waitForFinished(startTimeoutMs);
            return true;
        }
    }
    click.waitForFinished(startTimeoutMs);
    return false;
}

bool clickAndWaitForCode(const QPoint &corner)
{
    if (!runXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(corner.x() + codeTab.x()),
                     QString::number(corner.y() + codeTab.y()), QStringLiteral("click"), QStringLiteral("1")}))
        return false;
    QElapsedTimer timer;
    timer.start();
    const auto anyPageColour = [&] {
        return pageOnScreen(corner, pageColour)
               || std::any_of(std::begin(laterColours), std::end(laterColours),
                              [&](QRgb colour) { return pageOnScreen(corner, colour); });
    };
    while (anyPageColour())
        if (timer.elapsed() > startTimeoutMs)
            return false;
    return true;
}

// In the code view: the "x" that keeps the later switch's colour out is deleted.
bool applyLaterColourInCode(int later)
{
    return runXdotool({QStringLiteral("key"), QStringLiteral("ctrl+Home")})
           && runXdotool({QStringLiteral("key"), QStringLiteral("--repeat"), QString::number(laterRuleAt(later)),
                          QStringLiteral("Right")})
           && runXdotool({QStringLiteral("key"), QStringLiteral("Delete")});
}

// One run of the editor in the round's place: the first switch, then a later one; -1 times when
// a step did not happen in time.
Times runCase(::Display *x, const Round &round, const Case &c)
{
    Times times;
    const QString openLog = round.root.filePath(QStringLiteral("opened-%1.log").arg(c.pageBytes));
    const QString page = round.root.filePath(QStringLiteral("first-%1.html").arg(c.pageBytes));
    if (!QFile::exists(page))
        writeFile(page, pageOf(c.pageBytes));
    QProcess process;
    StartEditor(process, editorProgram, round, page, openLog, round.root.path());
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    const auto ready = [&] { return output.contains("shown\n") && QFile::exists(openLog); };
    while (!ready() && timer.elapsed() < startTimeoutMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(20);
        output += process.readAllStandardOutput();
    }
    const std::optional<QPoint> corner = ready() ? mainWindowCorner(process.processId()) : std::nullopt;
    if (corner) {
        QThread::msleep(c.idleMs);
        // The later switch: the median of three.
        std::vector<double> later;
        if (clickAndWaitForPage(x, *corner, visualTab, pageColour, times.shown, &times))
            for (int i = 0; i < 3; ++i) {
                double one = -1;
                if (!clickAndWaitForCode(*corner) || !applyLaterColourInCode(i)
                    || !clickAndWaitForPage(x, *corner, visualTab, laterColours[i], one, nullptr))
                    break;
                later.push_back(one);
            }
        times.laterEach = later;
        if (later.size() == 3) {
            std::sort(later.begin(), later.end());
            times.later = later[1];
            if (clickAndWaitForCode(*corner) && applyLaterColourInCode(3)) {
                QThread::msleep(c.idleMs);
                clickAndWaitForPage(x, *corner, visualTab, laterColours[3], times.laterAfterWait, nullptr);
            }
        }
    }
    finish(process);
    QFile::remove(openLog);
    return times;
}

// A band of the code view over its first lines, from the main window's top left corner: the
// letter typed at the start of the page moves the whole first line there, where the caret's blink
// changes a few pixels only.
const QRect firstCodeLines(230, 70, 700, 60);
constexpr int typedPixels = 80;
// The start of the code's first line.
const QPoint codeStart(283, 83);

int pixelsChanged(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return before.width() * before.height();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

QImage screenArea(const QPoint &corner, const QRect &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, corner.x() + area.x(), corner.y() + area.y(), area.width(), area.height())
        .toImage();
}

// Busy processes, each taking a processor whenever it can, ended with the object. Each also ends
// by itself after its time and with the benchmark, should the benchmark end without ending them.
class CpuLoad
{
public:
    explicit CpuLoad(int processes, int seconds = 300)
    {
        for (int i = 0; i < processes; ++i) {
            auto *busy = new QProcess;
            busy->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            busy->start(QStringLiteral("/bin/bash"),
                        {QStringLiteral("-c"), QStringLiteral("while ((SECONDS < %1)); do :; done").arg(seconds)});
            m_processes.push_back(busy);
        }
    }
    ~CpuLoad()
    {
        for (QProcess *busy : m_processes) {
            busy->kill();
            busy->waitForFinished(5000);
            delete busy;
        }
    }
    CpuLoad(const CpuLoad &) = delete;
    CpuLoad &operator=(const CpuLoad &) = delete;

private:
    std::vector<QProcess *> m_processes;
};

// One run of the editor under the load: a letter typed at the start of the code at each of the
// times after the window showed (or as soon as the letter before showed, should that be later);
// the time from each key until the line shows it (-1 when it did not in time, and for those after).
std::vector<double> keyLatencies(const Round &round, const std::vector<int> &delaysMs)
{
    const QString openLog = round.root.filePath(QStringLiteral("opened-keys.log"));
    const QString page = round.root.filePath(QStringLiteral("keys.html"));
    writeFile(page, pageOf(413));
    QProcess process;
    StartEditor(process, editorProgram, round, page, openLog, round.root.path());
    QElapsedTimer sinceShown;
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains("shown\n") && timer.elapsed() < startTimeoutMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(5);
        output += process.readAllStandardOutput();
    }
    sinceShown.start();
    std::vector<double> latencies(delaysMs.size(), -1);
    const std::optional<QPoint> corner = output.contains("shown\n") ? mainWindowCorner(process.processId()) : std::nullopt;
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                             QString::number(process.processId()), QStringLiteral("--name"),
                                             QStringLiteral("^Velvor HTML Editor")});
    search.waitForFinished(startTimeoutMs);
    const QString window = QString::fromLatin1(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    // The page is open (its text is what the key goes into) before the key, however long that takes.
    while (corner && !QFile::exists(openLog) && timer.elapsed() < startTimeoutMs)
        QThread::msleep(5);
    // The user clicks at the start of the code's first line (the side panel has the keyboard at
    // start), then types there.
    if (corner && !window.isEmpty() && QFile::exists(openLog)
        && runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
        && runXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(corner->x() + codeStart.x()),
                       QString::number(corner->y() + codeStart.y()), QStringLiteral("click"), QStringLiteral("1")})) {
        for (size_t k = 0; k < delaysMs.size(); ++k) {
            while (sinceShown.elapsed() < delaysMs[k])
                QThread::msleep(1);
            const QImage before = screenArea(*corner, firstCodeLines);
            QProcess key;
            QElapsedTimer fromKey;
            fromKey.start();
            key.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("W")});
            while (fromKey.elapsed() < startTimeoutMs) {
                if (pixelsChanged(before, screenArea(*corner, firstCodeLines)) > typedPixels) {
                    latencies[k] = double(fromKey.nsecsElapsed()) / 1e6;
                    break;
                }
            }
            key.waitForFinished(startTimeoutMs);
            if (latencies[k] < 0)
                break;
        }
        if (const QString shot = qEnvironmentVariable("VELVOR_BENCH_SHOT"); !shot.isEmpty())
            screenArea(*corner, QRect(0, 0, 1000, 400)).save(shot);
    }
    finish(process);
    QFile::remove(openLog);
    return latencies;
}

void printFigures(const char *what, const std::vector<Figures> &figures)
{
    std::printf("\n%-44s %10s %10s\n", what, "min ms", "median ms");
    for (const Figures &f : figures)
        std::printf("%-44s %10.0f %10.0f\n", f.name, f.min(), f.median());
}

} // namespace

int main(int argc, char **argv)
{
    int rounds = 0;
    if (!ReadProgramArguments(argc, argv, "FirstSwitchBench", 5, rounds, editorProgram))
        return 1;
    const ProgramsDisplay display;
    if (!DisplayReady(display, "FirstSwitchBench"))
        return 1;
    // The screen is read back on the display the editor runs on.
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    ::Display *x = XOpenDisplay(display.name().toLocal8Bit().constData());
    int fixesEvent = 0;
    int fixesError = 0;
    if (!x || !XFixesQueryExtension(x, &fixesEvent, &fixesError)) {
        std::fprintf(stderr, "FirstSwitchBench: the display has no XFixes\n");
        return 1;
    }
    std::printf("%s on display %s (xcb)%s\n", qPrintable(editorProgram), qPrintable(display.name()),
                display.own() ? ", a private Xvfb" : "");

    // On a busy machine the program may still be making its visual editor ready 3 s after the
    // open; 10 s later it is ready.
    const std::vector<Case> cases = {
        {"small page, clicked 3 s after the open", 413, 3000},
        {"small page, clicked 10 s after the open", 413, 10000},
        {"1.1 MB page, clicked 3 s after the open", 1100 * 1024, 3000},
        {"small page, clicked at once", 413, 0},
    };
    // VELVOR_BENCH_PARTS "switch" or "keys" runs that part alone.
    const QString parts = qEnvironmentVariable("VELVOR_BENCH_PARTS");
    std::vector<Figures> shown, cursor, later, laterAfterWait;
    for (const Case &c : cases) {
        shown.push_back({c.name, {}});
        cursor.push_back({c.name, {}});
        later.push_back({c.name, {}});
        laterAfterWait.push_back({c.name, {}});
    }
    for (int i = 0; i < rounds && parts != QLatin1String("keys"); ++i) {
        Round round(display.name());
        // No notice before the switch, and no save asked for.
        writeFile(round.root.filePath(QStringLiteral("home/brisk.ini")),
                  "[General]\nShowTipOfTheDay=0\nSwitchAlertShow=1\n[Alerts]\nSwitchSave=0\n");
        std::printf("round %d:\n", i + 1);
        for (size_t k = 0; k < cases.size(); ++k) {
            const size_t index = (k + size_t(i)) % cases.size();
            const Times times = runCase(x, round, cases[index]);
            if (times.shown < 0 || times.later < 0 || times.laterAfterWait < 0) {
                std::fprintf(stderr, "FirstSwitchBench: round %d, %s: the page did not show\n", i + 1,
                             cases[index].name);
                return 1;
            }
            shown[index].times.push_back(times.shown);
            cursor[index].times.push_back(times.waitCursorFor);
            later[index].times.push_back(times.later);
            laterAfterWait[index].times.push_back(times.laterAfterWait);
            std::printf("  %-42s first %5.0f ms (pointer changed at %.0f ms, for %.0f ms), later %5.0f ms (%.0f, %.0f, "
                        "%.0f), after as long in the code view %5.0f ms\n",
                        cases[index].name, times.shown, times.waitCursor, times.waitCursorFor, times.later,
                        times.laterEach[0], times.laterEach[1], times.laterEach[2], times.laterAfterWait);
        }
        std::fflush(stdout);
    }
    if (parts != QLatin1String("keys")) {
        printFigures("first switch, click until the page shows", shown);
        printFigures("first switch, time with a wait cursor", cursor);
        printFigures("later switch, click until the page shows", later);
        printFigures("later, after as long in the code view", laterAfterWait);
    }
    if (parts == QLatin1String("switch")) {
        XCloseDisplay(x);
        return 0;
    }

    const int loadProcesses = qEnvironmentVariableIsSet("VELVOR_BENCH_LOAD")
                                  ? qEnvironmentVariableIntValue("VELVOR_BENCH_LOAD")
                                  : 24;
    // The keys of the first seconds, one a second from 1 s to 5 s after the window shows, in one
    // run; the later key in a run of its own; and the first switch clicked at once, all under the
    // same load.
    const struct {
        std::vector<const char *> names;
        std::vector<int> delaysMs;
    } keyRuns[] = {{{"key 1 s after the window shows", "key 2 s after the window shows",
                     "key 3 s after the window shows", "key 4 s after the window shows",
                     "key 5 s after the window shows"},
                    {1000, 2000, 3000, 4000, 5000}},
                   {{"key 20 s after the window shows"}, {20000}}};
    std::vector<Figures> keys;
    for (const auto &run : keyRuns)
        for (const char *name : run.names)
            keys.push_back({name, {}});
    const Case atOnce = {"small page, clicked at once", 413, 0};
    std::vector<Figures> loadedSwitch = {{"first switch, click until the page shows", {}},
                                         {"first switch, click until the wait cursor", {}},
                                         {"first switch, time with a wait cursor", {}},
                                         {"later switch, click until the page shows", {}}};
    std::printf("\nunder a load of %d busy processes:\n", loadProcesses);
    for (int i = 0; i < rounds; ++i) {
        Round round(display.name());
        writeFile(round.root.filePath(QStringLiteral("home/brisk.ini")), "[General]\nShowTipOfTheDay=0\n");
        for (size_t k = 0; k < std::size(keyRuns); ++k) {
            const size_t index = (k + size_t(i)) % std::size(keyRuns);
            std::vector<double> latencies;
            {
                const CpuLoad load(loadProcesses);
                latencies = keyLatencies(round, keyRuns[index].delaysMs);
            }
            size_t row = 0;
            for (size_t before = 0; before < index; ++before)
                row += keyRuns[before].names.size();
            for (size_t j = 0; j < latencies.size(); ++j) {
                if (latencies[j] < 0) {
                    std::fprintf(stderr, "FirstSwitchBench: round %d, %s: the key did not show\n", i + 1,
                                 keyRuns[index].names[j]);
                    return 1;
                }
                keys[row + j].times.push_back(latencies[j]);
                std::printf("  round %d, %-38s %6.0f ms\n", i + 1, keyRuns[index].names[j], latencies[j]);
            }
            std::fflush(stdout);
        }
        Round switchRound(display.name());
        writeFile(switchRound.root.filePath(QStringLiteral("home/brisk.ini")),
                  "[General]\nShowTipOfTheDay=0\nSwitchAlertShow=1\n[Alerts]\nSwitchSave=0\n");
        Times times;
        {
            const CpuLoad load(loadProcesses);
            times = runCase(x, switchRound, atOnce);
        }
        if (times.shown < 0 || times.later < 0) {
            std::fprintf(stderr, "FirstSwitchBench: round %d, %s under load: the page did not show\n", i + 1,
                         atOnce.name);
            return 1;
        }
        loadedSwitch[0].times.push_back(times.shown);
        loadedSwitch[1].times.push_back(times.waitCursor);
        loadedSwitch[2].times.push_back(times.waitCursorFor);
        loadedSwitch[3].times.push_back(times.later);
        std::printf("  round %d, %-38s first %5.0f ms (pointer changed at %.0f ms, for %.0f ms), later %5.0f ms\n",
                    i + 1, atOnce.name, times.shown, times.waitCursor, times.waitCursorFor, times.later);
        std::fflush(stdout);
    }
    printFigures("key until it shows on the screen, under load", keys);
    printFigures("small page clicked at once, under load", loadedSwitch);
    XCloseDisplay(x);
    return 0;
}
