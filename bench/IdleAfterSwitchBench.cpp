// The CPU the idle program uses around a switch of a 1 MB page from the code view to the visual
// editor and back, as the user makes it through the main window's tabs: the program's own process
// and the page engine's render process, over 5 seconds each with nothing to do, in the code view
// before the switch, in the visual view once the whole page is in, and in the code view again.
// A hidden visual view should cost nothing while nothing changes.
//
// Runs on the display named by DISPLAY (xcb, as the user sees it; e.g. under xvfb-run) or else
// offscreen. Usage: IdleAfterSwitchBench [seconds per measure]
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "documents/WorkspaceHost.h"
#include "platform/StartupGlobals.h"
#include "platform/pages/PageView.h"
#include "shell/MainWindow.h"
#include "visual/VisualEditor.h"

#include "MixedPage.h"
#include "PageEngineContexts.h"
#include "ProcessCpu.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Settles for a second, then measures the CPU of the program and of the render process over the
// given time; prints milliseconds of CPU a second of each.
void measure(const char *state, qint64 renderPid, int seconds)
{
    runEventLoop(2000);
    const double program0 = cpuMs(::getpid());
    const double render0 = cpuMs(renderPid);
    const std::map<QString, double> threads0 = threadCpuMs(::getpid());
    runEventLoop(seconds * 1000);
    std::printf("%-40s program %6.1f ms/s   render process %6.1f ms/s\n", state,
                (cpuMs(::getpid()) - program0) / seconds, (cpuMs(renderPid) - render0) / seconds);
    // The program's busiest threads, to tell the engine's drawing from the rest.
    std::vector<std::pair<double, QString>> busiest;
    for (const auto &[name, ms] : threadCpuMs(::getpid())) {
        const auto before = threads0.find(name);
        busiest.emplace_back((ms - (before == threads0.end() ? 0 : before->second)) / seconds, name);
    }
    std::sort(busiest.rbegin(), busiest.rend());
    for (size_t i = 0; i < busiest.size() && i < 4 && busiest[i].first > 0; ++i)
        std::printf("    thread %-20s %6.1f ms/s\n", qPrintable(busiest[i].second), busiest[i].first);
    std::fflush(stdout);
}

void inPage(TfrmVHEditor &window, const QString &script)
{
    QEventLoop loop;
    window.VisualEditor->View()->runJavaScript(script, [&loop](const QVariant &) { loop.quit(); });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    // The page engine's sandbox cannot run for the root user.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // As the program does just before it loads the page engine.
    ShareDrawingContextsForPageEngine();
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir home;
    Globals().ProgramFolder = QStringLiteral(VELVOR_BIN_DIR "/");
    Globals().UserFolder = home.path() + QLatin1Char('/');
    Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    RunEditorStartup();
    // The Files page lists the working folder: a small one, so that its listing is no idle work.
    Globals().WorkingFolder = home.path() + QLatin1Char('/');
    Settings->ShowTipOfTheDay = false;
    Settings->SwitchAlertDontShow = true;
    Settings->SwitchSave = false;
    Settings->ConvertToLConSwitch = false;
    {
        TfrmVHEditor window;
        window.resize(1200, 900);
        window.show();
        // Active, as the user has it: the code editor's caret blinks.
        window.activateWindow();
        runEventLoop(500);
        const QString file = home.filePath(QStringLiteral("page.html"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(mixedPage(1024 * 1024)) < 0)
            return 1;
        out.close();
        DocumentOpen(file);
        std::printf("platform %s, a 1 MB page, %d s a measure\n", qPrintable(QGuiApplication::platformName()), seconds);
        std::printf("active window: %s, focus: %s\n", QApplication::activeWindow() == &window ? "yes" : "no",
                    QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        measure("code view, before the switch", 0, seconds);

        window.pcEditor->setCurrentIndex(WorkspaceHost::VisualPage);
        if (window.pcEditor->currentIndex() != WorkspaceHost::VisualPage || !window.VisualEditor->View()) {
            std::fprintf(stderr, "IdleAfterSwitchBench: the visual view did not open\n");
            return 1;
        }
        inPage(window, QStringLiteral("while (velvor.loadMore()); document.body.offsetHeight"));
        const qint64 renderPid = window.VisualEditor->View()->renderProcessPid();
        measure("visual view, the whole page in", renderPid, seconds);

        window.pcEditor->setCurrentIndex(WorkspaceHost::CodePage);
        std::printf("focus: %s\n",
                    QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        measure("code view again (visual view hidden)", renderPid, seconds);
        window.close();
    }
    return 0;
}
