#pragma once
// Asks whether a file outside the working folder should go into it. The browse button changes the
// working folder at once. Results: mrYes, mrNo or mrCancel; chkDontAsk tells whether to ask again.
#include "platform/DialogBase.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmWorkingPrompt : public DialogBase
{
    Q_OBJECT
public:
    // Kind 1: a file outside the working folder is being used; kind 2: one is being saved outside it.
    enum PromptKind { FileOutside = 1, SavingOutside = 2 };

    explicit TfrmWorkingPrompt(QWidget *parent = nullptr);
    void SetPromptKind(int kind);
    int promptKind() const { return m_kind; }

    QLabel *lblPrompt;
    QLabel *lblWorkingFolder;
    QLabel *lblQuestion;
    TkxFlatBtn *kxFlatBtn1;
    QLabel *statWorking;
    QPushButton *btnYes;
    QPushButton *btnNo;
    QPushButton *btnCancel;
    QCheckBox *chkDontAsk;

    // Asks for a new working folder and, when one is chosen, makes it the working folder.
    void browseForWorkingFolder();

private:
    int m_kind = FileOutside;
};
