#pragma once
// The special-character check: walks through the code editor's text one character at a time and,
// for every character that has a rule, selects it and asks whether to put the rule's replacement
// (its entity) in its place. The dialog changes the document itself.
#include "markup/specchar/SpecCharRules.h"

#include <QDialog>

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;
class TSynMemo;

class TfrmSpecCharCheck : public QDialog
{
public:
    // RulesFile: the rule file read when the walk starts.
    TfrmSpecCharCheck(TSynMemo &editor, const QString &rulesFile, QWidget *parent = nullptr);

    QLabel *lblPrompt = nullptr;
    QProgressBar *StatusBar = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnIgnore = nullptr;
    QPushButton *btnCancel = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Walk();
    // Asks about one rule at a position; false when the check was cancelled.
    bool AskAbout(qsizetype position, const QString &character, const SpecCharRule &rule);
    void Answer(bool replace, bool cancel);

    TSynMemo &m_editor;
    QString m_rulesFile;
    QEventLoop *m_wait = nullptr;
    bool FRunning = false;
    bool FWaiting = false;
    bool FReplace = false;
    bool FIgnore = false;
    bool FCancelled = false;
    bool FStarted = false;
};

// Shows the check over the active document; the answer is always false (nothing to insert).
bool ExecuteSpecCharCheck();
