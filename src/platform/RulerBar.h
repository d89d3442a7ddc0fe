#pragma once
// A ruler along the top or the left of a picture: a number every LabelEvery units and a tick every
// TickEvery units, DotsPerUnit screen pixels a unit, starting at ViewPosition units at its origin.
#include <QWidget>

class RulerBar : public QWidget
{
public:
    static constexpr int StandardThickness = 22;

    RulerBar(Qt::Orientation orientation, QWidget *parent = nullptr, int thickness = StandardThickness);

    int Thickness() const { return m_thickness; }

    double DotsPerUnit = 1.0;
    double ViewPosition = 0.0;
    int LabelEvery = 50;
    int TickEvery = 5;
    QColor Color = QColor(244, 213, 104);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    int m_thickness;
};
