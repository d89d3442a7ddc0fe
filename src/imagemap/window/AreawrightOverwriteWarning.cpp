/*
 * Shows the modal warning before Save Map As replaces an existing page, and ties its "do not show
 * again" box to the ShowWarningAboutSave setting. ConfirmMapOverwrite builds the dialog, ticks the
 * box when the warning is already off, runs it, and then writes the box back to the setting.
 */
#include "imagemap/window/AreawrightOverwriteWarning.h"

#include "imagemap/window/AreawrightSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAreawrightOverwriteWarning::TfrmAreawrightOverwriteWarning(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("File Overwrite Notice"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("This option will only save the current image map in an empty HTML file. "
                                           "\r\rThe file you have chosen already exists, "
                                           "please be aware that ALL of its contents will be replaced with a new "
                                           "page.\r\rIf you do not wish to replace the file "
                                           "you have selected, press cancel now.")
                                .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    text->setWordWrap(true);
    text->setMinimumWidth(380);
    layout->addWidget(text);
    chkDontShow = new QCheckBox(QStringLiteral("Do not show this warning again"));
    layout->addWidget(chkDontShow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnContinue = new QPushButton(QStringLiteral("Continue"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    // Cancel is the default button, so pressing Enter leaves the chosen file alone.
    btnCancel->setDefault(true);
    buttons->addWidget(btnContinue);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnContinue, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConfirmMapOverwrite(QWidget *parent)
{
    TfrmAreawrightOverwriteWarning dialog(parent);
    // The box shows the inverse of the setting: a ticked box means the warning is switched off.
    dialog.chkDontShow->setChecked(!AreaSettings().ShowWarningAboutSave);
    const bool proceed = dialog.exec() == QDialog::Accepted;
    AreaSettings().ShowWarningAboutSave = !dialog.chkDontShow->isChecked();
    return proceed;
}
