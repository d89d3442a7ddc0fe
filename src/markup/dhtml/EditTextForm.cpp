/*
 * Runs a modal plain-text editor. EditTextInDialog loads the given string and copies the edited
 * text back only on acceptance, so a cancel leaves it unchanged.
 */
#include "markup/dhtml/EditTextForm.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmEditText::TfrmEditText(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Edit Text"));
    setF1Help(false);
    memoText = new QPlainTextEdit(this);
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the memo all the room gained when the dialog is resized.
    layout->addWidget(memoText, 1);
    layout->addLayout(createButtonRow(HelpButton::None));
    resize(460, 300);
}

bool EditTextInDialog(QWidget *owner, QString &text)
{
    TfrmEditText dialog(owner);
    dialog.memoText->setPlainText(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.memoText->toPlainText();
    return true;
}
