/*
 * Turns the page view's own signals into what its owner follows: a loading flag held between load
 * start and load finish, the back and forward state sent after each finished load and each URL
 * change, hovered links as status text, and close requests as CloseRefused.
 */
#include "visual/PreviewBrowser.h"

TPreviewBrowser::TPreviewBrowser(QWidget *parent) : TPageView(parent)
{
    connect(this, &TPageView::LoadStarted, this, [this] {
        m_loading = true;
        emit LoadingChanged(true);
    });
    connect(this, &TPageView::LoadFinished, this, [this] {
        m_loading = false;
        emit LoadingChanged(false);
        reportCommandState();
    });
    connect(this, &TPageView::UrlChanged, this, [this] { reportCommandState(); });
    connect(this, &TPageView::LinkHovered, this, &TPreviewBrowser::StatusTextChanged);
    // The view never closes itself; the owner decides what a refused close leaves behind.
    connect(this, &TPageView::WindowCloseRequested, this, &TPreviewBrowser::CloseRefused);
}

bool TPreviewBrowser::CanGoBack() const
{
    return canGoBack();
}

bool TPreviewBrowser::CanGoForward() const
{
    return canGoForward();
}

// The states are asked of the view each time rather than kept, so the signal carries the history
// as it stands now.
void TPreviewBrowser::reportCommandState()
{
    emit CommandStateChanged(CanGoBack(), CanGoForward());
}
