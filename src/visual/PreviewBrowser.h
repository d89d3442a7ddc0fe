#pragma once
// A browser view of the main window (the Preview page, the split-screen preview and the Help
// page). It reports what the window's buttons and status bar follow; a page's request to close
// the browser is refused and reported (the Preview page then shows a blank page).
#include "platform/pages/PageView.h"

class TPreviewBrowser : public TPageView
{
    Q_OBJECT

public:
    explicit TPreviewBrowser(QWidget *parent = nullptr);

    bool CanGoBack() const;
    bool CanGoForward() const;
    bool Loading() const { return m_loading; }

signals:
    // The back and forward states changed.
    void CommandStateChanged(bool canGoBack, bool canGoForward);
    // A navigation started (true) or its document is complete (false).
    void LoadingChanged(bool loading);
    void StatusTextChanged(const QString &text);
    // The page asked to close the browser; it was refused.
    void CloseRefused();

private:
    void reportCommandState();

    bool m_loading = false;
};
