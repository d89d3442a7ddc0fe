/*
 * Builds the Extended Find dialog and runs one search for each press of Find. The search box, the
 * scope group and Match case become a Pattern, plus either a FolderScope or the documents the
 * caller's DocumentSource gives. RunSearch hands these to ExtendedSearch and collects the hit
 * strings. While a search runs, SetSearching locks Find and Close and enables Stop. Stop only asks
 * the progress widget to stop, so a folder run ends before its next file. Hits close the dialog as
 * accepted; no hits leave it open with a notice.
 */
#include "shell/findreplace/FindExForm.h"

#include "platform/PromptService.h"
#include "shell/findreplace/ExtendedSearch.h"
#include "shell/findreplace/FindWhereGroup.h"
#include "shell/findreplace/FolderRunProgress.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Enter in the search box presses Find instead of breaking the line.
class FindTextEdit : public QPlainTextEdit
{
public:
    // Set by the dialog; when it is empty, Enter breaks the line as usual.
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Both the main Return key and the keypad Enter are taken, with any modifiers held.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace

TfrmFindEx::TfrmFindEx(bool hasDocuments, const QString &startFolder, DocumentSource documents, QWidget *parent)
    : QDialog(parent), FDocuments(std::move(documents))
{
    setWindowTitle(QStringLiteral("Extended Find"));

    auto *findText = new FindTextEdit;
    // Checking btnFind keeps Enter from starting a search while the box is empty or while a folder
    // run is letting events through.
    findText->onEnter = [this] {
        if (btnFind->isEnabled())
            RunSearch();
    };
    txtFindText = findText;
    txtFindText->setObjectName(QStringLiteral("txtFindText"));
    // Three lines of text tall, plus 12 pixels.
    txtFindText->setFixedHeight(txtFindText->fontMetrics().lineSpacing() * 3 + 12);
    auto *lblFind = new QLabel(QStringLiteral("Fi&nd:"));
    lblFind->setBuddy(txtFindText);

    grpFindWhere = new FindWhereGroup(hasDocuments, startFolder, QStringLiteral("Find In Folder"));
    optCurrentDoc = grpFindWhere->optCurrentDoc;
    optAllOpen = grpFindWhere->optAllOpen;
    optInFolder = grpFindWhere->optInFolder;
    txtFolder = grpFindWhere->txtFolder;
    btnBrowse = grpFindWhere->btnBrowse;
    chkSubfolders = grpFindWhere->chkSubfolders;
    lblFileTypes = grpFindWhere->lblFileTypes;
    cboFileTypes = grpFindWhere->cboFileTypes;

    chkMatchCase = new QCheckBox(QStringLiteral("&Match case"));
    progress = new FolderRunProgress;
    btnFind = new QPushButton(QStringLiteral("&Find"));
    btnFind->setDefault(true);
    // Off until the box holds text; the textChanged connection below keeps it in step.
    btnFind->setEnabled(false);
    btnStop = new QPushButton(QStringLiteral("Sto&p"));
    btnStop->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Close"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addWidget(btnStop);
    buttons->addWidget(btnCancel);
    buttons->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(lblFind);
    left->addWidget(txtFindText);
    left->addWidget(grpFindWhere);
    // A folder run's progress shows beside Match case, in a row the dialog has anyway.
    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(chkMatchCase);
    lastRow->addWidget(progress, 1);
    left->addLayout(lastRow);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    connect(txtFindText, &QPlainTextEdit::textChanged, this,
            [this] { btnFind->setEnabled(!txtFindText->toPlainText().isEmpty()); });
    connect(btnFind, &QPushButton::clicked, this, [this] { RunSearch(); });
    connect(btnStop, &QPushButton::clicked, this, [this] { progress->RequestStop(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFindEx::SetSearching(bool searching)
{
    // Find comes back only when there is text to search.
    btnFind->setEnabled(!searching && !txtFindText->toPlainText().isEmpty());
    btnCancel->setEnabled(!searching);
    btnStop->setEnabled(searching);
    if (!searching)
        progress->Finish();
}

void TfrmFindEx::RunSearch()
{
    if (OnSearchStarting)
        OnSearchStarting();
    // Cleared first, so a search that stops at a missing folder leaves Results empty rather than
    // holding the previous hits.
    FResults.clear();
    const ExtendedSearch::Pattern pattern{txtFindText->toPlainText(), chkMatchCase->isChecked()};
    if (optInFolder->isChecked()) {
        const ExtendedSearch::FolderScope scope = grpFindWhere->Scope();
        // Checked before SetSearching, so on a missing folder the buttons stay as they were; the
        // message names the folder as typed.
        if (!QFileInfo(scope.folder).isDir()) {
            ShowMessage(QStringLiteral("Unable to locate the specified folder:\n\n") + txtFolder->text());
            return;
        }
        SetSearching(true);
        // Start clears a Stop left over from an earlier run. Step's callback reports each file and
        // returns false once Stop is pressed, and the hits found up to then are kept.
        progress->Start();
        FResults = ExtendedSearch::FindInFolder(scope, pattern, progress->Step()).hits;
    } else {
        SetSearching(true);
        // Without a document source nothing is searched; each document's hits are appended in the
        // order the source gives them.
        for (const FindExDocument &document :
             FDocuments ? FDocuments(optAllOpen->isChecked()) : QList<FindExDocument>())
            FResults += ExtendedSearch::FindInText(document.label, document.text, pattern);
    }
    // Also hides the progress widget, which a document search never showed.
    SetSearching(false);
    if (!FResults.isEmpty()) {
        // The dialog closes as accepted only with hits, so the caller reads Results after an
        // Accepted close.
        accept();
        return;
    }
    ShowPrompt({.text = QStringLiteral("Search Complete. No results found."),
                .caption = ApplicationTitle(),
                .icon = PromptIcon::Information,
                .parent = this});
}
