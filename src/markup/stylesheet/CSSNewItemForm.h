#pragma once
// A bare name prompt for a new style sheet class or ID; the caller sets the caption and the two
// labels and reads the name after OK. The name is not checked.
#include "platform/DialogBase.h"

class QLabel;
class QLineEdit;

class TfrmCSSNewItem : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmCSSNewItem(QWidget *parent = nullptr);

    QLabel *lblPrompt;
    QLabel *lblNote;
    QLineEdit *txtNew;
};
