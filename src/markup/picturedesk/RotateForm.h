#pragma once
// "Rotate preview": picks an angle for turning the picture, showing a small copy turned live.
#include "platform/DialogBase.h"

#include <QImage>

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

class TfRotate : public DialogBase
{
    Q_OBJECT
public:
    explicit TfRotate(QWidget *parent = nullptr);

    // The preview starts from a copy of Picture as wide as the view; that copy is the undo point
    // every change of the angle turns afresh.
    void SetPicture(const QImage &picture);

    int Angle() const;
    bool Antialiasing() const;

    QLabel *ImageEnView1 = nullptr;
    QSlider *TrackBar1 = nullptr;
    QSpinBox *Edit1 = nullptr; // the angle with its up-down buttons
    QCheckBox *chkAntialias = nullptr;

    static constexpr QSize ViewSize{345, 239};

private:
    void showPreview();
    QImage m_undoPoint;
};

// Asks for the angle; true on "Cool" with Angle and Antialias set.
bool ExecuteRotate(const QImage &picture, int &angle, bool &antialias, QWidget *owner);
