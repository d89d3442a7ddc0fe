/*
 * Keeps the site-map items as an owning tree of nodes and shows it to Qt views as a one-column
 * item model, where each index's internal pointer is its node. Every change goes through the add,
 * remove, clear or Set methods. These wrap the change in the model's begin/end calls or emit
 * dataChanged, so views stay in step. Two pieces of state are updated on every add and remove:
 * m_count, and m_folderCandidates, an index by Folder text that lets FindFolderNode avoid walking
 * the whole tree.
 */
#include "publishing/sitemap/SiteMapTree.h"

#include <algorithm>

int TSiteMapNode::Row() const
{
    if (!m_parent)
        return -1; // top-level rows are found by the tree
    const auto &siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return int(i);
    return -1;
}

int TSiteMapNode::Level() const
{
    int level = 0;
    for (const TSiteMapNode *node = m_parent; node; node = node->m_parent)
        ++level;
    return level;
}

bool TSiteMapNode::IsAncestorOf(const TSiteMapNode *node) const
{
    for (const TSiteMapNode *up = node ? node->m_parent : nullptr; up; up = up->m_parent)
        if (up == this)
            return true;
    return false;
}

TSiteMapTree::TSiteMapTree(QObject *parent) : QAbstractItemModel(parent)
{
}

TSiteMapTree::~TSiteMapTree() = default;

std::vector<std::unique_ptr<TSiteMapNode>> &TSiteMapTree::siblingsOf(TSiteMapNode *parent)
{
    return parent ? parent->m_children : m_roots;
}

// Goes through AddNodes with a one-element vector, so a single node gets the same signals and
// folder indexing as a batch; the returned pointer stays valid because only the unique_ptr moves,
// not the node.
TSiteMapNode *TSiteMapTree::AddNode(TSiteMapNode *parent, const TDataRec &data, int imageIndex)
{
    std::vector<std::unique_ptr<TSiteMapNode>> nodes;
    nodes.push_back(std::make_unique<TSiteMapNode>());
    TSiteMapNode *added = nodes.back().get();
    added->Data = data;
    added->ImageIndex = imageIndex;
    AddNodes(parent, std::move(nodes));
    return added;
}

void TSiteMapTree::AddNodes(TSiteMapNode *parent, std::vector<std::unique_ptr<TSiteMapNode>> nodes)
{
    if (nodes.empty())
        return;
    auto &siblings = siblingsOf(parent);
    const int first = int(siblings.size());
    // The new rows run from the current end: with 3 children and 2 nodes added, rows 3 to 4 are
    // announced before any node is attached.
    beginInsertRows(IndexOfNode(parent), first, first + int(nodes.size()) - 1);
    // Nodes added together mostly share their Folder text, so whether an ancestor has it is asked once.
    const QString *askedFolder = nullptr;
    bool shadowed = false;
    for (auto &node : nodes) {
        node->m_parent = parent;
        const QString &folder = node->Data.Folder;
        // Pointer and length are equal when both strings share one buffer, which proves equal
        // text; equal text in separate buffers only costs another ancestor walk. askedFolder
        // points into an earlier node, which stays put after its move into siblings.
        if (!askedFolder || folder.constData() != askedFolder->constData() || folder.size() != askedFolder->size()) {
            shadowed = false;
            // A node with an ancestor of the same Folder is left out of the index, because that
            // ancestor comes earlier in tree order and would always win in FindFolderNode.
            for (const TSiteMapNode *up = parent; up && !shadowed; up = up->m_parent)
                shadowed = up->Data.Folder == folder;
            askedFolder = &folder;
        }
        if (!shadowed)
            m_folderCandidates[folder].push_back(node.get());
        siblings.push_back(std::move(node));
    }
    // The moved-from unique_ptrs are still in nodes, so its size still counts the added nodes.
    m_count += int(nodes.size());
    endInsertRows();
}

// Undoes AddNodes' bookkeeping for a whole subtree, children first; an emptied candidate list is
// dropped, so the hash only holds Folders that have candidates. Freeing is left to the owning
// vector.
void TSiteMapTree::forget(TSiteMapNode *node)
{
    for (const auto &child : node->m_children)
        forget(child.get());
    --m_count;
    const auto found = m_folderCandidates.find(node->Data.Folder);
    if (found == m_folderCandidates.end())
        return;
    auto &candidates = found.value();
    candidates.erase(std::remove(candidates.begin(), candidates.end(), node), candidates.end());
    if (candidates.empty())
        m_folderCandidates.erase(found);
}

void TSiteMapTree::RemoveNode(TSiteMapNode *node)
{
    if (!node)
        return;
    auto &siblings = siblingsOf(node->m_parent);
    const auto at = std::find_if(siblings.begin(), siblings.end(), [node](const auto &s) { return s.get() == node; });
    if (at == siblings.end())
        return;
    const int row = int(at - siblings.begin());
    beginRemoveRows(IndexOfNode(node->m_parent), row, row);
    forget(node);
    siblings.erase(at);
    endRemoveRows();
}

void TSiteMapTree::RemoveMarkedNodes()
{
    // Last to first: a marked node's descendants go before it, so no node is visited after its removal.
    const std::vector<TSiteMapNode *> nodes = NodesInTreeOrder();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if ((*it)->Data.Marked)
            RemoveNode(*it);
}

void TSiteMapTree::Clear()
{
    beginResetModel();
    m_roots.clear();
    m_folderCandidates.clear();
    m_count = 0;
    endResetModel();
}

// Depth first with a stack; children are pushed last to first so the first is popped first. Roots
// A and B, A having A1 and A2, give A, A1, A2, B.
std::vector<TSiteMapNode *> TSiteMapTree::NodesInTreeOrder() const
{
    std::vector<TSiteMapNode *> nodes;
    nodes.reserve(size_t(m_count));
    std::vector<TSiteMapNode *> stack;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        TSiteMapNode *node = stack.back();
        stack.pop_back();
        nodes.push_back(node);
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nodes;
}

int TSiteMapTree::rowOf(const TSiteMapNode *node) const
{
    if (node->Parent())
        return node->Row();
    const auto at = std::find_if(m_roots.begin(), m_roots.end(), [node](const auto &r) { return r.get() == node; });
    return int(at - m_roots.begin());
}

// Orders two nodes as NodesInTreeOrder would, without building that list: an ancestor comes first,
// otherwise the root-to-node paths decide.
bool TSiteMapTree::comesBefore(const TSiteMapNode *a, const TSiteMapNode *b) const
{
    if (a->IsAncestorOf(b))
        return true;
    if (b->IsAncestorOf(a))
        return false;
    // Below their deepest common ancestor, the branch with the lower row comes first.
    auto path = [](const TSiteMapNode *node) {
        std::vector<const TSiteMapNode *> nodes;
        for (; node; node = node->Parent())
            nodes.push_back(node);
        std::reverse(nodes.begin(), nodes.end());
        return nodes;
    };
    const auto pathA = path(a);
    const auto pathB = path(b);
    size_t depth = 0;
    // Example: a under A/A2 and b under A/A1 share only A, so depth is 1 and the rows of A2 and A1
    // (1 and 0) put b first; different roots stop at depth 0.
    while (pathA[depth] == pathB[depth])
        ++depth;
    return rowOf(pathA[depth]) < rowOf(pathB[depth]);
}

// Pairwise comparison keeps the candidate that comes first in tree order; shadowed nodes were
// never listed, which keeps the list short.
TSiteMapNode *TSiteMapTree::FindFolderNode(const QString &folder) const
{
    const auto found = m_folderCandidates.constFind(folder);
    if (found == m_folderCandidates.constEnd())
        return nullptr;
    TSiteMapNode *first = nullptr;
    for (TSiteMapNode *candidate : found.value()) {
        if (!first || comesBefore(candidate, first))
            first = candidate;
    }
    return first;
}

void TSiteMapTree::SetNodeText(TSiteMapNode *node, const QString &text)
{
    node->Data.Text = text;
    const QModelIndex at = IndexOfNode(node);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void TSiteMapTree::SetNodeImage(TSiteMapNode *node, int imageIndex)
{
    node->ImageIndex = imageIndex;
    const QModelIndex at = IndexOfNode(node);
    emit dataChanged(at, at, {ImageIndexRole});
}

TSiteMapNode *TSiteMapTree::NodeFromIndex(const QModelIndex &index) const
{
    // An invalid index stands for the invisible root, hence nullptr; valid ones carry the node
    // given to createIndex.
    return index.isValid() ? static_cast<TSiteMapNode *>(index.internalPointer()) : nullptr;
}

QModelIndex TSiteMapTree::IndexOfNode(const TSiteMapNode *node) const
{
    if (!node)
        return {};
    return createIndex(rowOf(node), 0, const_cast<TSiteMapNode *>(node));
}

// Column and row are checked, so a view asking past the end gets an invalid index rather than a
// vector overrun.
QModelIndex TSiteMapTree::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    TSiteMapNode *parentNode = NodeFromIndex(parent);
    const auto &siblings = parentNode ? parentNode->m_children : m_roots;
    if (row >= int(siblings.size()))
        return {};
    return createIndex(row, 0, siblings[size_t(row)].get());
}

QModelIndex TSiteMapTree::parent(const QModelIndex &child) const
{
    const TSiteMapNode *node = NodeFromIndex(child);
    return node ? IndexOfNode(node->Parent()) : QModelIndex();
}

int TSiteMapTree::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const TSiteMapNode *node = NodeFromIndex(parent);
    return node ? node->ChildCount() : int(m_roots.size());
}

int TSiteMapTree::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TSiteMapTree::data(const QModelIndex &index, int role) const
{
    const TSiteMapNode *node = NodeFromIndex(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return node->Data.Text;
    if (role == ImageIndexRole)
        return node->ImageIndex;
    return {};
}

// Goes through SetNodeText so the view is told of the edit.
bool TSiteMapTree::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TSiteMapNode *node = NodeFromIndex(index);
    if (!node || role != Qt::EditRole)
        return false;
    SetNodeText(node, value.toString());
    return true;
}

Qt::ItemFlags TSiteMapTree::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
