// The editor module: start-up, the main window and the event loop. The program's start loads it
// only in the first instance, while it shows the splash.
#include "EditorLaunch.h"
#include "PageEngineContexts.h"

#include "documents/EditorStartup.h"
#include "platform/AppPaths.h"
#include "platform/net/NetAccess.h"
#include "platform/pages/PageEngine.h"
#include "platform/sound/SoundPlayer.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace {

// Loads a module beside the program and calls its entry, which registers what the module holds.
// The module stays loaded.
bool loadModule(const char *name, const char *entrySymbol)
{
    QString error;
    const auto registerModule = ResolveProgramModule<RegisterModuleFunction>(QCoreApplication::applicationDirPath(),
                                                                             name, entrySymbol, error);
    if (!registerModule) {
        ReportOnStderr(error);
        return false;
    }
    registerModule();
    return true;
}

// The drawing context the page engine's contexts share (made on a thread of its own, the step
// waiting for it), the page engine's module, the sound player's, then the engine's start, the
// visual editor's engine and its page, each a step of its own taken while the program is idle, so
// that a key or click that comes meanwhile waits for one step at most, and none is taken while
// keys or clicks come.
void loadLateModules(TfrmVHEditor &window)
{
    window.PrepareVisualEditorWhenIdle({[] { return ShareDrawingContextsWhenMade(); },
                                        [] {
                                            PageEngines::Ensure();
                                            return true;
                                        },
                                        [] {
                                            SoundPlayers::Ensure();
                                            return true;
                                        }});
}

// Loads the late modules once the window was first drawn and the program is idle, so that neither
// the window's first paint nor the start-up documents (opened in a call queued on its first show)
// wait for them; a page or a sound needed before that loads its module at once.
class LateModulesAfterFirstPaint : public QObject
{
public:
    LateModulesAfterFirstPaint(QWindow *window, TfrmVHEditor &mainWindow) : QObject(window), m_mainWindow(mainWindow)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            loadLateModules(m_mainWindow);
            deleteLater();
        }
        return false;
    }

private:
    TfrmVHEditor &m_mainWindow;
};

} // namespace

extern "C" Q_DECL_EXPORT int RunEditorProgram(EditorLaunch &launch)
{
    InitAppPaths();
    // The page engine and the sound player are loaded when first needed, or once the main window
    // was drawn.
    PageEngines::SetLoader([] {
        ShareDrawingContextsForPageEngine();
        return loadModule(WebModuleName, RegisterPageEngineSymbol);
    });
    SoundPlayers::SetLoader([] { return loadModule(SoundModuleName, RegisterSoundPlayerSymbol); });
    // The network module is loaded by the first fetch or upload only: most sessions make none.
    NetAccesses::SetLoader([] { return loadModule(NetModuleName, RegisterNetAccessSymbol); });
    RunEditorStartup();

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
        loadLateModules(window);
    else
        new LateModulesAfterFirstPaint(window.windowHandle(), window);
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
