// The program block: the single-instance guard, start-up, the splash, the main window and the
// event loop.
#include "common/ByteKeepingText.h"
#include "platform/AppPaths.h"
#include "platform/InstanceGuard.h"
#include "platform/TerminationSignals.h"
#include "workspace/documents/EditorStartup.h"
#include "workspace/shell/MainWindow.h"
#include "workspace/shell/SplashForm.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <cstdio>

namespace {

void reportOnStderr(const QString &text)
{
    std::fprintf(stderr, "velvor: %s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // From the very start a termination request closes the main window the normal way; one that
    // arrives while the program is still starting waits in the event loop until the window exists.
    QPointer<TfrmVHEditor> mainWindow;
    bool closeWhenShown = false;
    InstallTerminationHandler({
        [&mainWindow, &closeWhenShown] {
            if (!mainWindow) {
                closeWhenShown = true;
                return true;
            }
            return mainWindow->close();
        },
        [&mainWindow, &closeWhenShown] {
            // The documents stay as they were last saved; the window's destruction writes the
            // recent files and brisk.ini.
            if (mainWindow)
                mainWindow->SaveSettingsOfClose();
            else
                closeWhenShown = true;
            QCoreApplication::exit(0);
        },
    });
    const QString productTitle = QStringLiteral("Velvor HTML Editor");
    QApplication::setApplicationName(QStringLiteral("velvor"));
    QApplication::setApplicationDisplayName(productTitle);
    // The arguments as the bytes the system gave (the application has taken its own options out),
    // so a file named in a legacy encoding still opens.
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << ByteKeepingText::DecodeFileName(argv[index]);

    // A later start hands its command line to the running instance and ends here.
    QString guardError;
    InstanceGuard guard(DefaultInstanceServerPath(&guardError));
    InstanceGuard::Outcome outcome = InstanceGuard::Outcome::Unguarded;
    if (!guard.ServerPath().isEmpty()) {
        outcome = guard.Start(arguments, QDir::currentPath());
        guardError = guard.ErrorText();
    }
    switch (outcome) {
    case InstanceGuard::Outcome::HandedOver:
        return 0;
    case InstanceGuard::Outcome::HandOverFailed:
        reportOnStderr(guardError);
        return 1;
    case InstanceGuard::Outcome::Unguarded:
        reportOnStderr(guardError);
        break;
    case InstanceGuard::Outcome::FirstInstance:
        break;
    }

    InitAppPaths();
    RunEditorStartup();
    ShowSplash();

    // The window's first activation hides the splash and opens the start-up documents.
    TfrmVHEditor window(arguments);
    guard.SetInstanceCallback([&window](const QStringList &strings) { window.HandleInstanceMessage(strings); });
    mainWindow = &window;
    window.show();
    if (closeWhenShown)
        QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    // Closing the window saves the start-up preferences; its destruction at the end of this
    // block saves the recent files and the settings.
    const int result = app.exec();
    // Neither a termination request nor a later start reaches the window while it is destroyed.
    mainWindow = nullptr;
    guard.SetInstanceCallback(nullptr);
    return result;
}
