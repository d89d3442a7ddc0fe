/*
 * Builds the alert shown before a switch to the visual editor and runs it as a modal dialog. The
 * constructor sets the prompt and the OK caption by whether saving comes first. okClicked accepts
 * or rejects, running Save As first when saving comes first. ConfirmSwitchToVisual makes the
 * dialog from the settings, runs it, and reads the check box afterwards.
 */
#include "visual/panels/SwitchAlertForm.h"

#include "documents/DocumentSaving.h"
#include "documents/EditorSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmSwitchAlert::TfrmSwitchAlert(bool saveFirst, QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), m_saveFirst(saveFirst)
{
    setObjectName(QStringLiteral("frmSwitchAlert"));
    setWindowTitle(QStringLiteral("Please Note"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    const QString first = QStringLiteral("When switching between Editors your code may be modified to optimize drag "
                                         "and drop features.\n\n");
    const QString last = QStringLiteral("\nThis will protect your work and backup what you have already done.");
    lblPrompt = new QLabel(first
                               + (saveFirst ? QStringLiteral("When you click \"Save & Continue\" you will be asked to "
                                                             "save your current page.")
                                            : QStringLiteral("It is recommended that you save your work before "
                                                             "switching to Design mode."))
                               + last,
                           this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setMinimumWidth(380);

    // The doubled ampersand shows one "&" on the button; a single one would mark the next letter
    // as a shortcut key.
    btnOk = new QPushButton(saveFirst ? QStringLiteral("Save && Continue") : QStringLiteral("Continue"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    chkDontShowAgain = new QCheckBox(QStringLiteral("Do not show me this again"), this);
    chkDontShowAgain->setObjectName(QStringLiteral("chkDontShowAgain"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmSwitchAlert::okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(lblPrompt, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkDontShowAgain);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void TfrmSwitchAlert::okClicked()
{
    // With saving first, the switch goes on only when the page was saved.
    if (m_saveFirst && !DocumentSaveAs(-1))
        reject();
    else
        accept();
}

bool ConfirmSwitchToVisual(bool &dontShowAgain)
{
    // When no settings are loaded, the alert does not save first.
    TfrmSwitchAlert alert(Settings && Settings->SwitchSave);
    const bool goOn = alert.exec() == QDialog::Accepted;
    // This is read after exec returns and before the dialog leaves scope, so the box's state comes
    // back whether the user went on or cancelled.
    dontShowAgain = alert.chkDontShowAgain->isChecked();
    return goOn;
}
