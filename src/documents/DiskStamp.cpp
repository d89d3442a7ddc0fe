#include "documents/DiskStamp.h"

#include "common/ByteKeepingText.h"

#include <sys/stat.h>

// Fills a stamp from stat on the encoded file name; an empty encoding or a failing stat leaves
// only the name, with exists false. Seconds and nanoseconds of the modification time are joined
// into one nanosecond count.
DiskStamp TakeDiskStamp(const QString &fileName)
{
    DiskStamp stamp;
    stamp.fileName = fileName;
    struct stat info {
    };
    const QByteArray path = ByteKeepingText::EncodeFileName(fileName);
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = info.st_size;
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return stamp;
}
