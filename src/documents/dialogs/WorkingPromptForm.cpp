/*
 * Builds the working-folder question: a picture, the prompt and question texts, the current
 * working folder with a browse button, and a row with help, "Don't ask", Yes, No and Cancel.
 * SetPromptKind chooses the texts and help topic for one of two kinds. The constructor starts with
 * FileOutside, and a caller may switch kinds afterwards. Browsing writes the chosen folder
 * straight into Globals().WorkingFolder before any answer is given, so Cancel does not undo it.
 */
#include "documents/dialogs/WorkingPromptForm.h"

#include "platform/FlatButton.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TfrmWorkingPrompt::TfrmWorkingPrompt(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(ProductTitle);

    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/WORKINGFOLDERPICTURE")));
    lblPrompt = new QLabel(this);
    lblPrompt->setWordWrap(true);
    lblWorkingFolder = new QLabel(QStringLiteral("Your Working Folder is:"), this);
    auto *changeHint = new QLabel(QStringLiteral("You can change the Working Folder by clicking the browse button."),
                                  this);
    changeHint->setWordWrap(true);
    lblQuestion = new QLabel(this);
    lblQuestion->setWordWrap(true);
    kxFlatBtn1 = CreateBrowseButton(this);
    kxFlatBtn1->setToolTip(QStringLiteral("Browse for Working Folder"));
    // Shows the working folder as it is when the dialog is built; after that only
    // browseForWorkingFolder changes this text.
    statWorking = new QLabel(Globals().WorkingFolder, this);
    statWorking->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statWorking->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnYes = new QPushButton(QStringLiteral("&Yes"), this);
    btnYes->setDefault(true);
    btnNo = new QPushButton(QStringLiteral("&No"), this);
    // With auto-default off, giving No or Cancel the focus does not make it the Enter button, so
    // Enter keeps answering Yes.
    btnNo->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setAutoDefault(false);
    chkDontAsk = new QCheckBox(QStringLiteral("Don't ask me this again. (Re-enable via Preferences)"), this);

    connect(btnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(kxFlatBtn1, &QAbstractButton::clicked, this, &TfrmWorkingPrompt::browseForWorkingFolder);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(statWorking, 1);
    folderRow->addWidget(kxFlatBtn1);
    auto *text = new QVBoxLayout;
    text->addWidget(lblPrompt);
    text->addWidget(lblWorkingFolder);
    text->addLayout(folderRow);
    text->addWidget(changeHint);
    text->addWidget(lblQuestion);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto *buttons = new QHBoxLayout;
    auto *help = CreateHelpButton(this);
    connect(help, &QAbstractButton::clicked, this, &DialogBase::showHelp);
    buttons->addWidget(help);
    buttons->addWidget(chkDontAsk);
    buttons->addStretch(1);
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Runs before the resize so the height taken from the layout's hint fits the first kind's
    // texts.
    SetPromptKind(FileOutside);
    resize(520, layout->sizeHint().height());
}

void TfrmWorkingPrompt::SetPromptKind(int kind)
{
    m_kind = kind;
    if (kind == FileOutside) {
        lblPrompt->setText(QStringLiteral("This file is outside of your Working Folder, and may not show up when "
                                          "you upload your pages(s)."));
        lblQuestion->setText(QStringLiteral("Would you like to copy this file to your working folder now?"));
    } else if (kind == SavingOutside) {
        lblPrompt->setText(QStringLiteral("You are saving this file outside of your Working Folder. This may cause "
                                          "some of your images to not appear when you upload your pages(s)."));
        lblQuestion->setText(QStringLiteral("Would you like to save this file to your working folder instead?"));
    }
    // Kinds other than FileOutside and SavingOutside leave both texts as they were, and every kind
    // but FileOutside gets the work2.html topic.
    setHelpTopic(kind == FileOutside ? QStringLiteral("work1.html") : QStringLiteral("work2.html"));
}

void TfrmWorkingPrompt::browseForWorkingFolder()
{
    // The caption stays "Select a Working Folder" after browsing, even when the browse is
    // cancelled.
    setWindowTitle(QStringLiteral("Select a Working Folder"));
    const QString folder = BrowseForFolder(this, QStringLiteral("Select a Default Working Folder"),
                                           statWorking->text());
    // An empty answer means the browse was cancelled, so the shown folder and the global stay
    // unchanged.
    if (folder.isEmpty())
        return;
    statWorking->setText(folder);
    Globals().WorkingFolder = folder;
}
