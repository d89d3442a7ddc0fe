#pragma once
// The file links of a page: link attributes (href, src, background, action, ...) of real tags whose
// value starts with "file:". Text, comments, scripts and styles are never taken for links.
#include <QByteArray>
#include <QString>

#include <vector>

struct FileLink {
    qsizetype start = 0; // the value's first byte (after its quote)
    qsizetype end = 0;   // one past its last byte
};

std::vector<FileLink> FindFileLinks(const QByteArray &html);

// The link's value made relative to the folder of BaseFileName (MakeRelativeURL); the bytes of the
// path are kept as they are, also when they are not valid UTF-8.
QByteArray RelativeFileLink(const QByteArray &url, const QString &baseFileName);
