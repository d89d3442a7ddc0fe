#pragma once
// The Files page's folder tree: the file system's folders from "/" down, each folder's subfolders
// read when it is opened (or lies on the way to a folder asked for), and kept up to date from the
// folders that come and go in the folders read, change by change: files made and removed beside
// them, however many, cost next to nothing, and a folder that comes or goes costs one row; many that
// come or go at once are put in order in one go. A node finds a child by its name and knows its own
// place, so a folder of hundreds of thousands of subfolders costs its reading, not its square.
// Hidden folders are not listed, except those on the way to a folder asked for.
//
// Folders are read away from the window's thread, which only puts the names read (already in
// order) into the tree, a slice of them at each turn of its event loop, and changes the rows in one
// go when all are in: while a folder is read its node shows what it had (or nothing), and a folder
// asked for is in the tree at once, made from its path, its siblings coming in when read. A folder
// read again (Refresh, many changes at once) keeps its rows until the new reading replaces them.
#include <QAbstractItemModel>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

#include "platform/FolderWatch.h"
#include "shell/sidepanel/FolderReadings.h"

class TFolderTree : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TFolderTree(QObject *parent = nullptr);
    ~TFolderTree() override;

    // The node of that folder, there at once; the folders on the way are read, their other
    // subfolders coming in when read. Invalid when it is no folder.
    QModelIndex Index(const QString &folder);
    QString FilePath(const QModelIndex &index) const;
    // Reads every folder read so far again (the Refresh button, and after changes were lost).
    void Refresh();
    // While off, nothing is watched (the page is hidden); turned on, the folders are read again.
    void SetWatching(bool on);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // A reading of the folder's subfolders is in the tree.
    void SubfoldersRead(const QString &folder);

private:
    struct Node;
    struct Arrival;

    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(Node *node) const;
    // More subfolders than this come or go at once: the rows are put in their new order in one go.
    static constexpr qsizetype ChangesRowByRow = 32;
    // How long the names of a reading are taken in at one turn of the event loop.
    static constexpr qint64 SliceMs = 8;

    std::unique_ptr<Node> newChild(Node *node, const QString &name, bool onTheWay) const;
    // A reading of the folder is under way or being taken in.
    bool busy(const Node *node) const;
    // Lists the node's subfolders the first time.
    void read(Node *node);
    // Brings the node's rows to the folder's subfolders as they are now: after the reading under
    // way, if there is one.
    void readAgain(Node *node);
    // The same for every folder read (or being read) from the node down.
    void readAgainBelow(Node *node);
    void launchReading(Node *node);
    // The names read in the folder, in order, for its node (if it is still there).
    void subfoldersRead(const QString &folder, const QStringList &names, bool again);
    // The next slice of the names read for the folders waiting; a slice of the node's names.
    void takeInNextSlice();
    bool takeInSlice(Node *node);
    // The rows of a reading all looked at.
    void takeIn(Node *node, Arrival &arrival);
    void insertChild(Node *node, const QString &name, bool onTheWay);
    void removeChild(Node *node, const QString &name);
    // Makes the node's children those of the reading, keeping the nodes that stay (what was read
    // below them, their watches) and the Kept ones among them.
    void replaceChildren(Node *node, Arrival &arrival, const std::vector<Node *> &kept);
    // Neither watched nor read any more, from the node down: it is going.
    void forgetBelow(Node *node);
    Node *childNamed(const Node *node, const QString &name) const;
    Node *nodeAt(const QString &folder) const;
    void entriesChanged(const QList<FolderWatch::Change> &changes);
    void watch(Node *node);

    std::unique_ptr<Node> m_top; // an invisible node whose one child is "/"
    FolderWatch m_watch;
    bool m_watching = true;
    QIcon m_folderIcon;
    QIcon m_driveIcon;
    // The folders whose readings are being taken in, first come first.
    QStringList m_arriving;
    QTimer m_slices;
    FolderReadings m_readings{this, 2}; // last: its threads end before the rest goes
};
