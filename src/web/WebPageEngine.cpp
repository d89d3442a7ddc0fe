/*
 * Puts a QWebEngineView behind the program's page engine interface and registers it. Each engine
 * owns a view and a SetupPage; the page asks the engine's PageSetup about navigations and, for an
 * editing page, drops new windows and console messages. An editing engine gets its own
 * off-the-record profile and settings that stop the page's own scripts, while a start script and
 * an optional web channel run in the application world. The page's signals are forwarded to the
 * TPageView. Page drawing is chosen before the first engine is made and before the shared start.
 */
#include "web/WebPageEngine.h"

#include "common/GeneralUtils.h"
#include "platform/pages/PageView.h"
#include "web/HiddenViewFrames.h"
#include "web/PageDrawing.h"

#include <QPointer>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A page that asks its view's setup whether a navigation goes on and keeps an editing page
// quiet (no windows of its own, no console).
class SetupPage : public QWebEnginePage
{
public:
    SetupPage(const PageSetup &setup, QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent), m_setup(setup)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // A setup without its own check leaves the decision to QWebEnginePage.
        if (m_setup.acceptNavigation)
            return m_setup.acceptNavigation(url, isMainFrame);
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    QWebEnginePage *createWindow(WebWindowType type) override
    {
        // Returning null refuses the new window.
        return m_setup.editing ? nullptr : QWebEnginePage::createWindow(type);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override
    {
        if (!m_setup.editing)
            QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

private:
    // Refers to the engine's own copy of the setup. That copy outlives the page, because the
    // engine's destructor deletes the view, and the page with it.
    const PageSetup &m_setup;
};

class WebPageEngine : public PageEngine
{
public:
    WebPageEngine(TPageView &view, const PageSetup &setup) : m_setup(setup)
    {
        if (setup.editing) {
            // A profile made without a storage name is off the record, and the memory cache keeps
            // HTTP responses off the disk as well.
            m_profile = new QWebEngineProfile; // off the record: nothing of the edited pages is stored
            m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
            m_profile->setSpellCheckEnabled(false);
        }
        m_view = new QWebEngineView(&view);
        // The page is a child of the view, so it goes when the view does.
        m_page = new SetupPage(m_setup, m_profile ? m_profile : QWebEngineProfile::defaultProfile(), m_view);
        m_view->setPage(m_page);
        DrawFramesWhileHidden(m_view);
        if (setup.editing)
            setUpEditing(view);
        if (!setup.startScript.isEmpty())
            addStartScript();
        QObject::connect(m_page, &QWebEnginePage::loadStarted, &view, &TPageView::LoadStarted);
        QObject::connect(m_page, &QWebEnginePage::loadFinished, &view, &TPageView::LoadFinished);
        QObject::connect(m_page, &QWebEnginePage::urlChanged, &view, &TPageView::UrlChanged);
        QObject::connect(m_page, &QWebEnginePage::titleChanged, &view, &TPageView::TitleChanged);
        QObject::connect(m_page, &QWebEnginePage::linkHovered, &view, &TPageView::LinkHovered);
        QObject::connect(m_page, &QWebEnginePage::windowCloseRequested, &view, &TPageView::WindowCloseRequested);
        // The exit code is dropped; the view gets only the status, as an int.
        QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, &view,
                         [&view](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                             emit view.RenderProcessEnded(int(status));
                         });
        QObject::connect(m_view, &QWebEngineView::printFinished, &view, &TPageView::PrintFinished);
    }

    // The page goes before its profile.
    ~WebPageEngine() override
    {
        // QPointer gives null if the view was already destroyed along with its parent TPageView,
        // so nothing is deleted twice. Deleting the null profile of a browsing engine does
        // nothing.
        delete m_view.data();
        delete m_profile;
    }

    QWidget *Widget() override { return m_view; }
    // The view's focus proxy is the widget that draws the page and takes input for it; it is made
    // anew when the page's process is.
    QWidget *InputWidget() override { return m_view->focusProxy(); }
    void SetUrl(const QUrl &url) override { m_view->setUrl(url); }
    void SetHtml(const QString &html, const QUrl &baseUrl) override { m_page->setHtml(html, baseUrl); }
    QUrl Url() const override { return m_page->url(); }
    QString Title() const override { return m_page->title(); }
    bool CanGoBack() const override { return m_page->history()->canGoBack(); }
    bool CanGoForward() const override { return m_page->history()->canGoForward(); }
    void Print(QPrinter *printer) override { m_view->print(printer); }
    qint64 RenderProcessPid() const override { return m_page->renderProcessPid(); }
    qreal ZoomFactor() const override { return m_view->zoomFactor(); }

    void Trigger(PageAction action) override
    {
        switch (action) {
        case PageAction::Back: m_page->triggerAction(QWebEnginePage::Back); break;
        case PageAction::Forward: m_page->triggerAction(QWebEnginePage::Forward); break;
        case PageAction::Stop: m_page->triggerAction(QWebEnginePage::Stop); break;
        case PageAction::Reload: m_page->triggerAction(QWebEnginePage::Reload); break;
        case PageAction::Copy: m_page->triggerAction(QWebEnginePage::Copy); break;
        case PageAction::Cut: m_page->triggerAction(QWebEnginePage::Cut); break;
        }
    }

    void RunScript(const QString &script, std::function<void(const QVariant &)> callback) override
    {
        // Scripts run in the application world, so they run even on an editing page whose own
        // scripts are off, and they are kept apart from the page's variables.
        if (callback)
            m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                  [callback = std::move(callback)](const QVariant &value) { callback(value); });
        else
            m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
    }

private:
    void setUpEditing(TPageView &view)
    {
        QWebEngineSettings *settings = m_page->settings();
        // Only the page's own scripts are switched off; the program's scripts run in their own world.
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        // Lets a page loaded from a file reach other file URLs, such as images beside it.
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        // The editor's Cut, Copy and Paste are the page's own commands, given by the program's
        // script; the page's scripts, which do not run, never reach the clipboard.
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
        settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
        // The menu itself is built by the view when the request signal reaches it, not by the
        // engine.
        m_view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(m_view, &QWidget::customContextMenuRequested, &view, &TPageView::ContextMenuRequested);
        m_view->setAcceptDrops(true);
    }

    void addStartScript()
    {
        QString source = m_setup.startScript;
        if (m_setup.channelObject) {
            // The channel lives in the application world, where the start script runs, and is
            // deleted with the page.
            auto *channel = new QWebChannel(m_page);
            channel->registerObject(m_setup.channelName, m_setup.channelObject);
            m_page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
            // qwebchannel.js goes first so that the start script can create its QWebChannel
            // object.
            source = GeneralUtils::ReadResourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n')
                     + source;
        }
        QWebEngineScript script;
        script.setName(QStringLiteral("velvor-page-script"));
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        // Injected as each document is created, before any of the page's content, and only into
        // the main frame.
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(source);
        m_page->scripts().insert(script);
    }

    const PageSetup m_setup;
    QWebEngineProfile *m_profile = nullptr;
    QPointer<QWebEngineView> m_view;
    QWebEnginePage *m_page = nullptr;
};

PageEngine *makeWebPageEngine(TPageView &view, const PageSetup &setup)
{
    // This must run before the first view is made, since the drawing choice cannot change
    // afterwards.
    ChoosePageDrawing();
    return new WebPageEngine(view, setup);
}

} // namespace

void RegisterWebPageEngine()
{
    PageEngines::Register(makeWebPageEngine);
    // The engine starts with its first profile; the default one serves the browsing views.
    PageEngines::RegisterSharedStart([] {
        ChoosePageDrawing();
        QWebEngineProfile::defaultProfile();
    });
}
