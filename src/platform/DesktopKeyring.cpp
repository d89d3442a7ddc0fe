#include "platform/DesktopKeyring.h"

#include "platform/BoundedWait.h"

#include <qt6keychain/keychain.h>

#include <utility>

namespace DesktopKeyring {

namespace {

struct Answer {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts the job and waits for its answer; a job still running when the wait gives up finishes
// on its own later and its answer is dropped.
Answer run(QKeychain::Job *job)
{
    job->setInsecureFallback(false);
    BoundedWait wait;
    const BoundedWait::Handle handle = wait.handle();
    QObject::connect(job, &QKeychain::Job::finished, job, [handle](QKeychain::Job *finished) {
        const auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished);
        BoundedWait::Finish(handle, QVariantList{int(finished->error()), read ? read->textData() : QString()});
    });
    job->start();
    if (wait.exec(KeyringTimeoutMs) != BoundedWait::Outcome::Finished)
        return {};
    const QVariantList values = wait.value().toList();
    return {QKeychain::Error(values.value(0).toInt()), values.value(1).toString()};
}

} // namespace

bool StoreSecret(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(ServiceName);
    job->setKey(key);
    job->setTextData(secret);
    return run(job).error == QKeychain::NoError;
}

std::optional<QString> ReadSecret(const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(ServiceName);
    job->setKey(key);
    const Answer answer = run(job);
    if (answer.error != QKeychain::NoError)
        return std::nullopt;
    return answer.text;
}

bool DeleteSecret(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(ServiceName);
    job->setKey(key);
    const QKeychain::Error error = run(job).error;
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

bool IsAvailable()
{
    // Asked again only when the session bus changes.
    static std::optional<std::pair<QByteArray, bool>> known;
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!known || known->first != bus) {
        // A look-up of an entry nobody writes: "not found" means a service answered.
        auto *job = new QKeychain::ReadPasswordJob(ServiceName);
        job->setKey(QStringLiteral("availability probe"));
        const QKeychain::Error error = run(job).error;
        known = {bus, error == QKeychain::NoError || error == QKeychain::EntryNotFound};
    }
    return known->second;
}

} // namespace DesktopKeyring
