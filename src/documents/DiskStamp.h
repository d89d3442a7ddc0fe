#pragma once
// What a document's file was on disk when the program last read or wrote it: enough to tell that
// another program has changed, replaced or removed it since.
#include <QString>
#include <QtGlobal>

struct DiskStamp {
    QString fileName; // the name the stamp was taken for; empty: nothing known
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time in nanoseconds
    quint64 device = 0;    // with the inode: which file the name stood for
    quint64 inode = 0;

    bool known() const { return !fileName.isEmpty(); }
    // The same file with the same size and time.
    bool sameFileAs(const DiskStamp &other) const
    {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs && device == other.device
               && inode == other.inode;
    }
};

// The stamp of a file now (exists false when it is not there).
DiskStamp TakeDiskStamp(const QString &fileName);
