#pragma once
// The alert shown before a document goes from the code view to the visual editor: it warns that
// the code may be changed and offers to save first (Save As, when the settings ask for it).
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmSwitchAlert : public QDialog
{
    Q_OBJECT

public:
    // SaveFirst: OK runs Save As of the active document and counts only when it saved.
    explicit TfrmSwitchAlert(bool saveFirst, QWidget *parent = nullptr);

    QLabel *lblPrompt = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QCheckBox *chkDontShowAgain = nullptr;

private:
    void okClicked();

    bool m_saveFirst;
};

// Shows the alert; true means go on with the switch. DontShowAgain gets the check box's state
// whatever the answer.
bool ConfirmSwitchToVisual(bool &dontShowAgain);
