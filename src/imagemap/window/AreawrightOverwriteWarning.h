#pragma once
// The notice shown before Save Map As replaces an existing file with a new page.
#include <QDialog>

class QCheckBox;
class QPushButton;

class TfrmAreawrightOverwriteWarning : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAreawrightOverwriteWarning(QWidget *parent = nullptr);
    QCheckBox *chkDontShow = nullptr;
    QPushButton *btnContinue = nullptr;
    QPushButton *btnCancel = nullptr;
};

// True for Continue. Afterwards the overwrite warning setting is on exactly when "Do not show this
// warning again" was left unticked, whichever button was pressed.
bool ConfirmMapOverwrite(QWidget *parent);
