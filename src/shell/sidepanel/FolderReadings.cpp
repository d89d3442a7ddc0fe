/*
 * Keeps one entry per key for the reading under way there, numbered from a running count; its
 * shared stop flag tells the reading's thread to give up, and its number decides whether the
 * result is still wanted.
 */
#include "shell/sidepanel/FolderReadings.h"

FolderReadings::FolderReadings(QObject *owner, int threads) : m_owner(owner)
{
    m_threads.setMaxThreadCount(threads);
}

FolderReadings::~FolderReadings()
{
    StopAll();
    // StopAll first: threads still running see their flags set and return without queuing a
    // result.
    m_threads.waitForDone();
}

FolderReadings::Reading FolderReadings::begin(const QString &key)
{
    Stop(key);
    Reading reading;
    reading.number = ++m_last;
    reading.stop = std::make_shared<std::atomic<bool>>(false);
    m_underWay.insert(key, reading);
    return reading;
}

bool FolderReadings::finish(const QString &key, quint64 number, bool *again)
{
    const auto found = m_underWay.constFind(key);
    // A stopped reading was erased, and a replaced one has a smaller number, so either result is
    // dropped.
    if (found == m_underWay.constEnd() || found->number != number)
        return false;
    *again = found->again;
    m_underWay.erase(found);
    return true;
}

bool FolderReadings::AgainAfterUnderWay(const QString &key)
{
    const auto found = m_underWay.find(key);
    if (found == m_underWay.end())
        return false;
    found->again = true;
    return true;
}

void FolderReadings::Stop(const QString &key)
{
    const auto found = m_underWay.find(key);
    if (found == m_underWay.end())
        return;
    *found->stop = true;
    m_underWay.erase(found);
}

void FolderReadings::StopAll()
{
    for (const Reading &reading : std::as_const(m_underWay))
        *reading.stop = true;
    m_underWay.clear();
}
