#pragma once
// "Snippets Note": a one-time note on what snippets are.
#include "platform/DialogBase.h"

class QCheckBox;
class QPushButton;

class TfrmSnippetsAlert : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmSnippetsAlert(QWidget *parent = nullptr);

    QCheckBox *chkDontShowAgain;
    QPushButton *btnOk;
};

// Shows the note; true when "Do not show me this again" was ticked.
bool ShowSnippetsNote();
