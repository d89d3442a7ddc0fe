/*
 * Runs the Extended Find and Replace dialog in three scopes chosen in the find-where group: the
 * current document, the open documents walked tab by tab, and a folder. Find Next and Replace
 * select and change one hit at a time in the code editor through EditorSearch. In the
 * open-documents scope, a miss calls NextDocument, which brings the next listed tab forward and
 * searches again. Replace All works on the editor's document and then on the records of the later
 * listed documents; in folder scope it hands the whole run to ExtendedSearch, passing the progress
 * panel's step. FFound, FDocIndex, FDocNames and FReplacingAll are shared by these methods, and
 * FReplacingAll silences messages and stops the chained searching while Replace All runs.
 */
#include "shell/findreplace/ReplaceExForm.h"

#include "common/GeneralUtils.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"
#include "shell/findreplace/EditorSearch.h"
#include "shell/findreplace/FindWhereGroup.h"
#include "shell/findreplace/FolderRunProgress.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// At most this many unchanged files are named in the completion message; the rest are counted.
constexpr int ListedFailures = 10;

// Information prompt captioned with the application title, used for the folder run's summary.
void ShowInformation(const QString &text, QWidget *parent)
{
    ShowPrompt({.text = text, .caption = ApplicationTitle(), .icon = PromptIcon::Information, .parent = parent});
}

// The files a folder run could not change, for the completion message.
QString FailureLines(const QStringList &failures)
{
    // With no failures, the summary ends at the count of changed files.
    if (failures.isEmpty())
        return {};
    QString text = QStringLiteral("\n\nThese files were not changed:");
    // Example: 13 failures list the first 10 names, then "... and 3 more."
    for (int i = 0; i < failures.size() && i < ListedFailures; ++i)
        text += u'\n' + failures.at(i);
    if (failures.size() > ListedFailures)
        text += QStringLiteral("\n... and %1 more.").arg(failures.size() - ListedFailures);
    return text;
}

// Null when no document is open; each caller here checks for null before using the editor.
TSynMemo *CodeEditor()
{
    return HasOpenDocuments() ? Workspace()->SynEditor() : nullptr;
}

} // namespace

TfrmReplaceEx::TfrmReplaceEx(bool hasDocuments, const QString &startFolder, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Extended Find and Replace"));

    txtFindText = new QPlainTextEdit;
    txtFindText->setObjectName(QStringLiteral("txtFindText"));
    // Three text lines tall plus 12 pixels.
    txtFindText->setFixedHeight(txtFindText->fontMetrics().lineSpacing() * 3 + 12);
    auto *lblFind = new QLabel(QStringLiteral("Fi&nd:"));
    lblFind->setBuddy(txtFindText);
    txtReplace = new QLineEdit;
    auto *lblReplace = new QLabel(QStringLiteral("Replace with:"));
    lblReplace->setBuddy(txtReplace);

    grpFindWhere = new FindWhereGroup(hasDocuments, startFolder, QStringLiteral("Select Folder to Search In"));
    chkMatchCase = new QCheckBox(QStringLiteral("&Match case"));
    txtWarning = new QPlainTextEdit(QStringLiteral("NOTE: When searching and replacing in folders, the file is \n"
                                                   "modified without asking you each time.\n"
                                                   "\n"
                                                   "Make sure you backup these files first!"));
    txtWarning->setReadOnly(true);
    txtWarning->setFixedHeight(txtWarning->fontMetrics().lineSpacing() * 4 + 12);
    progress = new FolderRunProgress;

    btnFind = new QPushButton(QStringLiteral("&Find Next"));
    btnFind->setDefault(true);
    btnReplace = new QPushButton(QStringLiteral("&Replace"));
    btnReplaceAll = new QPushButton(QStringLiteral("Replace &All"));
    // These stay off until there is text to find or a scope change turns them on; Replace also
    // waits for a hit.
    for (QPushButton *button : {btnFind, btnReplace, btnReplaceAll})
        button->setEnabled(false);
    // Stop is on only while a folder run goes.
    btnStop = new QPushButton(QStringLiteral("Sto&p"));
    btnStop->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Close"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnFind, btnReplace, btnReplaceAll, btnStop, btnCancel})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(lblFind);
    left->addWidget(txtFindText);
    left->addWidget(lblReplace);
    left->addWidget(txtReplace);
    left->addWidget(grpFindWhere);
    left->addWidget(chkMatchCase);
    // A folder run's progress takes the note's place while it goes: the note matters before the
    // run, and the dialog keeps its size without a band kept free for the progress.
    noteOrProgress = new QStackedWidget;
    noteOrProgress->addWidget(txtWarning);
    noteOrProgress->addWidget(progress);
    // As tall as the taller of the two, not as a text box would like to be.
    noteOrProgress->setFixedHeight(std::max(txtWarning->maximumHeight(), progress->sizeHint().height()));
    left->addWidget(noteOrProgress);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The width is set to 540 and the height taken from the layout.
    resize(540, sizeHint().height());

    // The note is greyed out unless the folder scope is chosen, and ScopeChanged keeps it that
    // way.
    txtWarning->setEnabled(grpFindWhere->InFolder());
    connect(grpFindWhere, &FindWhereGroup::ScopeChanged, this, [this] { ScopeChanged(); });
    connect(txtFindText, &QPlainTextEdit::textChanged, this, [this] { SearchTextChanged(); });
    connect(txtReplace, &QLineEdit::textChanged, this, [this] { SearchTextChanged(); });
    // In the open-documents scope, the first click builds the document list, which also searches
    // the first document. Later clicks just search on, until a scope change clears FDocListReady.
    connect(btnFind, &QPushButton::clicked, this, [this] {
        if (!AllOpenScope())
            FindNext();
        else if (FDocListReady)
            FindNext();
        else
            StartDocumentWalk();
    });
    connect(btnReplace, &QPushButton::clicked, this, [this] { Replace(); });
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    // Stop only raises the request; the run sees it at its next step, between files, and
    // FolderRunDone then restores the dialog.
    connect(btnStop, &QPushButton::clicked, this, [this] { progress->RequestStop(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmReplaceEx::reject()
{
    // Closing the window while a folder run goes on stops the run first.
    if (FFolderRunning) {
        // The dialog stays open; the run ends at its next step, and FolderRunDone turns the Close
        // button back on.
        progress->RequestStop();
        return;
    }
    QDialog::reject();
}

ExtendedSearch::Pattern TfrmReplaceEx::SearchPattern() const
{
    // Both the find text and the match-case choice are read fresh on each call, so edits take
    // effect on the next search.
    return {txtFindText->toPlainText(), chkMatchCase->isChecked()};
}

bool TfrmReplaceEx::AllOpenScope() const
{
    return grpFindWhere->optAllOpen->isChecked();
}

void TfrmReplaceEx::ScopeChanged()
{
    // A new scope drops the document list and any Replace All state, so the next Find Next or
    // Replace All builds the list again.
    FDocListReady = false;
    FReplacingAll = false;
    const bool inFolder = grpFindWhere->InFolder();
    txtWarning->setEnabled(inFolder);
    btnReplaceAll->setEnabled(!txtFindText->toPlainText().isEmpty());
    // Folder scope offers only Replace All, so Find Next is off there and Replace waits for a hit.
    btnFind->setEnabled(!inFolder);
    btnReplace->setEnabled(false);
}

void TfrmReplaceEx::SearchTextChanged()
{
    // Changed text makes the next search start from the top of the text, and the document walk
    // from before its first entry.
    FFound = false;
    FDocIndex = -1;
    const bool hasText = !txtFindText->toPlainText().isEmpty();
    btnFind->setEnabled(!grpFindWhere->InFolder() && hasText);
    btnReplaceAll->setEnabled(hasText);
    btnReplace->setEnabled(false);
}

void TfrmReplaceEx::StartDocumentWalk()
{
    FDocListReady = true;
    // The open file names come as one string separated by CR LF; empty parts are dropped, so a
    // trailing separator adds no entry.
    FDocNames = GetOpenFileNames().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // NextDocument advances FDocIndex, from -1 to the first entry after a text change.
    NextDocument();
}

bool TfrmReplaceEx::FindNext()
{
    TSynMemo *editor = CodeEditor();
    if (!editor)
        return false;
    // A first search starts at position 1 with nothing selected. After a hit, the selection
    // collapses to its end so the same occurrence is not found again.
    if (!FFound) {
        editor->SetSelStart(1);
        editor->SetSelLength(0);
    } else if (editor->SelLength() > 0) {
        EditorSearch::CollapseToSelectionEnd(*editor);
    }
    FSearchFrom = editor->SelStart();
    // Lets the window repaint and handle input before the search runs.
    QCoreApplication::processEvents();

    // An empty find text never matches.
    FFound = !txtFindText->toPlainText().isEmpty() && EditorSearch::SelectNext(*editor, SearchPattern());
    // Only the current-document scope reports a miss here; in the open-documents scope,
    // NextDocument reports it at the end of the list.
    if (!FFound && !FReplacingAll && grpFindWhere->optCurrentDoc->isChecked())
        ShowMessage(QStringLiteral("Search String not found."));
    btnReplace->setEnabled(FFound);
    btnReplaceAll->setEnabled(FFound);
    if (!FFound && !FReplacingAll && AllOpenScope())
        NextDocument();
    return FFound;
}

bool TfrmReplaceEx::NextDocument()
{
    ++FDocIndex;
    // Past the last entry, or with no workspace, the walk ends. The index goes back to -1 so the
    // next walk starts over, and Replace All comes back on unless Replace All is running.
    if (FDocIndex >= FDocNames.size() || !Workspace()) {
        FDocIndex = -1;
        if (!FReplacingAll) {
            ShowMessage(QStringLiteral("No more search occurrences found."));
            btnReplaceAll->setEnabled(true);
        }
        return false;
    }
    // The position in the name list is used as the tab index.
    Workspace()->ActivateTab(FDocIndex);
    Workspace()->Host().SetEditorPage(WorkspaceHost::CodePage);
    if (TSynMemo *editor = CodeEditor()) {
        editor->SetSelStart(1);
        editor->SetSelLength(0);
    }
    // Cleared so the FindNext that follows searches from position 1 of the new document.
    FFound = false;
    // During Replace All the document is only brought forward; ReplaceAll does the replacing
    // itself.
    if (!FReplacingAll)
        FindNext();
    return true;
}

void TfrmReplaceEx::Replace()
{
    TSynMemo *editor = CodeEditor();
    // Only a hit that FindNext has selected is replaced.
    if (!editor || !FFound)
        return;
    // The replacement goes in as UTF-8 bytes over the selected occurrence.
    editor->SetSelText(txtReplace->text().toUtf8());
    // Collapsing past the inserted text keeps the next search from matching inside the
    // replacement.
    EditorSearch::CollapseToSelectionEnd(*editor);
    if (!FReplacingAll)
        FindNext();
}

void TfrmReplaceEx::ReplaceAll()
{
    // Folder scope has its own run and never touches the open documents.
    if (grpFindWhere->InFolder()) {
        ReplaceInFolder();
        return;
    }
    // Set first so that StartDocumentWalk and NextDocument only bring the first tab forward,
    // without searching or showing messages.
    FReplacingAll = true;
    if (AllOpenScope() && !FDocListReady)
        StartDocumentWalk();
    DocumentWorkspace *workspace = Workspace();
    TDocumentRec *active = workspace ? workspace->Record(-1) : nullptr;
    if (TSynMemo *editor = CodeEditor(); editor && active) {
        // From the start of the text, or after the occurrence that is selected.
        if (!FFound) {
            editor->SetSelStart(1);
            editor->SetSelLength(0);
        } else {
            EditorSearch::CollapseToSelectionEnd(*editor);
        }
        EditorSearch::ReplaceAll(*workspace, *active, SearchPattern(), txtReplace->text(), true);
        // Cleared so a later Find Next starts again from the top.
        FFound = false;
    }
    if (AllOpenScope()) {
        // Example: with three listed documents and the walk at entry 0, the editor's document is
        // replaced, the index becomes 1, and entries 1 and 2 are replaced through their records.
        ++FDocIndex;
        // Past the end there is nothing left, so Replace All stays off until the text or scope
        // changes it.
        if (FDocIndex >= FDocNames.size()) {
            FDocIndex = -1;
            btnReplaceAll->setEnabled(false);
        } else {
            // The documents after the one in the editor change without being opened.
            for (int index = FDocIndex; index < FDocNames.size(); ++index) {
                TDocumentRec *record = FindDocumentByFileName(FDocNames.at(index));
                // Names with no record are skipped, as is the editor's own document, which was
                // already done above.
                if (!record || record == active)
                    continue;
                // Each document with at least one replacement gets ChangedOutside set.
                if (EditorSearch::ReplaceAll(*workspace, *record, SearchPattern(), txtReplace->text(), false) > 0)
                    record->ChangedOutside = true;
            }
        }
    }
    FReplacingAll = false;
    btnReplace->setEnabled(false);
    // This closing message is shown whether or not anything was replaced.
    ShowMessage(QStringLiteral("No more occurrences found."));
}

void TfrmReplaceEx::ReplaceInFolder()
{
    const ExtendedSearch::FolderScope scope = grpFindWhere->Scope();
    // A missing folder is reported, and no run starts.
    if (!QFileInfo(scope.folder).isDir()) {
        ShowMessage(QStringLiteral("Unable to locate the specified folder:\n\n") + scope.folder);
        return;
    }
    // From here until FolderRunDone, reject only requests a stop.
    FFolderRunning = true;
    // Find, Replace All and Close are off during the run, so no second run or search can start;
    // Stop is the only way out.
    for (QPushButton *button : {btnFind, btnReplaceAll, btnCancel})
        button->setEnabled(false);
    btnStop->setEnabled(true);
    // The progress panel takes the note's place in the stack.
    noteOrProgress->setCurrentWidget(progress);
    progress->Start();
    // The call returns only when the run ends, by finishing or by Stop. progress->Step() is the
    // step the run calls before each file, which keeps the window answering.
    const ExtendedSearch::ReplaceResult result = ExtendedSearch::ReplaceInFolder(
        scope, SearchPattern(), txtReplace->text(), GeneralUtils::KeptCopiesFolder(), progress->Step());
    FolderRunDone(result);
}

void TfrmReplaceEx::FolderRunDone(const ExtendedSearch::ReplaceResult &result)
{
    // Restores what ReplaceInFolder changed; Replace All comes back only if there is still text to
    // find.
    FFolderRunning = false;
    progress->Finish();
    noteOrProgress->setCurrentWidget(txtWarning);
    btnStop->setEnabled(false);
    btnCancel->setEnabled(true);
    btnReplaceAll->setEnabled(!txtFindText->toPlainText().isEmpty());
    // The summary gives the count of changed files and, through FailureLines, the files left
    // unchanged.
    ShowInformation(
        QStringLiteral("Search and Replace Complete.\n\nReplacements made in %1 File(s).").arg(result.changedFiles)
            + FailureLines(result.failures),
        this);
}
