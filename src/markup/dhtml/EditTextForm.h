#pragma once
// "Edit Text": a memo for the multi-line texts of the DHTML window designer, with OK and Cancel.
#include "platform/DialogBase.h"

class QPlainTextEdit;

class TfrmEditText : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmEditText(QWidget *parent = nullptr);
    QPlainTextEdit *memoText;
};

// Shows the text for editing; true, with Text changed, exactly on OK.
bool EditTextInDialog(QWidget *owner, QString &text);
