#include "markup/cleaner/CleanErrForm.h"

#include "platform/DialogBase.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCleanErr::TfrmCleanErr(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Code Cleaner Errors and Warnings"));
    txtLog = new QPlainTextEdit(this);
    txtLog->setReadOnly(true);
    // Long lines break at the right edge: the memo scrolls up and down only.
    txtLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLog->installEventFilter(this);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtLog, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

bool TfrmCleanErr::eventFilter(QObject *watched, QEvent *event)
{
    // Releasing Esc in the log closes the window, as pressing it anywhere does.
    if (watched == txtLog && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        accept();
    return QDialog::eventFilter(watched, event);
}

void ShowCleanerErrors(const QString &text)
{
    TfrmCleanErr form(ApplicationOwner());
    form.txtLog->setPlainText(text);
    form.exec();
}
