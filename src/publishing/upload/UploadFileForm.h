#pragma once
// The "Upload File To Server" dialog: sends a list of local files into one folder of the server of
// an editor server profile, the last listed file first, and closes with OK after the last one.
// The transfer runs on the UploadEngine's worker; the dialog shows its steps and progress, asks
// whether a missing remote folder should be made, and reports errors; after an error its own line
// says that the upload failed or was not done. Cancel stops the transfer at once; when a file was
// on its way, the dialog stays until the server has said what it holds of that file (whole, a part
// or nothing), says so, and closes. A second Cancel closes it without waiting.
#include "platform/DialogBase.h"
#include "publishing/profiles/ServerProfiles.h"
#include "publishing/upload/UploadJob.h"

#include <QStringList>

#include <optional>

class ByteProgressBar;
class QLabel;
class QPushButton;
class UploadEngine;

class TfrmUploadFile : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmUploadFile(QWidget *parent = nullptr);
    ~TfrmUploadFile() override;

    // Filled by the caller before the dialog is shown.
    QStringList FFileList; // full local paths
    QString FProfileName;  // an editor server profile
    QString FRemoteFolder; // empty: the folder the server starts in
    // When set, the connection values to use in place of the editor profile named FProfileName.
    std::optional<ServerProfile> FServer;

    bool cancelled() const { return m_cancelled; }
    // What Cancel says of the file fileName that was on its way, by what the server holds of it.
    static QString CancelledFileText(const QString &fileName, const CancelledFile &file);
    // The dialog's line while Cancel waits for the server.
    static QString CancellingText();

    QLabel *statServer;
    QLabel *statFile;
    QLabel *lblProgress;
    QLabel *lblTotal;
    ByteProgressBar *pbStatus;
    ByteProgressBar *pbFullStatus;
    QPushButton *btnCancel;

public slots:
    // Cancel, Esc and the close box: stops the transfer without waiting and closes with Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void StartUpload();
    void askCreateFolder();
    void uploadFinished(const UploadResult &result);
    void reportCancelled(const UploadResult &result);

    UploadEngine *m_engine;
    bool m_compressOnUpload = false;
    bool m_started = false;
    bool m_transferStarted = false; // a file has begun to go up
    bool m_cancelled = false;
    bool m_cancelling = false; // Cancel waits for the server's word on the file on its way
};

// Uploads Files into RemoteFolder of the profile's server through the dialog; true exactly when
// every file was sent (the dialog closed with OK).
bool UploadFileList(const QStringList &files, const QString &profileName, const QString &remoteFolder);
// The same with the connection values given (a profile of another store); Server.name is shown.
bool UploadFileList(const QStringList &files, const ServerProfile &server, const QString &remoteFolder);
