#pragma once
// The Files page's file list: the entries of one folder (its subfolders always, its files when they
// match the name filters; hidden entries never) with their size, type and date, sortable by each.
//
// A folder is read on a thread of its own and the list takes the result in at once, so a folder of
// any size never holds the window: a new folder shows empty until it is read, a folder read again
// keeps its rows (and their selection) until the new reading replaces them. The folder is watched
// change by change: an entry made, removed or written costs the reading of that one entry and one
// row, however many the folder holds; a batch of more changes than a few is read with the folder
// again, on that thread. The date of an entry is put in words once, when the entry is read.
#include <QAbstractTableModel>
#include <QDateTime>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/FolderWatch.h"
#include "shell/sidepanel/FolderReadings.h"

class QCollator;
class QFileInfo;

class TFileList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };
    // A batch of changes naming more entries than this is read with the whole folder again.
    static constexpr int ChangesTakenInOneByOne = 32;

    explicit TFileList(QObject *parent = nullptr);
    ~TFileList() override;

    // Lists the folder (read again when it is the one listed); empty until it is read.
    void SetFolder(const QString &folder);
    QString Folder() const { return m_folder; }
    // Masks such as "*.html"; "*" lists every file.
    void SetNameFilters(const QStringList &masks);
    // While off, the folder is not watched (the page is hidden); turned on, it is read again.
    void SetWatching(bool on);
    // Reads the folder again; only the entries that changed change their rows.
    void Refresh();
    // A reading of the folder is under way.
    bool Reading() const { return m_readings.UnderWay(QString()); }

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

signals:
    // A reading of the folder is in the list.
    void FolderRead();

public:
    struct Entry {
        QString name;
        bool isFolder = false;
        qint64 size = 0;
        QDateTime modified;
        QString sizeText;
        QString typeText;
        QString dateText;
    };
    // The order of the list: by a column, then by name; folders first either way.
    struct Order {
        int column = NameColumn;
        Qt::SortOrder direction = Qt::AscendingOrder;
    };
    // Makes entries of files, on one thread.
    struct EntryMaker;

private:
    // Launches a reading of the folder; a reset replaces the rows whole when it is in.
    void requestReading(bool reset);
    void launchReading();
    void folderRead(std::vector<Entry> entries);
    // Puts Entries in the place of the rows, moving the rows that stay (and their selection).
    void replaceKeepingSelection(std::vector<Entry> entries);
    bool shows(const QString &name, bool isFolder) const;
    bool lessThan(const Entry &a, const Entry &b) const;
    int rowOf(const QString &name) const;
    void entriesChanged(const QList<FolderWatch::Change> &changes);
    // Takes in one entry as it is now on disk: added, updated or removed.
    void takeIn(const QString &name);
    QIcon iconOf(const Entry &entry) const;

    QString m_folder;
    QStringList m_masks{QStringLiteral("*")};
    QList<QRegularExpression> m_maskPatterns;
    std::vector<Entry> m_entries; // in the order shown
    Order m_order;
    bool m_watching = true;
    FolderWatch m_watch;
    QFileIconProvider m_iconProvider;
    mutable QHash<QString, QIcon> m_icons; // by suffix; "/" for folders
    std::unique_ptr<EntryMaker> m_entryMaker;

    // Whether the reading under way replaces the rows whole.
    bool m_resetPending = false;
    FolderReadings m_readings{this, 1}; // last: its thread ends before the rest goes
};
