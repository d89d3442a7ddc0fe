#pragma once
// The markup validator dialog: shows the upload of one saved document to the validation service
// and closes with OK once the service's reply page is saved.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class ValidatorUpload;

class TfrmW3CValidator : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmW3CValidator(QWidget *parent = nullptr);

    void setFiles(const QString &documentFile, const QString &replyFile, const QString &serviceAddress);

    QLabel *lblStatus = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QProgressBar *RzAnimator1 = nullptr; // the running sign while the request is under way
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void buttonClicked();

    ValidatorUpload *m_upload;
    QString m_documentFile, m_replyFile, m_serviceAddress;
    bool m_started = false;
    bool m_failed = false;
};

// Uploads the document and saves the reply to ReplyFile; true exactly when the reply was saved.
bool ShowW3CValidator(const QString &fileName, const QString &reportFileName,
                      const QString &serviceAddress = QString());
