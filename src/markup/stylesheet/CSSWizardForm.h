#pragma once
// "Style Sheet Wizard": font, colour, background, alignment, margin, padding and border settings
// on six tabs, turned into CSS declarations on OK.
#include "markup/stylesheet/CssDeclarations.h"
#include "platform/DialogBase.h"

#include <array>

class ColorPickerButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFontComboBox;

class TfrmCSSWizard : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmCSSWizard(QWidget *parent = nullptr);

    // A margin, width, height or padding row: its check box enables the rest.
    struct BoxRow {
        QCheckBox *check = nullptr;
        QRadioButton *optAbsolute = nullptr, *optPercentage = nullptr, *optAuto = nullptr; // optAuto may be null
        QLineEdit *spin = nullptr;
        QLabel *unit = nullptr;
    };
    struct BorderRow {
        QCheckBox *check = nullptr;
        QRadioButton *optAbsolute = nullptr, *optPercentage = nullptr, *optFixed = nullptr;
        QLineEdit *spin = nullptr;
        QLabel *unit = nullptr;
        QComboBox *cboWidth = nullptr;
        QLabel *lblStyle = nullptr, *lblColor = nullptr;
        QComboBox *cboStyle = nullptr;
        ColorPickerButton *cpbColor = nullptr;
    };

    QTabWidget *pcWizard;
    // Font.
    TFontComboBox *fcboFont1, *fcboFont2;
    QComboBox *cboFontGeneric;
    QRadioButton *optAbsolute, *optRelative, *optPixels, *optPercentage;
    QComboBox *cboAbsFontSize, *cboRelFontSize, *cboFontLength, *cboPercent;
    QLabel *lblPx, *lblPercent;
    QComboBox *cboFontWeight, *cboFontStyle, *cboFontDecoration, *cboFontTransform, *cboFontVariant;
    // Colour and background.
    ColorPickerButton *cpbColorFore, *cpbColorBack;
    QLabel *statColorSample;
    QLineEdit *txtImage;
    QPushButton *btnImage;
    QLabel *lblRepeat, *lblAttachment, *lblXPos, *lblYPos, *lblBKGPercent, *lblBKGPixel;
    QComboBox *cboBKGRepeat, *cboBKGAttachment;
    QRadioButton *optBKGPercent, *optBKGPixel, *optBKGKeyword, *optBKGDefault;
    QLineEdit *spinBKGPercentX, *spinBKGPercentY, *spinBKGPixelX, *spinBKGPixelY;
    QComboBox *cboBKGKeyX, *cboBKGKeyY;
    // Alignment.
    QRadioButton *optIndentLength, *optIndentPercent, *optIndentDefault;
    QLineEdit *spinIndent;
    QLabel *lblIndentUnit;
    QRadioButton *optLineLength, *optLinePercent, *optLineMultiplier, *optLineDefault;
    QLineEdit *spinLineHeight;
    QLabel *lblLineUnit;
    QCheckBox *chkWordSpacing, *chkLetterSpacing;
    QLineEdit *spinWord, *spinLetter;
    QLabel *lblWordUnit, *lblLetterUnit;
    QCheckBox *chkVertical;
    QRadioButton *optAlignKeyword, *optAlignPercent;
    QComboBox *cboAlign;
    QLineEdit *spinAlign;
    QLabel *lblAlignUnit;
    QComboBox *cboHorizontal, *cboFloat, *cboClear;
    // Margins (left, right, top, bottom, width, height), padding and borders (left, right, top,
    // bottom).
    std::array<BoxRow, 6> margins;
    std::array<BoxRow, 4> paddings;
    std::array<BorderRow, 4> borders;

    void setSeparator(const QString &separator) { FSeparator = separator; }
    QByteArray declarations() const { return FDeclarations; }
    CssWizard::Options options() const;

protected:
    bool acceptInput() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFontPage();
    QWidget *buildColorPage();
    QWidget *buildAlignmentPage();
    QWidget *buildMarginsPage();
    QWidget *buildPaddingPage();
    QWidget *buildBorderPage();
    void updateFontSize();
    void updateBackground();
    void updateAlignment();
    void updateBoxes();
    void updateBorders();
    void updateSample();

    QString FSeparator = QStringLiteral(" ");
    QByteArray FDeclarations;
};

// Runs the wizard. On OK, Declarations receives the declarations, each preceded by Separator.
// True exactly on OK; on Cancel Declarations is untouched.
bool ExecuteCSSWizard(const QString &Separator, QByteArray &Declarations);
