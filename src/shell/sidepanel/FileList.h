#pragma once
// The Files page's file list: the entries of one folder (its subfolders always, its files when they
// match the name filters; hidden entries never) with their size, type and date, sortable by each.
// The folder is watched change by change: an entry made, removed or written costs the reading of
// that one entry and one row, however many the folder holds; the date of an entry is put in words
// once, when the entry is read.
#include <QAbstractTableModel>
#include <QDateTime>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include <vector>

#include "platform/FolderWatch.h"

class QFileInfo;

class TFileList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };

    explicit TFileList(QObject *parent = nullptr);

    // Lists the folder (read again when it is the one listed).
    void SetFolder(const QString &folder);
    QString Folder() const { return m_folder; }
    // Masks such as "*.html"; "*" lists every file.
    void SetNameFilters(const QStringList &masks);
    // While off, the folder is not watched (the page is hidden); turned on, it is read again.
    void SetWatching(bool on);
    // Reads the folder again; only the entries that changed change their rows.
    void Refresh();

    QString FilePath(const QModelIndex &index) const;
    QModelIndex IndexOf(const QString &path) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    struct Entry {
        QString name;
        bool isFolder = false;
        qint64 size = 0;
        QDateTime modified;
        QString sizeText;
        QString typeText;
        QString dateText;
    };

    std::vector<Entry> listedEntries() const;
    void readFolder();
    bool shows(const QString &name, bool isFolder) const;
    Entry entryOf(const QFileInfo &info) const;
    bool lessThan(const Entry &a, const Entry &b) const;
    int rowOf(const QString &name) const;
    void entriesChanged(const QList<FolderWatch::Change> &changes);
    // Takes in one entry as it is now on disk: added, updated or removed.
    void takeIn(const QString &name);
    QIcon iconOf(const Entry &entry) const;

    QString m_folder;
    QStringList m_masks{QStringLiteral("*")};
    std::vector<Entry> m_entries; // in the order shown
    int m_sortColumn = NameColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_watching = true;
    FolderWatch m_watch;
    QFileIconProvider m_iconProvider;
    mutable QHash<QString, QIcon> m_icons;   // by suffix; "/" for folders
    mutable QHash<QString, QString> m_types; // the same
};
