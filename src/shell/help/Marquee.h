#pragma once
// TddgMarquee: a panel whose lines of text scroll by, the credits of the About box. Line 0 and each
// line after an empty one are headings (bold yellow 10 pt), the rest regular white 8 pt.
#include <QFrame>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

enum class TJustification { tjCenter, tjLeft, tjRight };

class TddgMarquee : public QFrame
{
    Q_OBJECT
public:
    explicit TddgMarquee(QWidget *parent = nullptr);
    ~TddgMarquee() override;

    bool ScrollDown = false;
    TJustification Justify = TJustification::tjCenter;
    bool ContinuousScroll = false;

    const QStringList &Items() const { return m_items; }
    void SetItems(const QStringList &items) { m_items = items; }

    // Starts (only when stopped and there are lines) or stops the scrolling.
    void SetRunning(bool running);
    bool isRunning() const { return m_running; }
    int offset() const { return m_offset; }
    int lineHeight() const { return m_lineHeight; }
    int bevelWidth() const { return lineWidth(); }

    // Draws all lines into the off-screen picture.
    virtual void RenderCredits();
    // One step of the scrolling, as the timer runs it.
    void Advance();

signals:
    void OnDone();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_items;
    QPixmap m_bitmap;
    QRect m_visible;
    QRect m_bitmapRect;
    int m_lineHeight = 0;
    int m_offset = 0;
    bool m_running = false;
    QTimer m_timer;
};
