#pragma once
// A question with two answers chosen by the caller, plus Cancel. The caller sets the caption, the
// prompt and the two button captions (and may show "Don't ask this again."), runs it and reads
// mrYes (first button), mrNo (second) or mrCancel.
#include "platform/DialogBase.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmPromptChoice : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmPromptChoice(QWidget *parent = nullptr);

    QLabel *lblPrompt;
    QCheckBox *chkDontShow;
    QPushButton *btnOne;
    QPushButton *btnTwo;
    QPushButton *btnCancel;
};
