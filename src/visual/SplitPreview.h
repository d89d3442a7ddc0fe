#pragma once
// The split-screen preview below the code editor: a browser that follows the active document,
// refreshed one second after the last change of its text.
#include <QWidget>

class QTimer;
class TPreviewBrowser;

class TSplitPreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RefreshDelay = 1000;

    explicit TSplitPreview(QWidget *parent = nullptr);

    TPreviewBrowser *Browser() const { return m_browser; }

    // A text change of the active document: the refresh is put off until the text has been
    // still for RefreshDelay (only when the document keeps its preview shown).
    void ScheduleRefresh();
    bool RefreshPending() const;
    // Fills the preview now (when the panel is visible); true when it navigated.
    bool RefreshQuickView();
    // Shows or hides the panel; hiding also clears it.
    void ShowQuickView(bool visible);
    void ClearQuickView();

signals:
    // The preview navigated to the active document (after a refresh).
    void Refreshed();

private:
    TPreviewBrowser *m_browser = nullptr;
    QTimer *m_timer = nullptr;
};
