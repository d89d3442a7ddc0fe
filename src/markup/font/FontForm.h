#pragma once
// "Insert Font Tag": faces, size, colour and effects for a font tag around the selection, with a
// sample of the choices.
#include "platform/DialogBase.h"

#include "markup/font/FontMarkup.h"

#include <QByteArray>

class ColorPickerButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TFontListBox;

class TfrmFont : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmFont(QWidget *parent = nullptr);

    TFontListBox *lstFontList;
    QLineEdit *txtFont1;
    QLineEdit *txtFont2;
    QLineEdit *txtFont3;
    QPushButton *btnFont1;
    QPushButton *btnFont2;
    QPushButton *btnFont3;
    QComboBox *cboFont4;
    QListWidget *lstSize;
    ColorPickerButton *cpbFontColor;
    QCheckBox *chkBold;
    QCheckBox *chkItalic;
    QCheckBox *chkStrikeout;
    QCheckBox *chkUnderline;
    QRadioButton *optNormal;
    QRadioButton *optSubScript;
    QRadioButton *optSuperScript;
    QLabel *pnlSample;

    // The dialog's choices as they stand.
    FontMarkup::FontOptions options() const;
    QByteArray openTags() const { return m_tags.openTag; }
    QByteArray closeTags() const { return m_tags.closeTag; }

    // A name picked in the font list goes into the first empty face box.
    void fontPicked(const QString &name);

protected:
    bool acceptInput() override;

private:
    void updateSample();

    bool m_colorChosen = false;
    FontMarkup::FontTags m_tags;
};

// On OK: the font tag with the chosen effects inside it, and the matching closing tags. True
// exactly on OK.
bool ExecuteFontForm(QByteArray &openTags, QByteArray &closeTags);
