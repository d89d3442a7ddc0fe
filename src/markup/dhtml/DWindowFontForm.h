#pragma once
// "Font": the font of one part of a DHTML window (title, body or status bar): colour, family, size
// and style.
#include "platform/DialogBase.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class TColorPanel;

struct WindowFont {
    QString color;
    QString family;
    int size = 10;
    int style = 0; // "Normal", "Bold", "Italic", "Bold and Italic"
};

class TfrmDWindowFont : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmDWindowFont(QWidget *parent = nullptr);

    TColorPanel *aFontColor;
    QLineEdit *aFontFamily;
    QSpinBox *aFontSize;
    QComboBox *cboFontStyle;

    void setFont(const WindowFont &font);
    WindowFont font() const;
    // The "..." button: the system font dialog started from the fields, its choice put back.
    void chooseSystemFont();
};

// Shows the font dialog; true, with Font changed, exactly on OK.
bool EditWindowFont(QWidget *owner, WindowFont &font);
