#pragma once
// A real full file system for tests of writers: a tmpfs of 64 KiB mounted on a new folder of a
// temporary tree (only root may mount; mounted() says whether it worked), filled up on request,
// unmounted at the end.
#include "support/TempTree.h"

#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

class FullDisk
{
public:
    explicit FullDisk(const TempTree &tree, const QString &name = QStringLiteral("disk")) : m_path(tree.makeDir(name))
    {
        m_mounted = ::geteuid() == 0
                    && ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // The mount point, with a trailing "/".
    QString folder() const { return m_path + QLatin1Char('/'); }

    // Takes every free byte left, so that any new block asked for fails.
    bool fill() const
    {
        QFile filler(folder() + QStringLiteral("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) {
        }
        return true;
    }

private:
    QString m_path;
    bool m_mounted = false;
};
