// The program starts without the page engine's drawing contexts and makes them when it loads the
// engine: a page opened in the visual view at start is still shown, on the platform the tests run
// on (offscreen, and on a display: ctest runs these tests on xcb under Xvfb as well).
#include "RunningProgram.h"
#include "XScreen.h"
#include "support/TempTree.h"
#include "web/PageDrawing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QProcessEnvironment>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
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
    OnePageRun run;
    run.env = ProgramEnvironment(tree);
    tree.write(QStringLiteral("home/brisk.ini"), settings);
    run.page = tree.write(QStringLiteral("site/page.html"), "<html><body><p>a page</p></body></html>");
    return run;
}

// The program as it runs on a display with a graphics driver: where OpenGL is drawn on the CPU (as
// under Xvfb) it draws its pages in software unless the user chose Qt's drawing, as this does; the
// window then composes the engine's views with OpenGL.
void composeWithOpenGL(QProcessEnvironment &env)
{
    env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
}

// Each flush of a window that Qt composes with OpenGL, in its painting log.
qsizetype composedFlushesIn(const QByteArray &log)
{
    const QList<QByteArray> logLines = log.split('\n');
    return std::count_if(logLines.cbegin(), logLines.cend(), [](const QByteArray &line) {
        return line.contains("painting: Flushing") && line.contains("with QRhi");
    });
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
    composeWithOpenGL(env);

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
    composeWithOpenGL(env);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.debug=true"));

    RunningProgram program(env, {page}, tree.path(), true);
    const QStringList windows = mainWindowOnceOpened(program, tree, page);
    ASSERT_TRUE(program.running()) << program.endReport();
    ASSERT_EQ(windows.size(), 1);

    QByteArray log;
    const auto composedFlushes = [&] {
        log += program.process().readAllStandardError();
        return composedFlushesIn(log);
    };
    ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("F12")}));
    // The preview's page is composed into the window.
    ASSERT_TRUE(waitUntil([&] { return composedFlushes() > 0 || !program.running(); }));
    ASSERT_TRUE(program.running()) << program.endReport();
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("F12")}));
    // The caret moved through the code (keys that change nothing, so that the program ends
    // without asking to save whether or not they reach the code).
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("Home"), QStringLiteral("End")}));
    // While the caret blinks and its moves are drawn, the window comes to flush for a good while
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

namespace {

// What the X screen shows in a rectangle, read back from the server.
QImage screenPixels(const QRect &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QList<QImage> screenPixels(const QList<QRect> &areas)
{
    QList<QImage> images;
    for (const QRect &area : areas)
        images << screenPixels(area);
    return images;
}

// A page of sixty lines of words, which fill the code view.
QByteArray pageOfLines()
{
    QByteArray lines;
    for (int i = 1; i <= 60; ++i)
        lines += "<p>Line " + QByteArray::number(i) + " of the page, with a few words to show.</p>\n";
    return "<html><body>\n" + lines + "</body></html>\n";
}

QRect windowGeometry(const QString &window)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    if (!tool.waitForFinished(GenerousWaitMs))
        return {};
    QHash<QString, int> values;
    for (const QString &line : QString::fromLatin1(tool.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")), values.value(QStringLiteral("WIDTH")),
            values.value(QStringLiteral("HEIGHT"))};
}

bool clickAt(const QPoint &point, int button)
{
    return runXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
                       QString::number(point.y()), QStringLiteral("click"), QString::number(button)});
}

// How a user shows one of the page engine's views in the main window and goes back to the code:
// a key pressed twice, or a click on a page tab and then on the Code Editor tab (where the window
// draws them from its top left corner, as it starts on a 1280x900 screen).
struct EngineViewWalk {
    const char *name;
    QString key;
    QPoint tab;
    // Composed with OpenGL, as with a graphics driver; else drawn as on this display.
    bool composed;
};

constexpr QPoint codeEditorTab(266, 63);

} // namespace

// A menu or dialog closed over the main window leaves nothing of itself on the screen: what it
// covered is drawn again at once, also after one of the page engine's views has shown in the
// window and the code view is back (when the window no longer composes its drawing with OpenGL).
// The pixels are read back from the X screen, where the user sees them; the code view itself comes
// back from the engine's view exactly as it was before.
TEST(PageEngineStart, WhatAClosedMenuOrDialogUncoversIsDrawnAgainAfterAnEngineViewShowed)
{
    if (TestPlatform() != QLatin1String("xcb"))
        GTEST_SKIP() << "the X screen only on a display";
    const EngineViewWalk walks[] = {
        {"the split preview", QStringLiteral("F12"), {}, true},
        {"the Visual Editor tab", {}, {361, 63}, true},
        {"the Preview tab", {}, {447, 63}, true},
        {"the Visual Editor tab, drawn as this display draws", {}, {361, 63}, false},
    };
    for (const EngineViewWalk &walk : walks) {
        SCOPED_TRACE(walk.name);
        TempTree tree;
        const OnePageRun run = onePageRun(tree, "[General]\nShowTipOfTheDay=0\nSwitchAlertShow=1\nConvertToLConSwitch=0\n"
                                                "[Alerts]\nSwitchSave=0\n");
        tree.write(QStringLiteral("site/page.html"), pageOfLines());
        QProcessEnvironment env = run.env;
        if (walk.composed)
            composeWithOpenGL(env);

        RunningProgram program(env, {run.page}, tree.path(), true);
        const qint64 group = program.process().processId();
        const QStringList windows = mainWindowOnceOpened(program, tree, run.page);
        ASSERT_TRUE(program.running()) << program.endReport();
        ASSERT_EQ(windows.size(), 1);
        const QRect window = windowGeometry(windows.first());
        ASSERT_GE(window.width(), 1000);
        ASSERT_GE(window.height(), 800);
        ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));

        // Code where the context menu opens, in the middle of the window where the Replace dialog
        // shows, and the lower part of the code (where the split preview comes); none holds the
        // caret, at the start of the page.
        const QPoint menuAt = window.topLeft() + QPoint(400, 300);
        const QList<QRect> areas = {QRect(menuAt + QPoint(4, 4), QSize(180, 120)),
                                    QRect(window.center() - QPoint(90, 40), QSize(180, 80)),
                                    QRect(window.topLeft() + QPoint(240, 720), QSize(400, 100))};
        const auto shown = [&] { return screenPixels(areas); };
        // A right-click in the code opens its menu, Escape closes it; then Edit > Replace (its
        // key) opens its dialog, Escape closes it. Each leaves the code as it was.
        const auto menuAndDialogCloseCleanly = [&](const QList<QImage> &code) {
            ASSERT_TRUE(clickAt(menuAt, 3));
            ASSERT_TRUE(waitUntil([&] { return shown()[0] != code[0]; })) << "no menu showed";
            ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            EXPECT_TRUE(waitUntil([&] { return shown() == code; }, 20000)) << "the closed menu stays on the screen";

            ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("ctrl+h")}));
            ASSERT_TRUE(waitUntil([&] { return shown()[1] != code[1]; })) << "no dialog showed";
            ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            EXPECT_TRUE(waitUntil([&] { return shown() == code; }, 20000)) << "the closed dialog stays on the screen";
        };
        // What shows once it has stayed the same for a second and a half (a page coming in, or
        // the page's text back from the visual view and laid out anew, settles first).
        const auto settled = [&] {
            QList<QImage> last = shown();
            QElapsedTimer quiet;
            quiet.start();
            waitUntil([&] {
                if (const QList<QImage> now = shown(); now != last) {
                    last = now;
                    quiet.restart();
                }
                return quiet.elapsed() > 1500;
            });
            return last;
        };
        const QList<QImage> start = settled();
        menuAndDialogCloseCleanly(start);
        ASSERT_FALSE(HasFatalFailure());
        // Without a window manager the closed dialog hands the keyboard back to no window.
        ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));

        ASSERT_TRUE(walk.key.isEmpty() ? clickAt(window.topLeft() + walk.tab, 1)
                                       : runXdotool({QStringLiteral("key"), walk.key}));
        ASSERT_TRUE(waitUntil([&] { return pageEngineRunsInGroup(group) || !program.running(); }));
        ASSERT_TRUE(program.running()) << program.endReport();
        // The engine's view covers code while it shows.
        ASSERT_TRUE(waitUntil([&] { return shown()[2] != start[2]; }));
        const QList<QImage> engineView = settled();
        ASSERT_TRUE(walk.key.isEmpty() ? clickAt(window.topLeft() + codeEditorTab, 1)
                                       : runXdotool({QStringLiteral("key"), walk.key}));
        ASSERT_TRUE(waitUntil([&] { return shown()[2] != engineView[2]; }));
        // The code comes back as it left: same font, same line spacing, every line where it was.
        const QList<QImage> back = settled();
        EXPECT_TRUE(back == start) << "the code view differs from what it showed before " << walk.name;
        menuAndDialogCloseCleanly(back);
        ASSERT_FALSE(HasFatalFailure());

        program.signal(SIGTERM);
        ASSERT_TRUE(program.finishes());
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    }
}

// Left alone after its start, the program starts the visual editor's page engine and its page
// process without a key or click, and draws that view once behind the code view, while the main
// window stays the same X window with the keyboard and what it shows of the code never changes
// (read back from the screen all the while, from the window's first picture of the code on).
// Afterwards the window goes on flushing its drawing as before: the engine's view is hidden in its
// tab until the first switch, so the idle window does not compose each flush (the caret's blink)
// with OpenGL.
TEST(PageEngineStart, LeftAloneAfterItsStartTheProgramMakesTheVisualEditorsEngineAndTheWindowStaysAsItWas)
{
    TempTree tree;
    const OnePageRun run = onePageRun(tree, "[General]\nShowTipOfTheDay=0\n");
    tree.write(QStringLiteral("site/page.html"), pageOfLines());
    QProcessEnvironment env = run.env;
    // The view drawn behind shows in the painting log as the window's composed flushes.
    composeWithOpenGL(env);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.debug=true"));

    RunningProgram program(env, {run.page}, tree.path(), true);
    const qint64 group = program.process().processId();
    const bool onX = TestPlatform() == QLatin1String("xcb");
    QByteArray log;
    // Qt's report that the tree of the engine's (hidden) widget would compose is no flush.
    const auto composedFlushes = [&] {
        log += program.process().readAllStandardError();
        return composedFlushesIn(log);
    };
    QStringList before;
    if (onX) {
        before = mainWindowOnceOpened(program, tree, run.page);
        ASSERT_EQ(before.size(), 1) << program.endReport();
        ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), before.first()}));
        // Code in the middle of the window and lower down, away from the caret (at the start).
        const QRect window = windowGeometry(before.first());
        const QList<QRect> areas = {QRect(window.center() - QPoint(90, 40), QSize(180, 80)),
                                    QRect(window.topLeft() + QPoint(240, 720), QSize(400, 100))};
        const auto shown = [&] { return screenPixels(areas); };
        // Every picture the screen showed there, each once in a row, until the view was drawn
        // behind the code and a while after (longer than the drawing may take).
        QList<QList<QImage>> seen{shown()};
        QElapsedTimer sinceDrawn;
        ASSERT_TRUE(waitUntil(
            [&] {
                if (QList<QImage> now = shown(); now != seen.last())
                    seen << now;
                if (!sinceDrawn.isValid() && composedFlushes() > 0)
                    sinceDrawn.start();
                return (sinceDrawn.isValid() && sinceDrawn.elapsed() > 5000) || !program.running();
            },
            90000))
            << "the view was not drawn behind the code view while the program was idle";
        ASSERT_TRUE(program.running()) << program.endReport();
        EXPECT_TRUE(pageEngineRunsInGroup(group));
        // From the first picture of the code on, the screen showed nothing else.
        const QList<QImage> code = seen.last();
        const qsizetype first = seen.indexOf(code);
        EXPECT_EQ(first, seen.size() - 1) << "the code view showed " << seen.size() - 1 - first
                                          << " other pictures while the program was idle";
        EXPECT_EQ(shownMainWindowsOf(group).join(QLatin1Char(' ')).toStdString(), before.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(keyboardWindow(), before.first()) << "the keyboard left the main window";

        // The caret moves and blinks: the window flushes its drawing again and again.
        const qsizetype composedBefore = composedFlushes();
        ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("Home")}));
        pauseFor(2000);
        EXPECT_EQ(composedFlushes(), composedBefore) << "the idle window composes its flushes";
    } else {
        ASSERT_TRUE(waitUntil([&] {
            return tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(run.page)) || !program.running();
        }));
        ASSERT_TRUE(waitUntil([&] { return pageEngineRunsInGroup(group) || !program.running(); }, 60000))
            << "no page engine was started while the program was idle";
        ASSERT_TRUE(program.running()) << program.endReport();
    }

    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    EXPECT_EQ(program.process().exitCode(), 0) << program.endReport();
    EXPECT_EQ(tree.read(QStringLiteral("prompts.log")), QByteArray());
}

// On a display whose OpenGL is drawn on the CPU (Xvfb's is), the Visual Editor's page shows on the
// screen drawn in software: the window flushes what changed as it does for any widget, and never
// composes itself with OpenGL, neither as the page first shows, nor while the caret moves through
// it, nor back in the code view.
TEST(PageEngineStart, WhereOpenGLIsDrawnOnTheCpuThePageShowsWithoutTheWindowComposedWithIt)
{
    if (TestPlatform() != QLatin1String("xcb"))
        GTEST_SKIP() << "the X screen only on a display";
    if (!SharedContextDrawsOnTheCpu())
        GTEST_SKIP() << "this display's OpenGL is drawn by a graphics driver";
    TempTree tree;
    const OnePageRun run = onePageRun(tree, "[General]\nShowTipOfTheDay=0\nSwitchAlertShow=1\nConvertToLConSwitch=0\n"
                                            "[Alerts]\nSwitchSave=0\n");
    tree.write(QStringLiteral("site/page.html"),
               "<html><body style=\"background:#12d456\"><p>Alpha beta</p><p>Gamma delta</p></body></html>\n");
    QProcessEnvironment env = run.env;
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));

    RunningProgram program(env, {run.page}, tree.path(), true);
    const QStringList windows = mainWindowOnceOpened(program, tree, run.page);
    ASSERT_TRUE(program.running()) << program.endReport();
    ASSERT_EQ(windows.size(), 1);
    QByteArray log;
    const auto readLog = [&] { log += program.process().readAllStandardError(); };
    const QRect window = windowGeometry(windows.first());
    ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));
    const QRect pageArea(window.topLeft() + QPoint(600, 400), QSize(40, 40));
    const auto pageShows = [&] {
        const QImage pixels = screenPixels(pageArea);
        return pixels.pixelColor(0, 0) == QColor(0x12, 0xd4, 0x56) && pixels.pixelColor(39, 39) == QColor(0x12, 0xd4, 0x56);
    };

    ASSERT_TRUE(clickAt(window.topLeft() + QPoint(361, 63), 1));
    ASSERT_TRUE(waitUntil([&] { return pageShows() || !program.running(); })) << "the page did not show";
    ASSERT_TRUE(program.running()) << program.endReport();
    // The caret moved through the page's text (keys that change nothing): the window flushes what
    // changed (Qt marks it so in its log; a composed flush names itself).
    readLog();
    const qsizetype flushesBefore = log.count("as needing flush");
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("ctrl+End"), QStringLiteral("ctrl+Home"),
                            QStringLiteral("End"), QStringLiteral("Home")}));
    EXPECT_TRUE(waitUntil([&] {
        readLog();
        return log.count("as needing flush") > flushesBefore + 1;
    })) << "the window flushed nothing while the caret moved";
    ASSERT_TRUE(clickAt(window.topLeft() + codeEditorTab, 1));
    ASSERT_TRUE(waitUntil([&] { return !pageShows(); })) << "the code view did not come back";
    pauseFor(1000);
    readLog();
    EXPECT_EQ(composedFlushesIn(log), 0);

    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    EXPECT_EQ(tree.read(QStringLiteral("prompts.log")), QByteArray());
}
