#pragma once
// The Extended Find and Replace dialog: finds and replaces one occurrence at a time in the code
// editor, walking the open documents one after the other, or replaces every occurrence in the
// files of a folder at once. The dialog works on the open documents itself (it selects in the
// code editor and brings tabs forward); the byte-exact work is EditorSearch and ExtendedSearch.
#include "shell/findreplace/ExtendedSearch.h"

#include <QDialog>
#include <QStringList>

class FindWhereGroup;
class FolderRunProgress;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class TfrmReplaceEx : public QDialog
{
public:
    TfrmReplaceEx(bool hasDocuments, const QString &startFolder, QWidget *parent = nullptr);

    QPlainTextEdit *txtFindText = nullptr;
    QLineEdit *txtReplace = nullptr;
    FindWhereGroup *grpFindWhere = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QPlainTextEdit *txtWarning = nullptr;
    FolderRunProgress *progress = nullptr;
    QStackedWidget *noteOrProgress = nullptr; // the note, or the progress while a folder run goes
    QPushButton *btnFind = nullptr;           // "Find Next"
    QPushButton *btnReplace = nullptr;
    QPushButton *btnReplaceAll = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *btnCancel = nullptr; // "Close"

    bool FindNext();
    bool NextDocument();
    void Replace();
    void ReplaceAll();
    void ReplaceInFolder();

    void reject() override;

private:
    ExtendedSearch::Pattern SearchPattern() const;
    bool AllOpenScope() const;
    void StartDocumentWalk();
    void ScopeChanged();
    void SearchTextChanged();
    void FolderRunDone(const ExtendedSearch::ReplaceResult &result);

    bool FFound = false;
    int FDocIndex = -1;
    bool FDocListReady = false;
    bool FReplacingAll = false;
    int FSearchFrom = 0;
    bool FFolderRunning = false;
    QStringList FDocNames;
};
