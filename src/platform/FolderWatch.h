#pragma once
// Watches folders for the entries that come into them, leave them (created, removed, renamed) and
// are written, each change named, so that a watcher takes in what changed rather than reading a
// folder again. Changes are gathered and told in one batch at most every BatchIntervalMs: a folder
// where other programs make and remove files all the time costs one short wake-up a batch.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

class FolderWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int BatchIntervalMs = 200;

    enum class Kind { Added, Removed, Written };
    struct Change {
        QString folder; // the watched folder, as given to Watch
        QString name;   // the entry's name in it
        bool isFolder = false;
        Kind kind = Kind::Added;
    };

    explicit FolderWatch(QObject *parent = nullptr);
    ~FolderWatch() override;

    // False when the folder cannot be watched (gone, no permission, the system's limit reached).
    bool Watch(const QString &folder);
    void Unwatch(const QString &folder);
    void UnwatchAll();
    bool IsWatching(const QString &folder) const { return m_descriptors.contains(folder); }

signals:
    void EntriesChanged(const QList<FolderWatch::Change> &changes);
    // More changes came than the system could keep: the watched folders must be read again.
    void ChangesLost();

private:
    void readEvents();
    void tellBatch();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_batchTimer;
    QHash<QString, int> m_descriptors;
    QHash<int, QString> m_folders;
    QList<Change> m_pending;
    bool m_lost = false;
};
