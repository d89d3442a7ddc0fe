#include "platform/pages/PageView.h"

#include <QVBoxLayout>

namespace {

PageEngines::Factory registeredFactory = nullptr;

std::function<bool()> &engineLoader()
{
    static std::function<bool()> loader;
    return loader;
}

} // namespace

void PageEngines::Register(Factory factory)
{
    registeredFactory = factory;
}

void PageEngines::SetLoader(std::function<bool()> loader)
{
    engineLoader() = std::move(loader);
}

bool PageEngines::Ensure()
{
    if (!registeredFactory && engineLoader())
        engineLoader()();
    return registeredFactory != nullptr;
}

PageEngines::Factory PageEngines::Registered()
{
    return registeredFactory;
}

TPageView::TPageView(QWidget *parent, PageSetup setup) : QWidget(parent), m_setup(std::move(setup))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// The engine's widget is a child of this view and goes with it; the engine object itself only
// refers to it.
TPageView::~TPageView() = default;

PageEngine *TPageView::engine()
{
    if (m_engine)
        return m_engine.get();
    if (!PageEngines::Ensure())
        qFatal("The page engine could not be loaded.");
    m_engine.reset(PageEngines::Registered()(*this, m_setup));
    QWidget *widget = m_engine->Widget();
    m_layout->addWidget(widget);
    setFocusProxy(widget);
    return m_engine.get();
}

void TPageView::setUrl(const QUrl &url)
{
    engine()->SetUrl(url);
}

void TPageView::setHtml(const QString &html, const QUrl &baseUrl)
{
    engine()->SetHtml(html, baseUrl);
}

QUrl TPageView::url() const
{
    return m_engine ? m_engine->Url() : QUrl();
}

QString TPageView::title() const
{
    return m_engine ? m_engine->Title() : QString();
}

// Before the first page there is nothing to go back to, stop, reload, copy or cut.
void TPageView::triggerAction(PageAction action)
{
    if (m_engine)
        m_engine->Trigger(action);
}

bool TPageView::canGoBack() const
{
    return m_engine && m_engine->CanGoBack();
}

bool TPageView::canGoForward() const
{
    return m_engine && m_engine->CanGoForward();
}

void TPageView::runJavaScript(const QString &script, std::function<void(const QVariant &)> callback)
{
    engine()->RunScript(script, std::move(callback));
}

void TPageView::print(QPrinter *printer)
{
    engine()->Print(printer);
}

qint64 TPageView::renderProcessPid() const
{
    return m_engine ? m_engine->RenderProcessPid() : 0;
}

qreal TPageView::zoomFactor() const
{
    return m_engine ? m_engine->ZoomFactor() : 1.0;
}

QWidget *TPageView::InputWidget() const
{
    return m_engine ? m_engine->InputWidget() : nullptr;
}
