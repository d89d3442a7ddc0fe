#pragma once
// Another program renaming one file of a folder over and over, each time to a new name
// ("renamed1.html", "renamed2.html", ...), as fast as it can; the name it ends with.
#include <QFile>
#include <QString>

inline QString RenameOverAndOver(const QString &folder, const QString &first, int times)
{
    QString name = folder + QLatin1Char('/') + first;
    for (int n = 1; n <= times; ++n) {
        const QString next = folder + QStringLiteral("/renamed%1.html").arg(n);
        QFile::rename(name, next);
        name = next;
    }
    return name;
}
