/*
 * Shows the proxy settings in a small form, filled from the proxy key when the dialog is built and
 * written back when Ok is pressed. The constructor loads a ProxySettings with LoadProxySettings
 * and copies it into the boxes, and accept reads the boxes into a fresh ProxySettings and saves
 * it. A failed load or save only shows its message; the dialog still opens, or still closes.
 */
#include "publishing/mysites/ProxyForm.h"

#include "platform/PromptService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TwindowProxy::TwindowProxy(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Proxy Server"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    txtHost = new QLineEdit;
    txtLogin = new QLineEdit;
    txtPassword = new QLineEdit;
    txtPassword->setEchoMode(QLineEdit::Password);
    spinPort = new QSpinBox;
    // A stored port above 30000 is clamped to 30000 by the spin box.
    spinPort->setRange(0, 30000);
    cboType = new QComboBox;
    cboType->addItems(MySites::ProxyTypes());
    form->addRow(QStringLiteral("Proxy Hostname:"), txtHost);
    form->addRow(QStringLiteral("Proxy Login:"), txtLogin);
    form->addRow(QStringLiteral("Proxy Password:"), txtPassword);
    form->addRow(QStringLiteral("Port:"), spinPort);
    form->addRow(QStringLiteral("Type:"), cboType);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TwindowProxy::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TwindowProxy::reject);
    layout->addWidget(buttons);

    MySites::ProxySettings settings;
    QString error;
    if (!MySites::LoadProxySettings(settings, &error))
        ShowMessage(error);
    txtHost->setText(settings.HostName);
    txtLogin->setText(settings.Login);
    txtPassword->setText(settings.Password);
    // Port text such as "8080" gives 8080; empty or non-numeric text gives 0.
    spinPort->setValue(settings.Port.toInt());
    // indexOf gives -1 for an empty or unknown Type, which leaves the combo with no current item.
    cboType->setCurrentIndex(int(MySites::ProxyTypes().indexOf(settings.Type)));
    txtHost->setFocus();
}

void TwindowProxy::accept()
{
    MySites::ProxySettings settings;
    settings.HostName = txtHost->text();
    settings.Login = txtLogin->text();
    settings.Password = txtPassword->text();
    // Index -1 is saved as an empty Type, so "no type" survives a load and save.
    settings.Type = cboType->currentIndex() < 0 ? QString() : cboType->currentText();
    settings.Port = spinPort->text();
    QString error;
    if (!MySites::SaveProxySettings(settings, &error))
        ShowMessage(error);
    // Closes even when the save failed.
    QDialog::accept();
}

bool ShowProxySettings(QWidget *parent)
{
    TwindowProxy dialog(parent);
    // True whenever Ok closed the dialog, whatever the save's outcome.
    return dialog.exec() == QDialog::Accepted;
}
