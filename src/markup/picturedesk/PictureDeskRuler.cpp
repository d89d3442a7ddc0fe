/*
 * Paints the ruler strip: a background slightly lighter than the window colour, then ticks every
 * 10 pixels from 0 through the full length, with longer numbered ones every 50. All ticks hang
 * from the inner edge (bottom when horizontal, right when vertical), which is drawn last as a
 * line.
 */
#include "markup/picturedesk/PictureDeskRuler.h"

#include <QPainter>

TPictureDeskRuler::TPictureDeskRuler(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation)
{
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
}

void TPictureDeskRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window().color().lighter(106));
    painter.setPen(palette().windowText().color());
    const bool across = m_orientation == Qt::Horizontal;
    const int length = across ? width() : height();
    for (int at = 0; at <= length; at += 10) {
        const bool numbered = at % 50 == 0;
        // Numbered ticks are Thickness - 4 = 19 pixels long, the rest 5.
        const int mark = numbered ? Thickness - 4 : 5;
        if (across) {
            painter.drawLine(at, Thickness - mark, at, Thickness - 1);
            if (numbered)
                painter.drawText(at + 2, 10, QString::number(at));
        } else {
            painter.drawLine(Thickness - mark, at, Thickness - 1, at);
            if (numbered) {
                painter.save();
                // Vertical labels are turned a quarter clockwise; save and restore keep the turn
                // off the later ticks.
                painter.translate(3, at + 2);
                painter.rotate(90);
                painter.drawText(0, 0, QString::number(at));
                painter.restore();
            }
        }
    }
    painter.drawLine(across ? QLine(0, Thickness - 1, length, Thickness - 1) : QLine(Thickness - 1, 0, Thickness - 1, length));
}
