#pragma once
// The two reports on a saved page: its weight (the page and its pictures in bytes, with estimated
// download times) and its dependencies (background picture, pictures, links) as a tree and as
// text. Each works on the file as stored.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Cuts a number's text after the second character behind the decimal point when four or more
// follow it (no rounding): "0.9765625" gives "0.97", "1.125" stays.
QString TrimDecimals(const QString &number);
// Bytes / 1024 as text, cut by TrimDecimals, + " KB".
QString KilobyteText(qint64 bytes);
// Seconds to download Bytes at BytesPerSecond, cut by TrimDecimals, + " sec".
QString DownloadTimeText(qint64 bytes, int bytesPerSecond);

// The entries of a dependency list (one per line), each once (compared without regard to case),
// in order of first appearance; empty lines are dropped.
QList<QByteArray> DistinctEntries(const QByteArray &list);
// True for a reference to another site: "scheme://..." or "//...".
bool IsExternalReference(const QByteArray &entry);
// An entry resolved against the page folder Folder (ending with "/"): a one-character entry and an
// external reference stay as they are; anything else is Folder + entry, made clean.
QString ResolveDependency(const QByteArray &entry, const QString &folder);

struct WeightRow {
    QString file;
    QString size; // "1.5 KB", or "Unknown" when the file cannot be found
};

struct DocumentWeight {
    QList<WeightRow> rows;
    qint64 documentBytes = 0;
    qint64 dependencyBytes = 0;
    QString document, dependencies, total; // "<n> KB"
    QString dslCable, modem288, modem566;  // "<n> sec"
};

// False, with Error set, when the page's dependencies cannot be read.
bool CalculateDocumentWeight(const QString &fileName, DocumentWeight &weight, QString *error = nullptr);

struct DependencyTree {
    QString background;   // the child of "Background Image"
    QStringList items;    // the children of "Document Items"
    QStringList links;    // the children of "External Links"
    QString reportText;   // the text that Copy puts on the clipboard
    bool complete = true; // false when the dependencies could not be read (background only)
};

// Caption is the report's heading ("Document Dependencies").
DependencyTree BuildDependencyTree(const QString &fileName, const QString &caption);
