/*
 * Builds a question box with two answers and Cancel: a wrapping prompt, a hidden "Don't ask this
 * again." box, and three buttons. The first two end the dialog with mrYes and mrNo, and Cancel
 * rejects it. The caller fills in the texts after construction.
 */
#include "documents/dialogs/PromptChoiceForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPromptChoice::TfrmPromptChoice(QWidget *parent) : DialogBase(parent)
{
    setF1Help(false);
    lblPrompt = new QLabel(this);
    lblPrompt->setWordWrap(true);
    chkDontShow = new QCheckBox(QStringLiteral("Don't ask this again."), this);
    // Stays hidden unless a caller that offers to stop asking shows it.
    chkDontShow->hide();
    btnOne = new QPushButton(this);
    btnTwo = new QPushButton(this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(btnOne, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnTwo, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOne);
    buttons->addWidget(btnTwo);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt, 1);
    layout->addWidget(chkDontShow);
    layout->addLayout(buttons);
    resize(380, 140);
}
