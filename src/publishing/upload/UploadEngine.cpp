/*
 * Runs one UploadJob at a time on a std::thread and turns the job's callbacks into queued signals
 * on the engine's thread through the nested Bridge. start() checks the request, sums the file
 * sizes, then creates the job, the bridge and the worker. The worker's last act posts finishRun,
 * which joins it, frees the bridge and the job, and emits finished. The folder question is the one
 * callback that blocks the worker: it waits on the bridge's condition variable until
 * answerCreateFolder or cancel wakes it.
 */
#include "publishing/upload/UploadEngine.h"

#include <QMetaObject>

// Carries the job's reports from the worker thread to the engine's thread, and the user's
// answer to the folder question back.
class UploadEngine::Bridge : public UploadJobEvents
{
public:
    Bridge(UploadEngine *engine, UploadJob *job) : m_engine(engine), m_job(job) {}

    void stepChanged(UploadStep step, const QString &text) override
    {
        // Each step's text also goes to the log, so the log records every step as well as the
        // plain log lines.
        post([step, text](UploadEngine *e) {
            emit e->stepChanged(step, text);
            emit e->logLine(text);
        });
    }
    void fileStarted(int index, const QString &fileText, qint64 bytesToSend) override
    {
        post([=](UploadEngine *e) { emit e->fileStarted(index, fileText, bytesToSend); });
    }
    void bytesSent(qint64 fileBytes, qint64 overallBytes) override
    {
        post([=](UploadEngine *e) { emit e->bytesSent(fileBytes, overallBytes); });
    }
    void logLine(const QString &line) override
    {
        post([line](UploadEngine *e) { emit e->logLine(line); });
    }
    bool confirmCreateFolder(const QString &folder) override
    {
        {
            // Clears the previous answer before posting the question, so that an answer left from
            // an earlier question cannot end this wait.
            std::lock_guard lock(m_mutex);
            m_answer.reset();
        }
        post([folder](UploadEngine *e) { emit e->createFolderQuestion(folder); });
        std::unique_lock lock(m_mutex);
        // The cancel flag is part of the predicate, so wake() after Cancel ends the wait even when
        // no answer ever comes.
        m_answered.wait(lock, [this] { return m_answer.has_value() || m_job->IsCancelled(); });
        // A Yes that arrives together with a cancel still counts as No.
        return m_answer.value_or(false) && !m_job->IsCancelled();
    }

    void answer(bool create)
    {
        {
            std::lock_guard lock(m_mutex);
            m_answer = create;
        }
        m_answered.notify_all();
    }
    void wake()
    {
        // Taking the lock orders the cancel flag before the waiting worker's next check.
        {
            std::lock_guard lock(m_mutex);
        }
        m_answered.notify_all();
    }
    void finished(const UploadResult &result)
    {
        post([result](UploadEngine *e) { e->finishRun(result); });
    }

private:
    template <typename Call>
    void post(Call call)
    {
        // The engine outlives the worker (its destructor joins it), and Qt drops calls still
        // queued for an engine that is gone.
        UploadEngine *engine = m_engine;
        QMetaObject::invokeMethod(
            engine, [engine, call] { call(engine); }, Qt::QueuedConnection);
    }

    UploadEngine *m_engine;
    UploadJob *m_job;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<bool> m_answer;
};

UploadEngine::UploadEngine(QObject *parent) : QObject(parent)
{
}

UploadEngine::~UploadEngine()
{
    // Cancelling first lets a worker that is blocked on the folder question, or busy transferring,
    // end so that the join can return.
    cancel();
    if (m_worker.joinable())
        m_worker.join();
}

bool UploadEngine::start(const UploadRequest &request, QString *error)
{
    if (m_job) {
        if (error)
            *error = QStringLiteral("An upload is already running.");
        return false;
    }
    QList<qint64> sizes;
    const QString fault = UploadJob::Check(request, &sizes);
    if (!fault.isEmpty()) {
        if (error)
            *error = fault;
        return false;
    }
    m_totalBytes = 0;
    for (const qint64 size : sizes)
        m_totalBytes += size;
    // Assigning to a std::thread that is still joinable calls std::terminate, so any earlier
    // worker is joined before the assignment below.
    if (m_worker.joinable())
        m_worker.join();
    m_job = std::make_unique<UploadJob>(request, sizes);
    m_bridge = std::make_unique<Bridge>(this, m_job.get());
    // Raw pointers are enough here: the job and the bridge are released only in finishRun, which
    // runs after the worker has posted its last call.
    m_worker = std::thread([job = m_job.get(), bridge = m_bridge.get()] {
        UploadResult result;
        // Exceptions become a Failed result, so the worker posts finished whatever Run throws.
        try {
            result = job->Run(*bridge);
        } catch (const std::exception &e) {
            result.outcome = UploadOutcome::Failed;
            result.error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            result.outcome = UploadOutcome::Failed;
            result.error = QStringLiteral("Unknown error.");
        }
        bridge->finished(result);
    });
    return true;
}

void UploadEngine::cancel()
{
    if (!m_job)
        return;
    m_job->Cancel();
    // Lets a worker waiting for the folder answer recheck the cancel flag and return No.
    m_bridge->wake();
}

void UploadEngine::cancelAndDeleteWhenDone()
{
    // Without a parent, the owner's destruction no longer deletes the engine while its worker
    // still uses the bridge and the job.
    setParent(nullptr);
    if (!m_job) {
        deleteLater();
        return;
    }
    // finished is emitted from finishRun after the worker has been joined, so the deferred delete
    // happens only once the thread has ended.
    connect(this, &UploadEngine::finished, this, &QObject::deleteLater);
    cancel();
}

void UploadEngine::answerCreateFolder(bool create)
{
    // An answer that comes when no upload runs is dropped.
    if (m_bridge)
        m_bridge->answer(create);
}

void UploadEngine::finishRun(const UploadResult &result)
{
    // The worker posted this as its last act, so it ends at once.
    if (m_worker.joinable())
        m_worker.join();
    m_bridge.reset();
    m_job.reset();
    emit finished(result);
}
