#pragma once
// Runs an upload (UploadJob) on a worker thread and reports it through signals on the thread
// that owns the engine, for the upload dialog:
//   start() -> stepChanged ... fileStarted, bytesSent ... -> finished(result)
// A missing remote folder raises createFolderQuestion; the dialog asks the user and answers
// with answerCreateFolder(). cancel() returns at once; the worker then stops within moments
// and finished() reports Cancelled. Destroying the engine cancels a running upload and waits
// for the worker to end.
#include "publishing/upload/UploadJob.h"

#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class UploadEngine : public QObject
{
    Q_OBJECT

public:
    explicit UploadEngine(QObject *parent = nullptr);
    ~UploadEngine() override;

    // Checks the request (UploadJob::Check) and starts the worker. On a fault nothing starts,
    // the result is false and *error names the fault. False too while an upload runs.
    bool start(const UploadRequest &request, QString *error = nullptr);
    bool isRunning() const { return m_job != nullptr; }
    // The sum of the sizes of the listed files, known after start().
    qint64 totalBytes() const { return m_totalBytes; }

    // Never waits. Answers a pending folder question with No.
    void cancel();
    // The answer to createFolderQuestion.
    void answerCreateFolder(bool create);
    // For an owner that goes away while an upload may still run: leaves its parent, cancels, and
    // deletes itself once the worker has ended, so the owner never waits for the network.
    void cancelAndDeleteWhenDone();

signals:
    void stepChanged(UploadStep step, const QString &text);
    void fileStarted(int index, const QString &fileText, qint64 bytesToSend);
    void bytesSent(qint64 fileBytes, qint64 overallBytes);
    void logLine(const QString &line);
    // The remote folder could not be entered: should it be created (with every missing level)?
    void createFolderQuestion(const QString &folder);
    // The last signal of an upload.
    void finished(const UploadResult &result);

private:
    class Bridge;
    void finishRun(const UploadResult &result);

    std::unique_ptr<UploadJob> m_job;
    std::unique_ptr<Bridge> m_bridge;
    std::thread m_worker;
    qint64 m_totalBytes = 0;
};
