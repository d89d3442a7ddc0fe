// The editor module: start-up, the splash, the main window and the event loop. The program's start
// loads it only in the first instance.
#include "EditorLaunch.h"

#include "platform/AppPaths.h"
#include "platform/pages/PageEngine.h"
#include "workspace/documents/EditorStartup.h"
#include "workspace/shell/MainWindow.h"
#include "workspace/shell/SplashForm.h"

#include <QApplication>
#include <QLibrary>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

// Loads the web module beside the program; it registers the page engine. The module stays loaded.
bool loadWebModule()
{
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(WebModuleName));
    const auto registerEngine = reinterpret_cast<RegisterPageEngineFunction>(module.resolve(RegisterPageEngineSymbol));
    if (!registerEngine) {
        std::fprintf(stderr, "velvor: %s\n", qPrintable(module.errorString()));
        return false;
    }
    registerEngine();
    return true;
}

// Loads the page engine in a queued call once the window was first drawn, so that neither the
// window's first paint nor the start-up documents (opened in a call queued on its first show) wait
// for it; a page needed before that loads it at once.
class PageEngineAfterFirstPaint : public QObject
{
public:
    explicit PageEngineAfterFirstPaint(QWindow *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, [] { PageEngines::Ensure(); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT int RunEditorProgram(EditorLaunch &launch)
{
    InitAppPaths();
    // The page engine is loaded when the first page is needed, or once the main window was drawn.
    PageEngines::SetLoader(loadWebModule);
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
    if (window.windowHandle()->isExposed())
        QTimer::singleShot(0, &window, [] { PageEngines::Ensure(); });
    else
        new PageEngineAfterFirstPaint(window.windowHandle());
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
