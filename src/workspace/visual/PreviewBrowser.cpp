/*
 * Wraps a web view so that its page's load, link-hover and close-request events come out as the
 * view's own signals. m_loading follows whether a load is in progress, and the back/forward pair
 * is sent again after each finished load and each URL change.
 */
#include "workspace/visual/PreviewBrowser.h"

#include <QAction>
#include <QWebEngineHistory>
#include <QWebEnginePage>

TPreviewBrowser::TPreviewBrowser(QWidget *parent) : QWebEngineView(parent)
{
    QWebEnginePage *browserPage = page();
    connect(browserPage, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        Q_EMIT LoadingChanged(true);
    });
    connect(browserPage, &QWebEnginePage::loadFinished, this, [this] {
        m_loading = false;
        Q_EMIT LoadingChanged(false);
        reportCommandState();
    });
    connect(browserPage, &QWebEnginePage::urlChanged, this, [this] { reportCommandState(); });
    connect(browserPage, &QWebEnginePage::linkHovered, this, &TPreviewBrowser::StatusTextChanged);
    // The view never closes itself; the owner decides what a refused close leaves behind.
    connect(browserPage, &QWebEnginePage::windowCloseRequested, this, &TPreviewBrowser::CloseRefused);
}

bool TPreviewBrowser::CanGoBack() const
{
    return page()->history()->canGoBack();
}

bool TPreviewBrowser::CanGoForward() const
{
    return page()->history()->canGoForward();
}

// Both flags are read from the page's history when this is called, so the signal carries the pair
// as it stands after the event that triggered it.
void TPreviewBrowser::reportCommandState()
{
    Q_EMIT CommandStateChanged(CanGoBack(), CanGoForward());
}
