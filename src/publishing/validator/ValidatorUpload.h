#pragma once
// Sends one saved document to the markup validation service as a multipart form upload (one file
// part named "uploaded_file", carrying the document's bytes under its base name, never its local
// path) and saves the service's reply page to a file.
//
//     upload.start(document, replyFile, address);  // progress(percent) ... then done() or failed(text)
#include "platform/net/NetAccess.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace Validator {

// [Validator] ServiceAddress of brisk.ini: the service's check page; DefaultServiceAddress when empty.
inline const QString DefaultServiceAddress = QStringLiteral("https://validator.w3.org/check");
QString ServiceAddress();

enum class Failure {
    Aborted,
    ConnectionLost,
    Unreachable,
    HttpError,
    ReplyNotSaved,
    DocumentUnreadable,
    NetworkMissing
};
// The status text of a failure; the HTTP status is used for HttpError only.
QString FailureText(Failure failure, int httpStatus = 0);

} // namespace Validator

class ValidatorUpload : public QObject
{
    Q_OBJECT
public:
    explicit ValidatorUpload(QObject *parent = nullptr);
    ~ValidatorUpload() override;

    void start(const QString &documentFile, const QString &replyFile, const QString &serviceAddress);
    bool isRunning() const { return m_reply != nullptr; }
    // Ends the upload; failed(Aborted) follows.
    void abort();

signals:
    void progress(int percent);
    void done();
    void failed(Validator::Failure failure, const QString &text);

private:
    void finished();
    void fail(Validator::Failure failure, int httpStatus = 0);

    // Made by the first upload: the transport is loaded then.
    NetAccess *m_access = nullptr;
    QPointer<NetReply> m_reply;
    QString m_replyFile;
    bool m_abortAsked = false;
};
