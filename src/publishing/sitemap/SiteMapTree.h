#pragma once
// The tree of site-map items that the crawl builds, the user edits and the page writer writes.
// It is an item model, so the generator's tree view shows it directly and follows every change:
// the display text is the item's Text (editable), ImageIndexRole its picture.
#include "publishing/sitemap/SiteMapGlobals.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// One item of the tree.
struct TDataRec {
    QString Path;   // local file, local folder (with a trailing "/") or page address
    QString Text;   // caption, the link text
    QString Folder; // the folder the item stands for or lies in
    bool IsFolder = false;
    QString URL;     // the address written into the map
    QString LastMod; // W3C date-time text; for a local file read on first use (SiteMapItems::LastModOf)
    ChangeFreqType ChangeFreq = cfNothing;
    double Priority = 0.0;
    bool Marked = false;
};

// The picture of a node; it decides how the page writer treats the node.
enum TSiteMapImage { smiFolder = 0, smiPage = 1, smiPicture = 2 };

class TSiteMapNode
{
public:
    TDataRec Data;
    int ImageIndex = smiPage;

    TSiteMapNode *Parent() const { return m_parent; }
    int ChildCount() const { return int(m_children.size()); }
    TSiteMapNode *Child(int row) const { return m_children[size_t(row)].get(); }
    TSiteMapNode *LastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
    int Row() const;   // position among its siblings
    int Level() const; // 0 for top-level nodes
    bool IsAncestorOf(const TSiteMapNode *node) const;

private:
    friend class TSiteMapTree;
    TSiteMapNode *m_parent = nullptr;
    std::vector<std::unique_ptr<TSiteMapNode>> m_children;
};

class TSiteMapTree : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role { ImageIndexRole = Qt::UserRole + 1 };

    explicit TSiteMapTree(QObject *parent = nullptr);
    ~TSiteMapTree() override;

    // Adds a node as the last child of parent, or at the top level for nullptr.
    TSiteMapNode *AddNode(TSiteMapNode *parent, const TDataRec &data, int imageIndex);
    // Adds new nodes (without children), in order, as the last children of parent, or at the top
    // level for nullptr: one insertion for the views however many nodes there are.
    void AddNodes(TSiteMapNode *parent, std::vector<std::unique_ptr<TSiteMapNode>> nodes);
    // Deletes the node with all its children.
    void RemoveNode(TSiteMapNode *node);
    // Deletes every node whose record is Marked, from the last to the first, children going with
    // their parents.
    void RemoveMarkedNodes();
    void Clear();

    bool IsEmpty() const { return m_roots.empty(); }
    int Count() const { return m_count; } // every node, children included
    int TopLevelCount() const { return int(m_roots.size()); }
    TSiteMapNode *TopLevelNode(int row) const { return m_roots[size_t(row)].get(); }
    TSiteMapNode *FirstNode() const { return m_roots.empty() ? nullptr : m_roots.front().get(); }
    // Parents before children, children in order.
    std::vector<TSiteMapNode *> NodesInTreeOrder() const;
    // The first node in tree order whose Folder equals folder exactly, or nullptr.
    TSiteMapNode *FindFolderNode(const QString &folder) const;

    // Changes seen by views.
    void SetNodeText(TSiteMapNode *node, const QString &text);
    void SetNodeImage(TSiteMapNode *node, int imageIndex);

    TSiteMapNode *NodeFromIndex(const QModelIndex &index) const;
    QModelIndex IndexOfNode(const TSiteMapNode *node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::vector<std::unique_ptr<TSiteMapNode>> &siblingsOf(TSiteMapNode *parent);
    void forget(TSiteMapNode *node);
    int rowOf(const TSiteMapNode *node) const;
    bool comesBefore(const TSiteMapNode *a, const TSiteMapNode *b) const;

    std::vector<std::unique_ptr<TSiteMapNode>> m_roots;
    int m_count = 0;
    // For each Folder text, the nodes that may be the first with it: a node whose ancestor has the same
    // Folder never is, so it is not listed.
    QHash<QString, std::vector<TSiteMapNode *>> m_folderCandidates;
};
