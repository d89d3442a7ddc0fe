#pragma once
// "Save Toolbar and Menu Configuration As...": asks for the name of a bar layout.
#include "platform/DialogBase.h"

class QLabel;
class QLineEdit;

class TfrmToolbarCustomize : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmToolbarCustomize(QWidget *parent = nullptr);

    QLabel *lblPrompt;
    QLineEdit *txtName;
    // The name without the characters file names may not hold; empty until OK is accepted.
    QString result() const { return m_result; }

protected:
    bool acceptInput() override;

private:
    QString m_result;
};

// Shows the dialog with Name filled in; afterwards Name is the cleaned name, empty when cancelled.
// True on OK. OK refuses, with a message, a name that holds "/" or "\\" or is blank once cleaned.
bool ExecuteSaveToolbarAs(QString &name);
