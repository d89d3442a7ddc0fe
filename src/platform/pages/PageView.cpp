#include "platform/pages/PageView.h"

#include "platform/LateImplementation.h"
#include "platform/pages/PageMemory.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

LateImplementation<PageEngines::Factory> &pageEngine()
{
    static LateImplementation<PageEngines::Factory> engine;
    return engine;
}

int enginesMade = 0;

// What a view holds when the page engine could not be loaded (the program is not installed
// whole): a notice instead of pages. Every load fails and scripts answer nothing, so the windows
// report it their usual way, and the program goes on with its other work.
class MissingPageEngine : public PageEngine
{
public:
    explicit MissingPageEngine(TPageView &view)
        : m_view(view),
          m_notice(new QLabel(QStringLiteral("The page engine could not be loaded; no page can be shown."), &view))
    {
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
    }

    QWidget *Widget() override { return m_notice; }
    QWidget *InputWidget() override { return nullptr; }
    void SetUrl(const QUrl &) override
    {
        later([](TPageView &view) { emit view.LoadFinished(false); });
    }
    void SetHtml(const QString &, const QUrl &) override { SetUrl({}); }
    QUrl Url() const override { return {}; }
    QString Title() const override { return {}; }
    void Trigger(PageAction) override {}
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }
    void RunScript(const QString &, std::function<void(const QVariant &)> callback) override
    {
        if (callback)
            later([callback = std::move(callback)](TPageView &) { callback(QVariant()); });
    }
    void Print(QPrinter *) override
    {
        later([](TPageView &view) { emit view.PrintFinished(false); });
    }
    qint64 RenderProcessPid() const override { return 0; }
    qreal ZoomFactor() const override { return 1.0; }

private:
    // As the engine would: the answer comes from the event loop, not from within the call.
    void later(std::function<void(TPageView &)> answer)
    {
        QTimer::singleShot(0, &m_view, [view = &m_view, answer = std::move(answer)] { answer(*view); });
    }

    TPageView &m_view;
    QLabel *m_notice;
};

} // namespace

void PageEngines::Register(Factory factory)
{
    pageEngine().Register(factory);
}

void PageEngines::SetLoader(std::function<bool()> loader)
{
    pageEngine().SetLoader(std::move(loader));
}

bool PageEngines::Ensure()
{
    return pageEngine().Ensure() != nullptr;
}

PageEngines::Factory PageEngines::Registered()
{
    return pageEngine().Registered();
}

namespace {
PageEngines::SharedStart sharedStart = nullptr;
} // namespace

void PageEngines::RegisterSharedStart(SharedStart start)
{
    sharedStart = start;
}

void PageEngines::StartShared()
{
    if (sharedStart)
        sharedStart();
}

int PageEngines::Made()
{
    return enginesMade;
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
    if (PageEngines::Ensure())
        m_engine.reset(PageEngines::Registered()(*this, m_setup));
    else
        m_engine = std::make_unique<MissingPageEngine>(*this);
    ++enginesMade;
    PageMemory::Watch(this);
    QWidget *widget = m_engine->Widget();
    m_layout->addWidget(widget);
    setFocusProxy(widget);
    return m_engine.get();
}

void TPageView::hideEvent(QHideEvent *event)
{
    if (m_engine)
        PageMemory::ViewHidden();
    QWidget::hideEvent(event);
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
