#pragma once
// "Program Not Found": what to do about a program that is not where it was expected.
#include "platform/DialogBase.h"

class QLabel;
class QPushButton;

class TfrmAskAboutApp : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmAskAboutApp(QWidget *parent = nullptr);
    // Sizes the box to the texts once they are set: every line of both shown whole.
    void fitToText();

    QLabel *lblPrompt1;
    QLabel *lblPrompt2;
    QPushButton *btnGoGetIt;
    QPushButton *btnBrowseForIt;
};

// The answers of AskAboutMissingProgram.
enum MissingProgramAnswer { mpOther = 0, mpClosed = 1, mpGoGetIt = 2, mpFindIt = 3 };

// Names the program and where it was looked for. 2 for "Go Get It !", 3 for "Find It ...", 1 when
// the box is closed without either.
int AskAboutMissingProgram(const QString &name, const QString &path);
