#pragma once
// The Files page's folder tree: the file system's folders from "/" down, each folder's subfolders
// read when it is opened (or lies on the way to a folder asked for), and kept up to date from the
// folders that come and go in the folders read, change by change: files made and removed beside
// them, however many, cost next to nothing, and a folder that comes or goes costs one row; many that
// come or go at once are put in order in one go. A node finds a child by its name and knows its own
// place, so a folder of hundreds of thousands of subfolders costs its reading, not its square.
// Hidden folders are not listed, except those on the way to a folder asked for.
#include <QAbstractItemModel>
#include <QIcon>

#include <memory>
#include <vector>

#include "platform/FolderWatch.h"

class TFolderTree : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TFolderTree(QObject *parent = nullptr);
    ~TFolderTree() override;

    // The node of that folder, reading the folders on the way; invalid when it is no folder.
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

private:
    struct Node;

    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(Node *node) const;
    // More subfolders than this come or go at once: the rows are put in their new order in one go.
    static constexpr qsizetype ChangesRowByRow = 32;

    std::unique_ptr<Node> newChild(Node *node, const QString &name, bool onTheWay) const;
    // Lists the node's subfolders the first time.
    void read(Node *node);
    // Brings the node's rows to the folder's subfolders as they are now, and with Deep those of
    // every folder read below it.
    void readAgain(Node *node, bool deep);
    void insertChild(Node *node, const QString &name, bool onTheWay);
    void removeChild(Node *node, const QString &name);
    // Makes the node's children those of the names, in order, keeping the nodes that stay.
    void replaceChildren(Node *node, const QStringList &names);
    void unwatchBelow(Node *node);
    Node *childNamed(const Node *node, const QString &name) const;
    Node *nodeAt(const QString &folder) const;
    void entriesChanged(const QList<FolderWatch::Change> &changes);
    void watch(Node *node);

    std::unique_ptr<Node> m_top; // an invisible node whose one child is "/"
    FolderWatch m_watch;
    bool m_watching = true;
    QIcon m_folderIcon;
    QIcon m_driveIcon;
};
