#pragma once
// "Insert Horizontal Rule": alignment, width in percent or pixels, thickness, shading and colour,
// with a preview of the rule.
#include "platform/DialogBase.h"

#include "markup/rule/RuleMarkup.h"

#include <QByteArray>

class ColorPickerButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class TfrmRule : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmRule(QWidget *parent = nullptr);

    QComboBox *cboAlign;
    QRadioButton *optPercent;
    QComboBox *cboWidth;
    QRadioButton *optPixels;
    QLineEdit *txtWidth;
    QComboBox *cboThickness;
    QRadioButton *opt3D;
    QRadioButton *optNone;
    ColorPickerButton *cpbColor;
    QCheckBox *chkColor;
    QGroupBox *frameExample;
    QFrame *pnlSample;

    RuleMarkup::RuleOptions options() const;
    QByteArray markup() const { return m_markup; }

protected:
    void showEvent(QShowEvent *event) override;
    bool acceptInput() override;

private:
    void updateSample();
    void modeChanged();
    void updateSampleColor();

    QByteArray m_markup;
};

// On OK: one hr tag. True exactly on OK.
bool ExecuteRuleForm(QByteArray &markup);
