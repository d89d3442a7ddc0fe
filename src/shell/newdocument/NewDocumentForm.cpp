/*
 * A two-step dialog. Step one picks whether new pages open in the visual or the code editor and
 * whether to remember that choice. Step two offers three ways to start. Continue swaps the panels,
 * and each start button calls choose, which stores the mode in the startup globals, records the
 * choice and accepts. Every close goes through done, which writes the remember flag to the INI
 * file, and the constructor reads that flag back to skip step one; ExecuteNewDocument runs the
 * dialog and hands back the recorded choice.
 */
#include "shell/newdocument/NewDocumentForm.h"

#include "common/IniUnit.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using Ini_Unit::IniReadInteger;
using Ini_Unit::IniWriteInteger;

namespace {

// Section and key in the INI file; the key holds 1 when the mode should be remembered.
const QString general = QStringLiteral("General");
const QString rememberKey = QStringLiteral("RememberDocMode");

// Builds a 130 by 96 button with a 48-pixel standard icon above its caption, which also serves as
// its tooltip.
QToolButton *startButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(48, 48));
    button->setText(caption);
    button->setToolTip(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(130, 96);
    return button;
}

} // namespace

TfrmNewDocument::TfrmNewDocument(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("New"));
    setF1Help(false);

    pnlStep1 = new QFrame(this);
    auto *step1 = new QVBoxLayout(pnlStep1);
    auto *heading = new QLabel(QStringLiteral("Select the Initial Document Mode"), pnlStep1);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    optModeDesign = new QRadioButton(QStringLiteral("&Visual Editor (WYSIWYG Drag and Drop)"), pnlStep1);
    // The doubled && shows as a single ampersand, while the & before C marks the shortcut letter.
    optModeCoder = new QRadioButton(QStringLiteral("&Code Editor (See && Work with the HTML)"), pnlStep1);
    chkRemember = new QCheckBox(QStringLiteral("&Remember my preference"), pnlStep1);
    step1->addWidget(heading);
    step1->addWidget(optModeDesign);
    step1->addWidget(optModeCoder);
    step1->addStretch();
    step1->addWidget(chkRemember);

    pnlStep2 = new QFrame(this);
    auto *step2 = new QHBoxLayout(pnlStep2);
    btnQuickStart = startButton(pnlStep2, QStyle::SP_FileDialogContentsView, QStringLiteral("Quick Start Wizard"));
    btnBlank = startButton(pnlStep2, QStyle::SP_FileIcon, QStringLiteral("Blank HTML File"));
    btnNewTemplate = startButton(pnlStep2, QStyle::SP_FileDialogDetailedView, QStringLiteral("New from Template"));
    step2->addWidget(btnQuickStart);
    step2->addWidget(btnBlank);
    step2->addWidget(btnNewTemplate);
    // Step two starts hidden until showStepTwo swaps the panels.
    pnlStep2->hide();

    btnBack = new QPushButton(QStringLiteral("&Back"), this);
    btnBack->hide();
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnNext = new QPushButton(QStringLiteral("Continue->"), this);
    // Enter presses Continue while step one is showing.
    btnNext->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnNext);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlStep1);
    layout->addWidget(pnlStep2);
    layout->addLayout(buttons);

    connect(btnNext, &QPushButton::clicked, this, &TfrmNewDocument::showStepTwo);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnQuickStart, &QToolButton::clicked, this, [this] { choose(NewDocumentChoice::QuickStart); });
    connect(btnBlank, &QToolButton::clicked, this, [this] { choose(NewDocumentChoice::BlankPage); });
    connect(btnNewTemplate, &QToolButton::clicked, this, [this] { choose(NewDocumentChoice::FromTemplate); });

    optModeDesign->setChecked(Globals().StartInDesignMode);
    optModeCoder->setChecked(!Globals().StartInDesignMode);
    // A missing key reads as 0, so step one is shown.
    if (IniReadInteger(Globals().IniPath, general, rememberKey, 0) == 1) {
        chkRemember->setChecked(true);
        showStepTwo();
    }
    // The size is fixed from whichever panel is visible at this point, with a floor of 460 by 230,
    // so a remembered mode gives a dialog sized for step two.
    setFixedSize(sizeHint().expandedTo(QSize(460, 230)));
}

void TfrmNewDocument::showStepTwo()
{
    pnlStep1->hide();
    pnlStep2->show();
    // With Continue and Cancel gone, the dialog closes through a start button or by closing the
    // window.
    btnNext->hide();
    btnCancel->hide();
}

void TfrmNewDocument::choose(NewDocumentChoice choice)
{
    // The mode is stored only on a start, so cancelling leaves StartInDesignMode as it was.
    Globals().StartInDesignMode = optModeDesign->isChecked();
    m_choice = choice;
    accept();
}

void TfrmNewDocument::done(int result)
{
    // Runs on accept and on reject alike, so the check box state is saved even when the dialog is
    // cancelled. While step one is skipped the box stays checked, and 1 is written again.
    IniWriteInteger(Globals().IniPath, general, rememberKey, chkRemember->isChecked() ? 1 : 0);
    DialogBase::done(result);
}

NewDocumentChoice ExecuteNewDocument()
{
    // m_choice also starts as Cancel, so any close without a start button yields Cancel.
    NewDocumentChoice choice = NewDocumentChoice::Cancel;
    ExecuteDialog<TfrmNewDocument>([](TfrmNewDocument &) {}, [&](TfrmNewDocument &d) { choice = d.choice(); });
    return choice;
}
