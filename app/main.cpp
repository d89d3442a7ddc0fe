// The program block: the single-instance guard and the splash while the editor module loads on a
// thread of its own, then the module's start-up, main window and event loop. A later start hands
// its command line over and ends without waiting for the module.
#include "EditorLaunch.h"

#include "common/ByteKeepingText.h"
#include "platform/InstanceGuard.h"
#include "platform/LocalTimeZone.h"
#include "platform/SplashForm.h"
#include "platform/StartupGlobals.h"
#include "platform/StartupWarmUp.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDir>

#include <future>

#include <cstdio>
#include <cstdlib>

namespace {

struct LoadedModule {
    RunEditorProgramFunction run = nullptr;
    QString error;
};

// Ends a later start at once: the editor module and the warm-up may still be loading on their
// threads, and a process that has handed its command line over needs neither. Nothing of it is
// left to clean up: the instance check has released its lock and closed its connection.
[[noreturn]] void endNow(int exitCode)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

} // namespace

int main(int argc, char *argv[])
{
    PinLocalTimeZone();
    // No application attribute for the page engine's shared drawing contexts: on a real display it
    // would make an OpenGL context before the first window. The editor makes it when it loads the
    // engine (PageEngineContexts).
    QApplication app(argc, argv);
    EditorLaunch launch;
    // From the very start a termination request closes the main window the normal way; one that
    // arrives while the program is still starting waits in the event loop until the window exists.
    InstallTerminationHandler({
        [&launch] {
            if (!launch.windowActions.close) {
                launch.closeWhenShown = true;
                return true;
            }
            return launch.windowActions.close();
        },
        [&launch] {
            if (launch.windowActions.endNow)
                launch.windowActions.endNow();
            else
                launch.closeWhenShown = true;
            QCoreApplication::exit(0);
        },
    });
    QApplication::setApplicationName(QStringLiteral("velvor"));
    // No display name: Qt would add it to every window's title, and the main window's caption
    // already begins with the product's name.
    // The arguments as the bytes the system gave (the application has taken its own options out),
    // so a file named in a legacy encoding still opens.
    for (int index = 1; index < argc; ++index)
        launch.arguments << ByteKeepingText::DecodeFileName(argv[index]);

    // Every thread of the start is started before the editor module begins to load: no thread can
    // start while another loads a library. What the first window needs is made ready on two of
    // them; the module loads on a third, beside the instance check and the splash. A later start
    // ends at once (endNow) and waits for none of them.
    StartupWarmUp warmUp;
    QString guardError;
    InstanceGuard guard(DefaultInstanceServerPath(&guardError));
    if (!guard.ServerPath().isEmpty())
        guard.StartReceiverThread();
    std::future<LoadedModule> module = std::async(
        std::launch::async, [folder = QCoreApplication::applicationDirPath()] {
            LoadedModule loaded;
            loaded.run = ResolveProgramModule<RunEditorProgramFunction>(folder, EditorModuleName,
                                                                        RunEditorProgramSymbol, loaded.error);
            return loaded;
        });

    // A later start hands its command line to the running instance and ends here.
    InstanceGuard::Outcome outcome = InstanceGuard::Outcome::Unguarded;
    if (!guard.ServerPath().isEmpty()) {
        outcome = guard.Start(launch.arguments, QDir::currentPath());
        guardError = guard.ErrorText();
    }
    switch (outcome) {
    case InstanceGuard::Outcome::HandedOver: endNow(0);
    case InstanceGuard::Outcome::HandOverFailed: ReportOnStderr(guardError); endNow(1);
    case InstanceGuard::Outcome::Unguarded: ReportOnStderr(guardError); break;
    case InstanceGuard::Outcome::FirstInstance: break;
    }

    // The splash reads its picture without Qt's image plugins: libraries load one at a time, so a
    // plugin loaded now would wait for the whole module.
    ShowSplash();
    const LoadedModule loaded = module.get();
    if (!loaded.run) {
        HideSplash();
        ReportOnStderr(loaded.error);
        return 1;
    }
    warmUp.WaitForFirstWindowPictures();
    launch.setInstanceCallback = [&guard](InstanceCallback callback) {
        guard.SetInstanceCallback(std::move(callback));
    };
    const int result = loaded.run(launch);
    launch.setInstanceCallback = nullptr;
    // The module stays loaded to the end: objects it made may still be released after this.
    return result;
}
