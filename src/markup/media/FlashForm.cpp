/*
 * Implements the Insert Flash dialog as a plain QDialog with its own OK and Cancel buttons instead
 * of DialogBase's button row. OK is enabled only while the file name holds non-blank text.
 * objectTag passes the file name, height, width and loop flag as UTF-8 to
 * HTMLUtils::BuildFlashObjectTag. ExecuteInsertFlash runs the dialog without setup and returns
 * that tag as the open markup, clearing the close markup.
 */
#include "markup/media/FlashForm.h"

#include "common/HtmlUtils.h"
#include "platform/DialogBase.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInsertFlash::TfrmInsertFlash(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Insert Flash Animation Tag"));
    txtFileName = new QLineEdit(this);
    txtHeight = new QLineEdit(this);
    txtWidth = new QLineEdit(this);
    chkLoop = new QCheckBox(QStringLiteral("&Loop"), this);
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setToolTip(QStringLiteral("Browse"));
    btnOk = new QPushButton(Globals().OKButtonCaption, this);
    // Disabled while the name field is empty; the textChanged handler below turns it on.
    btnOk->setEnabled(false);
    // As the default button, OK answers Enter, but only while it is enabled.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Globals().CancelButtonCaption, this);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtFileName, 1);
    fileRow->addWidget(btnBrowse);
    auto *form = new QFormLayout;
    // The row holds the name and its browse button; the mnemonic goes to the name.
    auto *fileLabel = new QLabel(QStringLiteral("Flash &File Name:"), this);
    fileLabel->setBuddy(txtFileName);
    form->addRow(fileLabel, fileRow);
    form->addRow(QStringLiteral("&Height:"), txtHeight);
    form->addRow(QStringLiteral("&Width:"), txtWidth);
    form->addRow(QString(), chkLoop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());

    connect(txtFileName, &QLineEdit::textChanged, this,
            [this](const QString &text) { btnOk->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmInsertFlash::browse);
    // OK and Cancel close the dialog directly; nothing is checked before accepting.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QByteArray TfrmInsertFlash::objectTag() const
{
    // Height and width go in exactly as typed; this dialog does not check that they are numbers.
    return HTMLUtils::BuildFlashObjectTag(txtFileName->text().toUtf8(), txtHeight->text().toUtf8(),
                                          txtWidth->text().toUtf8(), chkLoop->isChecked());
}

void TfrmInsertFlash::browse()
{
    // The chosen path is put into the field as returned, not made relative.
    const QString file = BrowseForFile(this, QString(), Globals().WorkingFolder,
                                       QStringLiteral("Shockwave Flash Files (*.swf)"));
    if (!file.isEmpty())
        txtFileName->setText(file);
}

bool ExecuteInsertFlash(QByteArray &openMarkup, QByteArray &closeMarkup)
{
    // The fields start empty each time, since the setup step does nothing.
    return ExecuteDialog<TfrmInsertFlash>([](TfrmInsertFlash &) {},
                                          [&](TfrmInsertFlash &d) {
                                              openMarkup = d.objectTag();
                                              closeMarkup.clear();
                                          });
}
