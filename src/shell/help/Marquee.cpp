/*
 * Scrolls a list of text lines through a framed panel. Starting renders every line once into a
 * pixmap laid out by MarqueeMath. A timer then calls Advance, which moves the offset into that
 * pixmap and repaints the visible rectangle, and paintEvent copies the slice at that offset. At
 * the end, the scroll either restarts or stops, and stopping emits OnDone.
 */
#include "shell/help/Marquee.h"

#include "shell/help/MarqueeMath.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

using namespace MarqueeMath;

TddgMarquee::TddgMarquee(QWidget *parent) : QFrame(parent)
{
    resize(100, 75);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // One scroll step every 50 ms.
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &TddgMarquee::Advance);
}

TddgMarquee::~TddgMarquee()
{
    // Stops the timer and emits OnDone if the panel is still running.
    SetRunning(false);
}

void TddgMarquee::SetRunning(bool running)
{
    // Starting needs items; starting twice, or stopping while already stopped, does nothing.
    if (running && !m_running && !m_items.isEmpty()) {
        m_running = true;
        RenderCredits();
        m_timer.start();
    } else if (!running && m_running) {
        m_timer.stop();
        emit OnDone();
        m_running = false;
        // The pixmap is dropped and the panel repainted, so the next start renders again with the
        // current size and font.
        m_bitmap = QPixmap();
        update();
    }
}

void TddgMarquee::RenderCredits()
{
    const QFontMetrics metrics(font());
    // The leading is the metrics height minus the font's pixel size, never below zero.
    const int internalLeading = metrics.height() - QFontInfo(font()).pixelSize();
    m_lineHeight = LineHeight(metrics.height(), qMax(0, internalLeading));
    const Layout layout = ComputeLayout(width(), height(), bevelWidth(), int(m_items.size()), m_lineHeight);
    m_bitmapRect = layout.bitmap;
    m_visible = layout.visible;
    m_offset = StartOffset(ScrollDown, m_bitmapRect.bottom() + 1, height());

    // As wide as the panel, filled with its background colour.
    m_bitmap = QPixmap(width(), m_bitmapRect.height());
    m_bitmap.fill(palette().color(backgroundRole()));
    QPainter painter(&m_bitmap);
    Qt::Alignment alignment = Qt::AlignHCenter;
    if (Justify == TJustification::tjLeft)
        alignment = Qt::AlignLeft;
    else if (Justify == TJustification::tjRight)
        alignment = Qt::AlignRight;
    for (int i = 0; i < m_items.size(); ++i) {
        QFont lineFont = font();
        const bool heading = IsHeading(m_items, i);
        // Heading lines are 10 points, bold and yellow; all other lines are 8 points and white.
        lineFont.setPointSize(heading ? 10 : 8);
        lineFont.setBold(heading);
        painter.setFont(lineFont);
        painter.setPen(heading ? QColor(Qt::yellow) : QColor(Qt::white));
        const QRect line(m_visible.left(), LineTop(height(), i, m_lineHeight), m_visible.width(), m_lineHeight);
        painter.drawText(line, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, m_items[i]);
    }
}

void TddgMarquee::Advance()
{
    const MarqueeMath::Step step = MarqueeMath::Advance(m_offset, ScrollDown, height(), int(m_items.size()),
                                                        m_lineHeight);
    m_offset = step.offset;
    if (step.atEnd) {
        if (ContinuousScroll)
            m_offset = StartOffset(ScrollDown, m_bitmapRect.bottom() + 1, height());
        else
            SetRunning(false);
    }
    // Only the visible rectangle is repainted.
    update(m_visible);
}

void TddgMarquee::paintEvent(QPaintEvent *event)
{
    // When stopped or not yet rendered, only the frame is painted.
    if (!m_running || m_bitmap.isNull()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Copies a visible-sized rectangle from the pixmap, starting m_offset rows down.
    painter.drawPixmap(m_visible.topLeft(), m_bitmap, QRect(0, m_offset, m_visible.width(), m_visible.height()));
    painter.end();
    QFrame::paintEvent(event);
}
