/*
 * Paints a ruler strip of fixed thickness, stepping through ticks from the first multiple of
 * TickEvery at or below ViewPosition to the far end of the widget, with longer, numbered marks on
 * multiples of LabelEvery.
 */
#include "platform/RulerBar.h"

#include <QPainter>

#include <cmath>

RulerBar::RulerBar(Qt::Orientation orientation, QWidget *parent, int thickness)
    : QWidget(parent), m_orientation(orientation), m_thickness(thickness)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(m_thickness);
    else
        setFixedWidth(m_thickness);
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
}

void RulerBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color);
    painter.setPen(Qt::black);
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    // Non-positive scales and steps fall back to 1, so the loop always advances and ends.
    const double dots = DotsPerUnit > 0 ? DotsPerUnit : 1.0;
    const int tick = qMax(1, TickEvery);
    // For example, ViewPosition 12.3 and TickEvery 5 give floor(2.46) = 2 and unit 10, whose
    // position is negative and skipped, so drawing starts at 15.
    int unit = int(std::floor(ViewPosition / tick)) * tick;
    for (;; unit += tick) {
        const int at = int(std::lround((unit - ViewPosition) * dots));
        if (at > length)
            break;
        if (at < 0)
            continue;
        const bool labelled = LabelEvery > 0 && unit % LabelEvery == 0;
        // A thickness of 22 gives labelled marks 20 pixels long and plain ticks 5.
        const int mark = labelled ? m_thickness - 2 : m_thickness / 4;
        if (horizontal) {
            painter.drawLine(at, m_thickness - mark, at, m_thickness);
            if (labelled)
                painter.drawText(at + 2, 10, QString::number(unit));
        } else {
            painter.drawLine(m_thickness - mark, at, m_thickness, at);
            if (labelled) {
                painter.save();
                painter.translate(10, at + 2);
                painter.rotate(90);
                painter.drawText(0, 0, QString::number(unit));
                painter.restore();
            }
        }
    }
}
