/*
 * Reports changes to entries of watched folders through Linux inotify. Watch and Unwatch keep two
 * maps, folder name to watch descriptor and back, in step. A socket notifier wakes on the first
 * event, disables itself and starts the single-shot batch timer. tellBatch then drains the
 * descriptor through readEvents, re-enables the notifier and emits either one EntriesChanged with
 * the gathered changes or, after a queue overflow, ChangesLost. If inotify cannot be opened, every
 * Watch returns false.
 */
#include "platform/FolderWatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// IN_ONLYDIR makes adding a watch fail for anything but a directory; IN_EXCL_UNLINK stops events
// from entries already unlinked.
constexpr uint32_t EntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ONLYDIR
                                 | IN_EXCL_UNLINK;

FolderWatch::Kind KindOf(uint32_t mask)
{
    if (mask & (IN_CREATE | IN_MOVED_TO))
        return FolderWatch::Kind::Added;
    if (mask & (IN_DELETE | IN_MOVED_FROM))
        return FolderWatch::Kind::Removed;
    // Only IN_CLOSE_WRITE is left among the watched events, so Written means an entry was closed
    // after writing.
    return FolderWatch::Kind::Written;
}

} // namespace

FolderWatch::FolderWatch(QObject *parent) : QObject(parent)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_batchTimer.setSingleShot(true);
    m_batchTimer.setInterval(BatchIntervalMs);
    connect(&m_batchTimer, &QTimer::timeout, this, &FolderWatch::tellBatch);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    // The first change of a batch wakes the watch; the rest wait in the system until the batch is
    // told, so a busy folder costs one wake-up a batch rather than one a change.
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        m_notifier->setEnabled(false);
        m_batchTimer.start();
    });
}

FolderWatch::~FolderWatch()
{
    // Closing the inotify descriptor drops all its watches with it.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderWatch::Watch(const QString &folder)
{
    if (m_fd < 0)
        return false;
    // Watching a name already watched succeeds without a second system call.
    if (m_descriptors.contains(folder))
        return true;
    const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), EntryEvents);
    if (wd < 0)
        return false;
    // Two names of one folder share the watch; the last name given is the one told.
    if (const QString other = m_folders.value(wd); !other.isEmpty())
        m_descriptors.remove(other);
    m_descriptors.insert(folder, wd);
    m_folders.insert(wd, folder);
    return true;
}

void FolderWatch::Unwatch(const QString &folder)
{
    const auto found = m_descriptors.constFind(folder);
    // An unknown name is ignored; the later IN_IGNORED event finds no folder for the descriptor
    // and changes nothing.
    if (found == m_descriptors.constEnd())
        return;
    ::inotify_rm_watch(m_fd, *found);
    m_folders.remove(*found);
    m_descriptors.erase(found);
}

void FolderWatch::UnwatchAll()
{
    for (auto it = m_descriptors.constBegin(); it != m_descriptors.constEnd(); ++it)
        ::inotify_rm_watch(m_fd, it.value());
    m_descriptors.clear();
    m_folders.clear();
    // Dropping pending changes and the lost flag keeps a batch already timed from telling anything
    // about the old watches.
    m_pending.clear();
    m_lost = false;
}

void FolderWatch::readEvents()
{
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        // The descriptor is non-blocking, so the loop ends once the queue is empty instead of
        // waiting.
        if (length <= 0)
            return; // EAGAIN: nothing more now
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Each record is the fixed header followed by len bytes of name, padded by the system,
            // so the next record starts there.
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                m_lost = true;
                continue;
            }
            if (event->mask & IN_IGNORED) { // the folder itself is gone, or unwatched
                // The descriptor is removed from both maps so a later Watch of the same name adds
                // a new watch.
                m_descriptors.remove(m_folders.take(event->wd));
                continue;
            }
            const QString folder = m_folders.value(event->wd);
            // A zero length marks an event about the watched folder itself, not one of its
            // entries; an empty folder name is a descriptor no longer watched.
            if (folder.isEmpty() || event->len == 0)
                continue;
            m_pending.append(
                {folder, QFile::decodeName(event->name), (event->mask & IN_ISDIR) != 0, KindOf(event->mask)});
        }
    }
}

void FolderWatch::tellBatch()
{
    readEvents();
    // The notifier is re-enabled only after draining, so events arriving while this runs wake a
    // new batch rather than being missed.
    if (m_notifier)
        m_notifier->setEnabled(true);
    // After an overflow the gathered changes are incomplete, so they are thrown away and only
    // ChangesLost is emitted.
    if (std::exchange(m_lost, false)) {
        m_pending.clear();
        emit ChangesLost();
        return;
    }
    if (m_pending.isEmpty())
        return;
    const QList<Change> changes = std::exchange(m_pending, {});
    emit EntriesChanged(changes);
}
