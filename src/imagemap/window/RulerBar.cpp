/*
 * Paints a ruler along one edge: ticks every TickEvery units starting at the last one at or before
 * ViewPosition, scaled to pixels by DotsPerUnit, with longer marks and numbers at multiples of
 * LabelEvery.
 */
#include "imagemap/window/RulerBar.h"

#include <QPainter>

#include <cmath>

RulerBar::RulerBar(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(Thickness);
    else
        setFixedWidth(Thickness);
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
    // A zero or negative scale or step would keep the loop from ever passing the ruler's length,
    // so both are forced positive.
    const double dots = DotsPerUnit > 0 ? DotsPerUnit : 1.0;
    const int tick = qMax(1, TickEvery);
    int unit = int(std::floor(ViewPosition / tick)) * tick;
    for (;; unit += tick) {
        // Example: ViewPosition 37, tick 10, DotsPerUnit 2 start at unit 30 with at -14, which is
        // skipped; unit 40 lands at pixel 6.
        const int at = int(std::lround((unit - ViewPosition) * dots));
        if (at > length)
            break;
        if (at < 0)
            continue;
        const bool labelled = LabelEvery > 0 && unit % LabelEvery == 0;
        const int mark = labelled ? Thickness - 2 : Thickness / 4;
        if (horizontal) {
            painter.drawLine(at, Thickness - mark, at, Thickness);
            if (labelled)
                painter.drawText(at + 2, 10, QString::number(unit));
        } else {
            painter.drawLine(Thickness - mark, at, Thickness, at);
            if (labelled) {
                painter.save();
                painter.translate(10, at + 2);
                // Vertical rulers draw their numbers turned a quarter turn.
                painter.rotate(90);
                painter.drawText(0, 0, QString::number(unit));
                painter.restore();
            }
        }
    }
}
