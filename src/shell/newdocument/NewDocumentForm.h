#pragma once
// The New dialog: the mode new documents open in, then how to start (Quick Start, a blank page,
// a template). Step one is skipped while the user asked to remember the mode.
#include "documents/DocumentHandOvers.h"
#include "platform/DialogBase.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmNewDocument : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmNewDocument(QWidget *parent = nullptr);

    NewDocumentChoice choice() const { return m_choice; }

    QFrame *pnlStep1;
    QRadioButton *optModeDesign;
    QRadioButton *optModeCoder;
    QCheckBox *chkRemember;
    QFrame *pnlStep2;
    QToolButton *btnQuickStart;
    QToolButton *btnBlank;
    QToolButton *btnNewTemplate;
    QPushButton *btnBack;
    QPushButton *btnCancel;
    QPushButton *btnNext;

protected:
    void done(int result) override;

private:
    void showStepTwo();
    void choose(NewDocumentChoice choice);

    NewDocumentChoice m_choice = NewDocumentChoice::Cancel;
};

// Shows the dialog; the choice (Cancel when the user closed it). A start also sets
// StartInDesignMode to the chosen mode.
NewDocumentChoice ExecuteNewDocument();
