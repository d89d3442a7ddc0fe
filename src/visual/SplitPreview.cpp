/*
 * Wraps a preview browser in a margin-free panel with a single-shot timer: ScheduleRefresh
 * restarts the timer on each text change, so only a change followed by RefreshDelay of quiet leads
 * to a refresh, and both the timeout and a direct RefreshQuickView call the shared preview code
 * with the panel's visibility. Clearing stops the timer first, so a pending refresh cannot refill
 * the cleared browser.
 */
#include "visual/SplitPreview.h"

#include "documents/Documents.h"
#include "visual/PreviewBrowser.h"
#include "visual/PreviewTest.h"

#include <QTimer>
#include <QVBoxLayout>

TSplitPreview::TSplitPreview(QWidget *parent) : QWidget(parent)
{
    m_browser = new TPreviewBrowser(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(RefreshDelay);
    connect(m_timer, &QTimer::timeout, this, [this] { RefreshQuickView(); });
    // A page of the preview that asks to close it is refused; the preview then takes no drops.
    connect(m_browser, &TPreviewBrowser::CloseRefused, this, [this] { m_browser->setAcceptDrops(false); });
}

void TSplitPreview::ScheduleRefresh()
{
    const TDocumentRec *record = GetDocumentRec(-1);
    if (record && record->PreviewVisible)
        m_timer->start();
}

bool TSplitPreview::RefreshPending() const
{
    return m_timer->isActive();
}

bool TSplitPreview::RefreshQuickView()
{
    // Stopping the timer lets a direct call take the place of a pending refresh.
    m_timer->stop();
    const bool navigated = ::RefreshQuickView(m_browser, isVisible());
    if (navigated)
        emit Refreshed();
    return navigated;
}

void TSplitPreview::ShowQuickView(bool visible)
{
    setVisible(visible);
    if (!visible)
        ClearQuickView();
}

void TSplitPreview::ClearQuickView()
{
    m_timer->stop();
    ClearPreview(m_browser);
}
