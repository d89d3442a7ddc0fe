#pragma once
// "Frame Designer": pick a frame layout, click a frame in the small preview to set its size,
// scrolling, border, resizing, name and source page, and get the frameset skeleton.
#include "markup/frames/FrameDesign.h"
#include "platform/DialogBase.h"

#include <QByteArray>
#include <QFrame>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// One frame of the preview; a click selects the frame whose number is its tag.
class FramePanel : public QFrame
{
    Q_OBJECT
public:
    FramePanel(int tag, QWidget *parent);
    int tag() const { return m_tag; }

signals:
    void clicked(int tag);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_tag;
};

class TfrmFrameDes : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmFrameDes(QWidget *parent = nullptr);

    QComboBox *cboFrameStyle;
    QFrame *pnlMain;
    FramePanel *pnlTop;
    FramePanel *pnlLeft;
    FramePanel *pnlRight;
    FramePanel *pnlbtm;
    QComboBox *cboFrameWidth;
    QComboBox *cboFrameHeight;
    QComboBox *cboFrameScrolling;
    QCheckBox *chkResize;
    QCheckBox *chkBorder;
    QSpinBox *spnBorder;
    QLineEdit *txtFrameName;
    QLineEdit *txtFrameURL;

    const FrameDesigner::FrameDesign &design() const { return m_design; }
    FramePanel *panel(int frame) const;
    // Selects a frame as a click on its panel does.
    void SelectFrame(int frame);
    QByteArray markup() const { return m_markup; }

protected:
    bool acceptInput() override;

private:
    void ApplyLayout();
    void showPanels();
    void showSelectedFrame();
    void sizeChosen(const QString &text, void (FrameDesigner::FrameDesign::*balance)(int));

    FrameDesigner::FrameDesign m_design;
    bool m_updating = false;
    QByteArray m_markup;
};

// On OK: the frameset skeleton of the design. True exactly on OK.
bool ExecuteFrameDesigner(QByteArray &markup);
