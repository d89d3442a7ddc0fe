/*
 * Shows the snippets note with one OK button and a "Do not show me this again" box, and reports
 * whether the box was ticked.
 */
#include "documents/dialogs/SnippetsAlertForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSnippetsAlert::TfrmSnippetsAlert(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Snippets Note"));
    setF1Help(false);
    auto *note = new QLabel(QStringLiteral("Snippets are your own saved code.  Here you can add your own JavaScripts "
                                           "or  HTML to speed along common tasks or save bits of code to use later in "
                                           "your web pages."),
                            this);
    note->setWordWrap(true);
    chkDontShowAgain = new QCheckBox(QStringLiteral("Do not show me this again"), this);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(chkDontShowAgain);
    row->addStretch(1);
    row->addWidget(btnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(row);
    // The width is fixed at 360 and the height comes from the layout's hint, which gives the
    // wrapped note its room.
    resize(360, layout->sizeHint().height());
}

bool ShowSnippetsNote()
{
    TfrmSnippetsAlert dialog(ApplicationOwner());
    dialog.exec();
    // The exec result is ignored: the box's state counts however the note was closed, by OK or by
    // the window's close button.
    return dialog.chkDontShowAgain->isChecked();
}
