#pragma once
// A private temporary folder with small helpers to lay out and read back real files.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempTree
{
public:
    TempTree();
    // Absolute path of a file or folder below the root ("" gives the root, without trailing "/").
    QString path(const QString &relative = {}) const;
    // Writes the bytes, creating the folders on the way; returns the absolute path.
    QString write(const QString &relative, const QByteArray &bytes) const;
    QString makeDir(const QString &relative) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};
