// The editor module: start-up, the splash, the main window and the event loop. The program's start
// loads it only in the first instance.
#include "EditorLaunch.h"

#include "platform/AppPaths.h"
#include "workspace/documents/EditorStartup.h"
#include "workspace/shell/MainWindow.h"
#include "workspace/shell/SplashForm.h"

#include <QApplication>

extern "C" Q_DECL_EXPORT int RunEditorProgram(EditorLaunch &launch)
{
    InitAppPaths();
    RunEditorStartup();
    ShowSplash();

    // The window's first activation hides the splash and opens the start-up documents.
    TfrmVHEditor window(launch.arguments);
    launch.setInstanceCallback([&window](const QStringList &strings) { window.HandleInstanceMessage(strings); });
    launch.windowActions = {
        [&window] { return window.close(); },
        // The documents stay as they were last saved; the window's destruction writes the
        // recent files and brisk.ini.
        [&window] { window.SaveSettingsOfClose(); },
    };
    window.show();
    if (launch.closeWhenShown)
        QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    // Closing the window saves the start-up preferences; its destruction at the end of this
    // block saves the recent files and the settings.
    const int result = QApplication::exec();
    // Neither a termination request nor a later start reaches the window while it is destroyed.
    launch.windowActions = {};
    launch.setInstanceCallback(nullptr);
    return result;
}
