/*
 * A dialog that takes a search text and a scope, runs ExtendedSearch over a folder or over the
 * documents the DocumentSource callback hands back, and keeps the hits in FResults. When there are
 * hits it closes as accepted; otherwise it shows a "no results" prompt and stays open.
 * SetSearching switches Find, Stop and Close between the idle and running states. During a folder
 * search, the progress callback pumps the event queue so that Stop can set FStopRequested, and the
 * callback reads that flag after each file.
 */
#include "workspace/shell/findreplace/FindExForm.h"

#include "platform/PromptService.h"
#include "workspace/shell/findreplace/ExtendedSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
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
    // Called instead of the default key handling on Return or Enter; while it is unset, those keys
    // break the line as usual.
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace

TfrmFindEx::TfrmFindEx(bool hasDocuments, const QString &startFolder, DocumentSource documents, QWidget *parent)
    : QDialog(parent)
    , FDocuments(std::move(documents))
{
    setWindowTitle(QStringLiteral("Extended Find"));

    auto *findText = new FindTextEdit;
    // Checking btnFind means Enter does nothing on an empty text, and nothing during a search,
    // when processEvents could otherwise start a second RunSearch inside the first.
    findText->onEnter = [this] {
        if (btnFind->isEnabled())
            RunSearch();
    };
    txtFindText = findText;
    txtFindText->setObjectName(QStringLiteral("txtFindText"));
    // Three text lines high, plus 12 pixels for the frame and padding.
    txtFindText->setFixedHeight(txtFindText->fontMetrics().lineSpacing() * 3 + 12);
    auto *lblFind = new QLabel(QStringLiteral("Fi&nd:"));
    lblFind->setBuddy(txtFindText);

    auto *grpFindWhere = new QGroupBox(QStringLiteral("Find &in:"));
    optCurrentDoc = new QRadioButton(QStringLiteral("Current Document"));
    optAllOpen = new QRadioButton(QStringLiteral("All Open Documents"));
    optInFolder = new QRadioButton(QStringLiteral("Look In Folder"));
    txtFolder = new QLineEdit(startFolder);
    btnBrowse = new QPushButton(QStringLiteral("..."));
    // Just wide enough for its text plus 24 pixels.
    btnBrowse->setMaximumWidth(btnBrowse->fontMetrics().horizontalAdvance(btnBrowse->text()) + 24);
    chkSubfolders = new QCheckBox(QStringLiteral("&Include subfolders"));
    lblFileTypes = new QLabel(QStringLiteral("&File Types (separate file types with semi-colons):"));
    cboFileTypes = new QComboBox;
    cboFileTypes->setEditable(true);
    cboFileTypes->addItems({QStringLiteral("*.*"), QStringLiteral("*.htm;*.html"),
                            QStringLiteral("*.asp;*.css;*.shtml;*.phtml"), QStringLiteral("*.txt;*.pl;*.cgi;*.snp")});
    // Index 1 preselects "*.htm;*.html".
    cboFileTypes->setCurrentIndex(1);
    lblFileTypes->setBuddy(cboFileTypes);

    auto *whereLayout = new QGridLayout(grpFindWhere);
    whereLayout->addWidget(optCurrentDoc, 0, 0, 1, 2);
    whereLayout->addWidget(optAllOpen, 1, 0, 1, 2);
    whereLayout->addWidget(optInFolder, 2, 0, 1, 2);
    whereLayout->addWidget(txtFolder, 3, 0);
    whereLayout->addWidget(btnBrowse, 3, 1);
    whereLayout->addWidget(chkSubfolders, 4, 0, 1, 2);
    whereLayout->addWidget(lblFileTypes, 5, 0, 1, 2);
    whereLayout->addWidget(cboFileTypes, 6, 0, 1, 2);

    chkMatchCase = new QCheckBox(QStringLiteral("&Match case"));
    lblProgress = new QLabel;
    btnFind = new QPushButton(QStringLiteral("&Find"));
    btnFind->setDefault(true);
    // Stays disabled until the textChanged connection below sees some text.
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
    left->addWidget(chkMatchCase);
    left->addWidget(lblProgress);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    // With no documents, only the folder scope can be chosen.
    if (hasDocuments) {
        optCurrentDoc->setChecked(true);
    } else {
        optInFolder->setChecked(true);
        optCurrentDoc->setEnabled(false);
        optAllOpen->setEnabled(false);
    }
    // Sets the first enabled state by hand, because the toggled connection is only made below.
    UpdateFolderControls();

    connect(txtFindText, &QPlainTextEdit::textChanged, this,
            [this] { btnFind->setEnabled(!txtFindText->toPlainText().isEmpty()); });
    // toggled fires both when optInFolder is checked and when it is unchecked, so switching to
    // either other option is covered too.
    connect(optInFolder, &QRadioButton::toggled, this, [this] { UpdateFolderControls(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        // The dialog is given the typed folder as its start only when that folder exists.
        const QString start = QFileInfo(txtFolder->text()).isDir() ? txtFolder->text() : QString();
        const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Find In Folder"), start);
        if (!chosen.isEmpty())
            txtFolder->setText(QDir::toNativeSeparators(chosen));
    });
    connect(btnFind, &QPushButton::clicked, this, [this] { RunSearch(); });
    // Only sets the flag; the folder search stops when its progress callback next returns.
    connect(btnStop, &QPushButton::clicked, this, [this] { FStopRequested = true; });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFindEx::UpdateFolderControls()
{
    const bool inFolder = optInFolder->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{txtFolder, btnBrowse, chkSubfolders, lblFileTypes, cboFileTypes})
        control->setEnabled(inFolder);
}

void TfrmFindEx::SetSearching(bool searching)
{
    // When idle, Find follows the text as the textChanged handler does, so an empty text keeps it
    // disabled.
    btnFind->setEnabled(!searching && !txtFindText->toPlainText().isEmpty());
    btnCancel->setEnabled(!searching);
    btnStop->setEnabled(searching);
    if (!searching)
        lblProgress->clear();
}

void TfrmFindEx::RunSearch()
{
    // The hook runs before the previous results are cleared.
    if (OnSearchStarting)
        OnSearchStarting();
    FResults.clear();
    FStopRequested = false;
    const ExtendedSearch::Pattern pattern{txtFindText->toPlainText(), chkMatchCase->isChecked()};
    if (optInFolder->isChecked()) {
        const ExtendedSearch::FolderScope scope{txtFolder->text(), chkSubfolders->isChecked(), cboFileTypes->currentText()};
        // Checked before SetSearching, so this early return leaves the buttons in their idle
        // state.
        if (!QFileInfo(scope.folder).isDir()) {
            ShowMessage(QStringLiteral("Unable to locate the specified folder:\n\n") + txtFolder->text());
            return;
        }
        SetSearching(true);
        // The callback returns false once Stop was clicked; processEvents lets that click, and the
        // label update, through while the search runs.
        FResults = ExtendedSearch::FindInFolder(scope, pattern, [this](const QString &path, int filesDone) {
            lblProgress->setText(QStringLiteral("%1 files searched: %2").arg(filesDone).arg(QFileInfo(path).fileName()));
            QCoreApplication::processEvents();
            return !FStopRequested;
        }).hits;
    } else {
        SetSearching(true);
        // FDocuments gets true for all open documents and false for the current one; with no
        // source set, the list is empty and the prompt below reports no results.
        for (const FindExDocument &document : FDocuments ? FDocuments(optAllOpen->isChecked()) : QList<FindExDocument>())
            FResults += ExtendedSearch::FindInText(document.label, document.text, pattern);
    }
    SetSearching(false);
    // The dialog closes as accepted, and the hits stay in FResults.
    if (!FResults.isEmpty()) {
        accept();
        return;
    }
    PromptRequest request;
    request.text = QStringLiteral("Search Complete. No results found.");
    request.caption = ApplicationTitle();
    request.icon = PromptIcon::Information;
    request.parent = this;
    ShowPrompt(request);
}
