#pragma once
// A tree of folders as real sites grow them, for the benchmarks that walk folders: branches of
// very different depth (1 to 60 levels), files spread unevenly over the folders (a few hold
// hundreds, most a handful or none), and symbolic links that lead back up the tree (to the parent,
// to the folder itself, to the top), to a file beside them, and out of the tree. A walk that
// followed the links would never end.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

struct UnevenTree {
    // Every file a walk that does not enter linked folders reports, as paths below the top: the
    // files and the links to files inside the tree.
    QStringList files;
    int folders = 0;
    int links = 0;
};

inline UnevenTree BuildUnevenTree(const QString &root, int fileCount)
{
    static const char *const extensions[] = {".html", ".htm", ".php", ".css", ".html", ".gif", ".txt", ".html"};
    UnevenTree tree;
    const QByteArray top = QFile::encodeName(root);
    std::vector<QByteArray> folders; // below the top, with a trailing "/"
    folders.push_back(QByteArray());
    for (int branch = 0; branch < 300; ++branch) {
        QByteArray folder = "b" + QByteArray::number(branch) + '/';
        const int depth = 1 + branch * 37 % 60;
        for (int level = 0; level < depth; ++level) {
            folders.push_back(folder);
            folder += "l" + QByteArray::number(level) + '/';
        }
    }
    for (const QByteArray &folder : folders)
        QDir().mkpath(QFile::decodeName(top + '/' + folder));
    tree.folders = int(folders.size());

    const auto write = [&](const QByteArray &path) {
        const int fd = ::open((top + '/' + path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray body = "<html><head><title>" + path + "</title></head><body>" + QByteArray(300, 'x')
                                + "</body></html>";
        const bool written = ::write(fd, body.constData(), size_t(body.size())) == body.size();
        ::close(fd);
        return written;
    };
    // Most files go to the first folders of the list: the square of an even spread.
    for (int file = 0; file < fileCount; ++file) {
        const std::uint64_t spread = (std::uint64_t(file) * 2654435761u) % folders.size();
        const QByteArray &folder = folders[size_t(spread * spread / folders.size())];
        const QByteArray path = folder + "page" + QByteArray::number(file) + extensions[file % std::size(extensions)];
        if (write(path))
            tree.files.append(QFile::decodeName(path));
    }
    const auto link = [&](const QByteArray &target, const QByteArray &path) {
        if (::symlink(target.constData(), (top + '/' + path).constData()) == 0)
            ++tree.links;
    };
    for (size_t i = 1; i < folders.size(); ++i) {
        const QByteArray &folder = folders[i];
        if (i % 7 == 0)
            link("..", folder + "up");
        if (i % 11 == 0)
            link(top, folder + "top");
        if (i % 13 == 0)
            link(".", folder + "again");
        if (i % 17 == 0 && write(folder + "target" + QByteArray::number(int(i)) + ".html")) {
            tree.files.append(QFile::decodeName(folder + "target" + QByteArray::number(int(i)) + ".html"));
            link("target" + QByteArray::number(int(i)) + ".html",
                 folder + "link" + QByteArray::number(int(i)) + ".html");
            tree.files.append(QFile::decodeName(folder + "link" + QByteArray::number(int(i)) + ".html"));
        }
    }
    link("/tmp", "outside");
    return tree;
}
