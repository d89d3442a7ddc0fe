// The program starts without the page engine's drawing contexts and makes them when it loads the
// engine: a page opened in the visual view at start is still shown, on the platform the tests run
// on (offscreen, and on a display: ctest runs these tests on xcb under Xvfb as well).
#include "RunningProgram.h"
#include "support/TempTree.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// A user folder whose brisk.ini holds Settings, a page to open, and the environment of the program
// started on the platform the tests run on, with its open and prompt logs in the tree.
struct OnePageRun {
    QString page;
    QProcessEnvironment env;
};

OnePageRun onePageRun(TempTree &tree, const QByteArray &settings)
{
    const QString home = tree.makeDir(QStringLiteral("home"));
    const QString runtime = tree.makeDir(QStringLiteral("runtime"));
    EXPECT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    tree.write(QStringLiteral("home/brisk.ini"), settings);
    OnePageRun run;
    run.page = tree.write(QStringLiteral("site/page.html"), "<html><body><p>a page</p></body></html>");
    run.env = QProcessEnvironment::systemEnvironment();
    run.env.insert(QStringLiteral("QT_QPA_PLATFORM"), TestPlatform());
    run.env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    run.env.insert(QStringLiteral("VELVOR_HOME"), home);
    run.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    run.env.insert(QStringLiteral("VELVOR_OPEN_LOG"), tree.path(QStringLiteral("opened.log")));
    run.env.insert(QStringLiteral("VELVOR_PROMPT_LOG"), tree.path(QStringLiteral("prompts.log")));
    return run;
}

} // namespace

TEST(PageEngineStart, APageOpenedInTheVisualViewAtStartIsShownAndTheProgramEndsNormally)
{
    TempTree tree;
    const OnePageRun run = onePageRun(tree, "[General]\nStartDesignMode=1\nShowTipOfTheDay=0\n");
    const QString &page = run.page;
    QProcessEnvironment env = run.env;

    RunningProgram program(env, {page}, tree.path(), true);
    const qint64 group = program.process().processId();
    // The page is opened, and the engine has started the process that shows it: an engine without
    // its shared context ends the program instead.
    ASSERT_TRUE(waitUntil([&] {
        return (tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(page))
                && pageEngineRunsInGroup(group))
               || !program.running();
    }));
    ASSERT_TRUE(program.running()) << program.endReport();

    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    EXPECT_EQ(program.process().exitCode(), 0) << program.endReport();
    EXPECT_EQ(tree.read(QStringLiteral("prompts.log")), QByteArray());
    const QByteArray errors = program.process().readAllStandardError();
    // What Qt and the engine say when the shared contexts are asked for too late or not at all.
    EXPECT_FALSE(errors.contains("AA_ShareOpenGLContexts")) << errors.toStdString();
    // On a display the shared context is a working one (offscreen there is no OpenGL to make it
    // with, and the engine says so and draws in software, as it always did there).
    if (TestPlatform() == QLatin1String("xcb"))
        EXPECT_FALSE(errors.contains("OpenGL context creation failed")) << errors.toStdString();
}

namespace {

// The X windows of the program that are on the screen with the main window's title, as the X
// server lists them (xdotool, on the display the test runs on).
QStringList shownMainWindowsOf(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                             QStringLiteral("^Velvor HTML Editor")});
    if (!search.waitForFinished(GenerousWaitMs))
        return {};
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The program's main window on the screen once the program has opened the page (more than one, or
// none, when that did not come about in time or the program ended first).
QStringList mainWindowOnceOpened(RunningProgram &program, TempTree &tree, const QString &page)
{
    const qint64 group = program.process().processId();
    QStringList windows;
    waitUntil([&] {
        windows = shownMainWindowsOf(group);
        return (tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(page)) && windows.size() == 1)
               || !program.running();
    });
    return windows;
}

bool runXdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(GenerousWaitMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

// The first split preview brings the page engine's widget into the main window, which is already on
// the screen: the window stays the same X window (rather than being made again, when the whole
// screen shows black for a moment).
TEST(PageEngineStart, TheFirstSplitPreviewKeepsTheMainWindowsXWindow)
{
    if (TestPlatform() != QLatin1String("xcb"))
        GTEST_SKIP() << "an X window only on a display";
    TempTree tree;
    const OnePageRun run = onePageRun(tree, "[General]\nShowTipOfTheDay=0\n");
    const QString &page = run.page;
    QProcessEnvironment env = run.env;

    RunningProgram program(env, {page}, tree.path(), true);
    const qint64 group = program.process().processId();
    const QStringList before = mainWindowOnceOpened(program, tree, page);
    ASSERT_TRUE(program.running()) << program.endReport();
    ASSERT_EQ(before.size(), 1);

    // F12 as the user presses it, in the main window.
    ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), before.first()}));
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("F12")}));
    // The preview shows its page: the engine's widget is in the window by then.
    ASSERT_TRUE(waitUntil([&] { return pageEngineRunsInGroup(group) || !program.running(); }));
    ASSERT_TRUE(program.running()) << program.endReport();
    QStringList after;
    ASSERT_TRUE(waitUntil([&] {
        after = shownMainWindowsOf(group);
        return after.size() == 1 || !program.running();
    }));
    EXPECT_EQ(after.join(QLatin1Char(' ')).toStdString(), before.join(QLatin1Char(' ')).toStdString());

    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    EXPECT_EQ(program.process().exitCode(), 0) << program.endReport();
}

// Once the split preview is closed again, no widget drawn by the page engine shows in the main
// window, and the window flushes its drawing as it did before the preview opened, rather than
// composing each flush (the code editor's blinking caret, twice a second) with OpenGL, which costs
// a whole-window frame in software. Qt names each composed flush when its painting log is on.
TEST(PageEngineStart, AfterTheSplitPreviewClosesTheMainWindowNoLongerComposesItsFlushes)
{
    if (TestPlatform() != QLatin1String("xcb"))
        GTEST_SKIP() << "composed with OpenGL only on a display";
    TempTree tree;
    const OnePageRun run = onePageRun(tree, "[General]\nShowTipOfTheDay=0\n");
    const QString &page = run.page;
    QProcessEnvironment env = run.env;
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.debug=true"));

    RunningProgram program(env, {page}, tree.path(), true);
    const QStringList windows = mainWindowOnceOpened(program, tree, page);
    ASSERT_TRUE(program.running()) << program.endReport();
    ASSERT_EQ(windows.size(), 1);

    QByteArray log;
    const auto composedFlushes = [&] {
        log += program.process().readAllStandardError();
        return log.count("with QRhi");
    };
    ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("F12")}));
    // The preview's page is composed into the window.
    ASSERT_TRUE(waitUntil([&] { return composedFlushes() > 0 || !program.running(); }));
    ASSERT_TRUE(program.running()) << program.endReport();
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("F12")}));
    ASSERT_TRUE(runXdotool({QStringLiteral("type"), QStringLiteral("abc")}));
    // While the caret blinks and the typing is drawn, the window comes to flush for a good while
    // with none of it composed (with the composition kept, a flush comes every half second).
    QElapsedTimer quiet;
    quiet.start();
    int seen = composedFlushes();
    EXPECT_TRUE(waitUntil([&] {
        const int now = composedFlushes();
        if (now != seen) {
            seen = now;
            quiet.restart();
        }
        return quiet.elapsed() > 3000 || !program.running();
    }));
    ASSERT_TRUE(program.running()) << program.endReport();

    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
}

// Left alone after its start, the program starts the visual editor's page engine (its helper
// processes run) without a key or click, while the main window stays the same X window and goes
// on flushing its drawing as before: the engine's widget comes into the window only with the
// first switch, so the idle window does not compose each flush (the caret's blink) with OpenGL.
TEST(PageEngineStart, LeftAloneAfterItsStartTheProgramMakesTheVisualEditorsEngineAndTheWindowStaysAsItWas)
{
    TempTree tree;
    const OnePageRun run = onePageRun(tree, "[General]\nShowTipOfTheDay=0\n");
    QProcessEnvironment env = run.env;
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.debug=true"));

    RunningProgram program(env, {run.page}, tree.path(), true);
    const qint64 group = program.process().processId();
    const bool onX = TestPlatform() == QLatin1String("xcb");
    QStringList before;
    if (onX) {
        before = mainWindowOnceOpened(program, tree, run.page);
        ASSERT_EQ(before.size(), 1) << program.endReport();
    } else {
        ASSERT_TRUE(waitUntil([&] {
            return tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(run.page)) || !program.running();
        }));
    }
    ASSERT_TRUE(waitUntil([&] { return pageEngineStartedInGroup(group) || !program.running(); }, 60000))
        << "no page engine was started while the program was idle";
    ASSERT_TRUE(program.running()) << program.endReport();

    if (onX) {
        EXPECT_EQ(shownMainWindowsOf(group).join(QLatin1Char(' ')).toStdString(), before.join(QLatin1Char(' ')).toStdString());
        ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), before.first()}));
        // The caret moves and blinks: the window flushes its drawing again and again.
        ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("Home")}));
        pauseFor(2000);
        EXPECT_EQ(program.process().readAllStandardError().count("with QRhi"), 0)
            << "the idle window composes its flushes";
    }

    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    EXPECT_EQ(program.process().exitCode(), 0) << program.endReport();
    EXPECT_EQ(tree.read(QStringLiteral("prompts.log")), QByteArray());
}
