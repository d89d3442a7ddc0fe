#pragma once
// What passes between the page views of the editor and the page engine behind them. The engine
// (src/web/, built into a module of its own beside the editor module) is loaded only when the
// first page is needed or after the main window is drawn, so the program starts without it; the
// editor knows it only through this interface and the factory the engine registers.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QPrinter;
class QWidget;
class TPageView;

// How a page view is set up; fixed when its engine is made.
struct PageSetup {
    // An editing page: a private profile that stores nothing and keeps its cache in memory, the
    // page's own scripts, plug-ins, pop-ups, error pages and spelling off, local pages may read
    // local files, console messages dropped, the context menu asked of the owner.
    bool editing = false;
    // A script run in the script world of the program (apart from the page's own scripts) when a
    // document is created in the main frame.
    QString startScript;
    // An object the start script reaches over a web channel under this name.
    QString channelName;
    QObject *channelObject = nullptr;
    // Decides whether a navigation goes on (the address, and whether it is the main frame's);
    // without it every navigation does.
    std::function<bool(const QUrl &url, bool mainFrame)> acceptNavigation;
};

enum class PageAction { Back, Forward, Stop, Reload, Copy, Cut };

// One page view's engine: the browser widget inside the view and what is done with its page.
class PageEngine
{
public:
    virtual ~PageEngine() = default;

    virtual QWidget *Widget() = 0;
    // The widget that takes the keyboard input of the page (null before the page is first shown).
    virtual QWidget *InputWidget() = 0;
    virtual void SetUrl(const QUrl &url) = 0;
    virtual void SetHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
    virtual void Trigger(PageAction action) = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    // Runs a script in the program's script world; the callback gets its value.
    virtual void RunScript(const QString &script, std::function<void(const QVariant &)> callback) = 0;
    // Prints the page in the background; the view reports PrintFinished.
    virtual void Print(QPrinter *printer) = 0;
    virtual qint64 RenderProcessPid() const = 0;
    virtual qreal ZoomFactor() const = 0;
};

namespace PageEngines {

// Makes the engine of a view; the engine's widget becomes the view's child.
using Factory = PageEngine *(*)(TPageView &view, const PageSetup &setup);

// The engine registers its factory when it is loaded (the test programs link it and register it
// themselves).
void Register(Factory factory);
// Where the engine comes from while none is registered: the program loads its module (asked once).
void SetLoader(std::function<bool()> loader);
// True when the engine is there, after loading it now when it was not. Without it, page views
// show a notice and fail every load.
bool Ensure();
// The registered factory; null while none is.
Factory Registered();
// Starts what every engine of the run shares (the engine's own start), ahead of the first view's
// engine, so that the program's idle time pays for it in a step of its own. The engine registers
// it with its factory; nothing happens while none is registered.
using SharedStart = void (*)();
void RegisterSharedStart(SharedStart start);
void StartShared();
// How many engines the page views have made in this run (a view's notice of a missing engine
// counts too): each one is a web view with the engine's processes behind it.
int Made();

} // namespace PageEngines
