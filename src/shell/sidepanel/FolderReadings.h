#pragma once
// Readings of folders away from the window's thread, each under a key (the folder it reads), so that
// a folder of any size never holds the window. A reading runs on a thread of the owner's own and
// makes plain data only; its result is handed to the owner on the owner's thread, unless a newer
// reading under the same key was launched meanwhile, the reading was stopped or the owner is gone.
// A reading asked for again while one under its key is under way follows that one once it is in,
// once however often it was asked for: a folder that changes all the time is read one reading
// after the other, never two at once and never dropped.
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class FolderReadings
{
public:
    // Results go to Owner, on its thread; at most Threads readings run at once.
    FolderReadings(QObject *owner, int threads);
    // Stops every reading and waits for its thread: no result is handed over after.
    ~FolderReadings();
    FolderReadings(const FolderReadings &) = delete;
    FolderReadings &operator=(const FolderReadings &) = delete;

    // Runs Read (which gives up, its result unused, once Stop is set) in place of any reading under
    // Key; Take gets its result, and whether Key was asked to be read again meanwhile.
    template <class Result>
    void Launch(const QString &key, std::function<Result(const std::atomic<bool> &stop)> read,
                std::function<void(Result result, bool again)> take);
    // When a reading under Key is under way, notes that Key is to be read again once it is in, and
    // says so; false when none is (the caller launches one).
    bool AgainAfterUnderWay(const QString &key);
    bool UnderWay(const QString &key) const { return m_underWay.contains(key); }
    // The reading under Key, if any, is dropped.
    void Stop(const QString &key);
    void StopAll();

private:
    struct Reading {
        quint64 number = 0;
        std::shared_ptr<std::atomic<bool>> stop;
        bool again = false;
    };
    // Registers a new reading under Key, stopping the one before.
    Reading begin(const QString &key);
    // True when the reading Number is still the one under Key (it is done with then), with its
    // Again flag.
    bool finish(const QString &key, quint64 number, bool *again);

    QObject *m_owner;
    QHash<QString, Reading> m_underWay;
    quint64 m_last = 0;
    QThreadPool m_threads; // last: its threads end before the rest goes
};

template <class Result>
void FolderReadings::Launch(const QString &key, std::function<Result(const std::atomic<bool> &stop)> read,
                            std::function<void(Result result, bool again)> take)
{
    const Reading reading = begin(key);
    m_threads.start([this, key, number = reading.number, stop = reading.stop, read = std::move(read),
                     take = std::move(take)]() mutable {
        Result result = read(*stop);
        if (*stop)
            return;
        // Handed over by the owner's event loop: dropped with the owner when it goes first.
        QMetaObject::invokeMethod(
            m_owner,
            [this, key, number, result = std::move(result), take = std::move(take)]() mutable {
                bool again = false;
                if (finish(key, number, &again))
                    take(std::move(result), again);
            },
            Qt::QueuedConnection);
    });
}
