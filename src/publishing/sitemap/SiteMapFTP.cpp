/*
 * Builds the "FTP Upload" dialog around a server-choice widget and runs it. fill loads the
 * profile's server and folder. Each change of selection checks again whether Upload may be
 * pressed. SelectUploadServer writes the choice back into the profile only when the dialog is
 * accepted.
 */
#include "publishing/sitemap/SiteMapFTP.h"

#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapServerChoice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSiteMapFTP::TfrmSiteMapFTP(TBriskFTP &ftp, QWidget *parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmSiteMapFTP"));
    setWindowTitle(QStringLiteral("FTP Upload"));
    serverChoice = new TSiteMapServerChoice(ftp, QStringLiteral("Edit/Add Server..."), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(serverChoice);
    layout->addSpacing(8);
    layout->addLayout(createButtonRow(HelpButton::None));
    // The row's OK button becomes Upload, so accepting the dialog means uploading.
    btnUpload = okButton();
    btnUpload->setText(QStringLiteral("Upload"));
    // A pair of its own, as on the upload dialog: "Upload" and "Cancel", not the editor's
    // shared captions.
    cancelButton()->setText(QStringLiteral("Cancel"));
    // The width is 480 and the height is whatever the layout asks for.
    resize(480, sizeHint().height());
    connect(serverChoice, &TSiteMapServerChoice::selectionChanged, this, &TfrmSiteMapFTP::updateUploadEnabled);
}

void TfrmSiteMapFTP::fill(const TMapProfile &profile)
{
    serverChoice->fill(profile.ServerName(), profile.ServerDir());
    // This is called here as well, so the button matches the loaded server whether or not filling
    // emitted selectionChanged.
    updateUploadEnabled();
}

void TfrmSiteMapFTP::updateUploadEnabled()
{
    btnUpload->setEnabled(!serverChoice->serverName().isEmpty());
}

bool SelectUploadServer(TMapProfile &profile, TBriskFTP &ftp)
{
    TfrmSiteMapFTP dialog(ftp, ApplicationOwner());
    dialog.fill(profile);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    profile.SetServerName(dialog.serverChoice->serverName());
    // The folder is taken as typed in the choice's edit box.
    profile.SetServerDir(dialog.serverChoice->editRemoteUploadDir->text());
    return true;
}
