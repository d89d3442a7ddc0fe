#pragma once
// A pixel ruler along the top or the left of Picture Desk's picture: a tick every 10 pixels, a
// longer one with the number every 50.
#include <QWidget>

class TPictureDeskRuler : public QWidget
{
public:
    static constexpr int Thickness = 23;

    TPictureDeskRuler(Qt::Orientation orientation, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
};
