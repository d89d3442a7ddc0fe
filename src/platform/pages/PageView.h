#pragma once
// A browser view whose page engine is made when it is first asked for a page, not with the view:
// windows build their page views at once and pay for the engine only when a page is shown. The
// calls that only ask (address, history, zoom) answer as an empty view until then.
#include "platform/pages/PageEngine.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

class TPageView : public QWidget
{
    Q_OBJECT

public:
    explicit TPageView(QWidget *parent = nullptr, PageSetup setup = {});
    ~TPageView() override;

    void setUrl(const QUrl &url);
    void setHtml(const QString &html, const QUrl &baseUrl = {});
    QUrl url() const;
    QString title() const;
    void back() { triggerAction(PageAction::Back); }
    void forward() { triggerAction(PageAction::Forward); }
    void stop() { triggerAction(PageAction::Stop); }
    void reload() { triggerAction(PageAction::Reload); }
    void triggerAction(PageAction action);
    bool canGoBack() const;
    bool canGoForward() const;
    // Runs a script in the program's script world (apart from the page's own scripts).
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> callback = {});
    // Prints in the background; PrintFinished follows.
    void print(QPrinter *printer);
    qint64 renderProcessPid() const;
    qreal zoomFactor() const;
    // The widget that takes the page's keyboard input; null before the page was first shown.
    QWidget *InputWidget() const;
    // True once the engine was made.
    bool HasEngine() const { return m_engine != nullptr; }
    // Makes the engine now, ahead of the first page.
    void MakeEngine() { engine(); }

signals:
    void LoadStarted();
    void LoadFinished(bool ok);
    void UrlChanged(const QUrl &url);
    void TitleChanged(const QString &title);
    void LinkHovered(const QString &url);
    // A script of the page asked to close the window; nothing was closed.
    void WindowCloseRequested();
    // The page's render process ended (status: 0 normal, 1 abnormal, 2 crashed, 3 killed).
    void RenderProcessEnded(int status);
    void PrintFinished(bool ok);
    // The context menu of an editing page was asked for, at that point of the view.
    void ContextMenuRequested(const QPoint &point);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    PageEngine *engine();

    PageSetup m_setup;
    QVBoxLayout *m_layout = nullptr;
    std::unique_ptr<PageEngine> m_engine;
};
