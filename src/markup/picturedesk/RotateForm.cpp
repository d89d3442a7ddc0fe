/*
 * Shows a dialog that picks a rotation angle and an antialiasing choice, previewing them on a
 * small copy of the picture. The spin box is the one source of the angle: the slider feeds it, and
 * it moves the slider back. Each change re-rotates the stored unrotated copy and fits the result
 * into the view. ExecuteRotate returns only the angle and the flag; it does not rotate the
 * caller's picture.
 */
#include "markup/picturedesk/RotateForm.h"

#include "markup/picturedesk/PictureEdits.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

TfRotate::TfRotate(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Rotate preview"));
    auto *group = new QGroupBox(this);
    ImageEnView1 = new QLabel(group);
    ImageEnView1->setFixedSize(ViewSize);
    ImageEnView1->setAlignment(Qt::AlignCenter);
    ImageEnView1->setFrameShape(QFrame::StyledPanel);
    ImageEnView1->setStyleSheet(QStringLiteral("background: white"));
    TrackBar1 = new QSlider(Qt::Horizontal, group);
    // The slider reaches ±360, but the spin box allows only ±359, so a slider value of ±360
    // arrives clamped at the spin box.
    TrackBar1->setRange(-360, 360);
    TrackBar1->setTickInterval(10);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    Edit1 = new QSpinBox(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setRange(-359, 359);
    Edit1->setWrapping(false);
    chkAntialias = new QCheckBox(QStringLiteral("Antialiasing"), group);
    chkAntialias->setLayoutDirection(Qt::RightToLeft); // the text left of the box
    chkAntialias->setChecked(true);

    auto *angleRow = new QHBoxLayout;
    angleRow->addWidget(new QLabel(QStringLiteral("Angle:"), group));
    angleRow->addWidget(Edit1);
    angleRow->addStretch();
    angleRow->addWidget(chkAntialias);
    auto *inside = new QVBoxLayout(group);
    inside->addWidget(ImageEnView1);
    inside->addWidget(TrackBar1);
    inside->addLayout(angleRow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(createButtonRow(HelpButton::None));
    okButton()->setText(QStringLiteral("Cool"));
    cancelButton()->setText(QStringLiteral("No Way!"));

    // The QSignalBlocker stops the slider's valueChanged from calling setValue again, so each
    // change redraws once.
    connect(Edit1, &QSpinBox::valueChanged, this, [this](int angle) {
        showPreview();
        // The track bar follows without writing back.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(angle);
    });
    // Slider moves go through the spin box, so its handler is the only place that redraws.
    connect(TrackBar1, &QSlider::valueChanged, Edit1, &QSpinBox::setValue);
    connect(chkAntialias, &QCheckBox::toggled, this, [this] { showPreview(); });
}

void TfRotate::SetPicture(const QImage &picture)
{
    // A null picture stays null and shows nothing. Otherwise the copy is the view's width, with
    // its height following the aspect ratio.
    m_undoPoint = picture.isNull() ? picture : picture.scaledToWidth(ViewSize.width(), Qt::SmoothTransformation);
    showPreview();
}

int TfRotate::Angle() const
{
    return Edit1->value();
}

bool TfRotate::Antialiasing() const
{
    return chkAntialias->isChecked();
}

void TfRotate::showPreview()
{
    if (m_undoPoint.isNull())
        return;
    // Always rotates the unrotated copy, passing white, so repeated changes never stack. The
    // result is scaled into the label's contents rectangle because rotation enlarges the image.
    const QImage turned = PictureEdits::RotatePicture(m_undoPoint, Angle(), Antialiasing(), Qt::white);
    ImageEnView1->setPixmap(QPixmap::fromImage(
        turned.scaled(ImageEnView1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Angle and antialias are written only on "Cool". Cancel leaves them as they were.
bool ExecuteRotate(const QImage &picture, int &angle, bool &antialias, QWidget *owner)
{
    TfRotate dialog(owner);
    dialog.SetPicture(picture);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    angle = dialog.Angle();
    antialias = dialog.Antialiasing();
    return true;
}
