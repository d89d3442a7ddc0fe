/*
 * Builds the validator dialog and ties it to one ValidatorUpload. setFiles must come before the
 * dialog is shown, because the first show starts the upload with those files. The upload's signals
 * then drive the status label, both bars and the button. Done accepts the dialog; a failure keeps
 * it open with the reason and turns Cancel into Close.
 */
#include "publishing/validator/W3CValidatorForm.h"

#include "platform/DialogBase.h"
#include "publishing/validator/ValidatorUpload.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmW3CValidator::TfrmW3CValidator(QWidget *parent) : QDialog(parent), m_upload(new ValidatorUpload(this))
{
    setWindowTitle(QStringLiteral("WC3 HTML Validator"));
    auto *layout = new QVBoxLayout(this);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(QStringLiteral("Status:")));
    lblStatus = new QLabel;
    statusRow->addWidget(lblStatus, 1);
    RzAnimator1 = new QProgressBar;
    // A range of 0 to 1 shows a still, empty bar, while 0 to 0, set when the upload starts, turns
    // it into a busy indicator.
    RzAnimator1->setRange(0, 1);
    RzAnimator1->setTextVisible(false);
    RzAnimator1->setFixedWidth(60);
    statusRow->addWidget(RzAnimator1);
    layout->addLayout(statusRow);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 100);
    layout->addWidget(ProgressBar1);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnCancel);
    layout->addLayout(buttonRow);
    setMinimumWidth(420);

    connect(btnCancel, &QPushButton::clicked, this, &TfrmW3CValidator::buttonClicked);
    connect(m_upload, &ValidatorUpload::progress, ProgressBar1, &QProgressBar::setValue);
    connect(m_upload, &ValidatorUpload::done, this, [this] {
        RzAnimator1->setRange(0, 1);
        lblStatus->setText(QStringLiteral("Done"));
        accept();
    });
    connect(m_upload, &ValidatorUpload::failed, this, [this](Validator::Failure, const QString &text) {
        // From here on the button and Esc close the dialog instead of aborting.
        m_failed = true;
        // A stopped running sign is an empty box: it goes, and the reason has the row.
        RzAnimator1->setRange(0, 1);
        RzAnimator1->hide();
        lblStatus->setText(text);
        btnCancel->setText(QStringLiteral("Close"));
    });
}

void TfrmW3CValidator::setFiles(const QString &documentFile, const QString &replyFile, const QString &serviceAddress)
{
    m_documentFile = documentFile;
    m_replyFile = replyFile;
    m_serviceAddress = serviceAddress;
    // Only the service's host is shown: validator.w3.org for the default address.
    lblStatus->setText(QStringLiteral("Connecting to ") + QUrl(serviceAddress).host() + QStringLiteral("..."));
}

void TfrmW3CValidator::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The upload starts on the first show only, even if the dialog is shown again.
    if (m_started)
        return;
    m_started = true;
    RzAnimator1->setRange(0, 0);
    ProgressBar1->setValue(0);
    m_upload->start(m_documentFile, m_replyFile, m_serviceAddress);
}

void TfrmW3CValidator::buttonClicked()
{
    // Before a failure the button only asks for an abort; the dialog stays open until failed()
    // turns the button into Close.
    if (m_failed)
        QDialog::reject();
    else
        m_upload->abort();
}

// Esc and the window's close box act as the button does: a running upload is aborted first.
void TfrmW3CValidator::reject()
{
    // Once the upload has ended, whether failed or not yet started, Esc and the close box close
    // the dialog as usual.
    if (m_upload->isRunning())
        m_upload->abort();
    else
        QDialog::reject();
}

bool ShowW3CValidator(const QString &fileName, const QString &reportFileName, const QString &serviceAddress)
{
    TfrmW3CValidator dialog(ApplicationOwner());
    // An empty address falls back to the configured one, which in turn falls back to the built-in
    // service address.
    dialog.setFiles(fileName, reportFileName, serviceAddress.isEmpty() ? Validator::ServiceAddress() : serviceAddress);
    // Only a saved reply accepts the dialog; closing after a failure or an abort rejects it, so
    // the result is false.
    return dialog.exec() == QDialog::Accepted;
}
