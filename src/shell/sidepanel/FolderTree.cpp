#include "shell/sidepanel/FolderTree.h"

#include "shell/sidepanel/NameOrder.h"

#include <QAbstractFileIconProvider>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

struct TFolderTree::Node {
    QString name;
    QString path; // clean, absolute
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children; // in the order shown
    QHash<QString, Node *> byName;               // the same children, by name
    int row = 0;                                 // its place among its parent's children
    bool read = false;
    bool onTheWay = false; // hidden, listed because a folder asked for lies in it

    // The places of the children from First on, after a child came or went there.
    void renumberFrom(size_t first)
    {
        for (size_t i = first; i < children.size(); ++i)
            children[i]->row = int(i);
    }
};

namespace {

QString childPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QStringList subfoldersOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

} // namespace

TFolderTree::TFolderTree(QObject *parent) : QAbstractItemModel(parent), m_top(std::make_unique<Node>())
{
    m_top->read = true;
    auto root = std::make_unique<Node>();
    root->name = root->path = QStringLiteral("/");
    root->parent = m_top.get();
    m_top->children.push_back(std::move(root));
    const QAbstractFileIconProvider icons;
    m_folderIcon = icons.icon(QAbstractFileIconProvider::Folder);
    m_driveIcon = icons.icon(QAbstractFileIconProvider::Drive);
    connect(&m_watch, &FolderWatch::EntriesChanged, this, &TFolderTree::entriesChanged);
    connect(&m_watch, &FolderWatch::ChangesLost, this, &TFolderTree::Refresh);
}

TFolderTree::~TFolderTree() = default;

TFolderTree::Node *TFolderTree::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_top.get();
}

QModelIndex TFolderTree::indexOf(Node *node) const
{
    return node == m_top.get() ? QModelIndex() : createIndex(node->row, 0, node);
}

QModelIndex TFolderTree::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex TFolderTree::parent(const QModelIndex &child) const
{
    return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
}

int TFolderTree::rowCount(const QModelIndex &parent) const
{
    return parent.column() > 0 ? 0 : int(nodeOf(parent)->children.size());
}

int TFolderTree::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TFolderTree::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole: return node->name;
    case Qt::DecorationRole: return node->parent == m_top.get() ? m_driveIcon : m_folderIcon;
    case Qt::ToolTipRole: return node->path;
    default: return {};
    }
}

bool TFolderTree::hasChildren(const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // A folder not read yet offers to open; read, it shows whether it holds folders.
    return !node->read || !node->children.empty();
}

bool TFolderTree::canFetchMore(const QModelIndex &parent) const
{
    return !nodeOf(parent)->read;
}

void TFolderTree::fetchMore(const QModelIndex &parent)
{
    read(nodeOf(parent));
}

QString TFolderTree::FilePath(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->path : QString();
}

TFolderTree::Node *TFolderTree::childNamed(const Node *node, const QString &name) const
{
    return node->byName.value(name);
}

void TFolderTree::watch(Node *node)
{
    if (m_watching)
        m_watch.Watch(node->path);
}

std::unique_ptr<TFolderTree::Node> TFolderTree::newChild(Node *node, const QString &name, bool onTheWay) const
{
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = childPath(node->path, name);
    child->parent = node;
    child->onTheWay = onTheWay;
    return child;
}

void TFolderTree::read(Node *node)
{
    if (node->read)
        return;
    node->read = true;
    if (node->children.empty()) {
        const QStringList names = SortedNames(NameOrder(), subfoldersOf(node->path));
        if (!names.isEmpty()) {
            beginInsertRows(indexOf(node), 0, int(names.size()) - 1);
            node->children.reserve(size_t(names.size()));
            node->byName.reserve(names.size());
            for (const QString &name : names) {
                node->children.push_back(newChild(node, name, false));
                node->byName.insert(name, node->children.back().get());
            }
            node->renumberFrom(0);
            endInsertRows();
        }
    } else {
        // Folders on the way to one asked for were put in before: the rest join them.
        readAgain(node, false);
    }
    watch(node);
}

void TFolderTree::insertChild(Node *node, const QString &name, bool onTheWay)
{
    if (childNamed(node, name))
        return;
    const auto place = std::lower_bound(
        node->children.begin(), node->children.end(), name,
        [](const std::unique_ptr<Node> &child, const QString &n) { return NameOrder().compare(child->name, n) < 0; });
    const int row = int(place - node->children.begin());
    beginInsertRows(indexOf(node), row, row);
    node->children.insert(node->children.begin() + row, newChild(node, name, onTheWay));
    node->byName.insert(name, node->children[size_t(row)].get());
    node->renumberFrom(size_t(row));
    endInsertRows();
}

void TFolderTree::unwatchBelow(Node *node)
{
    std::vector<Node *> below{node};
    for (size_t i = 0; i < below.size(); ++i)
        for (const std::unique_ptr<Node> &child : below[i]->children)
            below.push_back(child.get());
    for (Node *gone : below)
        m_watch.Unwatch(gone->path);
}

void TFolderTree::removeChild(Node *node, const QString &name)
{
    Node *child = childNamed(node, name);
    if (!child)
        return;
    const int row = child->row;
    unwatchBelow(child);
    beginRemoveRows(indexOf(node), row, row);
    node->byName.remove(name);
    node->children.erase(node->children.begin() + row);
    node->renumberFrom(size_t(row));
    endRemoveRows();
}

void TFolderTree::replaceChildren(Node *node, const QStringList &names)
{
    // The children that stay keep their nodes (what was read below them, their watches); the
    // order is made once for all, and the views told once.
    const QModelIndex parent = indexOf(node);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parent)}, QAbstractItemModel::VerticalSortHint);
    QHash<QString, Node *> old;
    old.reserve(qsizetype(node->children.size()));
    for (std::unique_ptr<Node> &child : node->children) {
        // The name is read before the node is let go of: the arguments of one call may be
        // evaluated in any order, and a release that came first would leave the name unreachable.
        Node *each = child.release();
        old.insert(each->name, each);
    }
    node->children.clear();
    node->byName.clear();
    node->children.reserve(size_t(names.size()));
    node->byName.reserve(names.size());
    for (const QString &name : SortedNames(NameOrder(), names)) {
        Node *kept = old.take(name);
        node->children.push_back(kept ? std::unique_ptr<Node>(kept) : newChild(node, name, false));
        node->byName.insert(name, node->children.back().get());
    }
    node->renumberFrom(0);
    // The nodes that went, and everything below them: gone once the views have let go of them.
    std::vector<std::unique_ptr<Node>> went;
    QSet<const Node *> gone;
    for (Node *child : std::as_const(old)) {
        went.emplace_back(child);
        unwatchBelow(child);
        std::vector<const Node *> below{child};
        for (size_t i = 0; i < below.size(); ++i)
            for (const std::unique_ptr<Node> &grandchild : below[i]->children)
                below.push_back(grandchild.get());
        for (const Node *each : below)
            gone.insert(each);
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        Node *each = nodeOf(index);
        after.append(gone.contains(each) ? QModelIndex() : createIndex(each->row, 0, each));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({QPersistentModelIndex(parent)}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex TFolderTree::Index(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QFileInfo(path).isDir())
        return {};
    Node *node = m_top->children.front().get();
    for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        read(node);
        Node *child = childNamed(node, name);
        if (!child) {
            // A hidden folder on the way is listed all the same.
            insertChild(node, name, true);
            child = childNamed(node, name);
        }
        node = child;
    }
    return indexOf(node);
}

TFolderTree::Node *TFolderTree::nodeAt(const QString &folder) const
{
    Node *node = m_top->children.front().get();
    for (const QString &name : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        node = childNamed(node, name);
        if (!node)
            return nullptr;
    }
    return node;
}

void TFolderTree::readAgain(Node *node, bool deep)
{
    if (!node->read)
        return;
    const QStringList names = subfoldersOf(node->path);
    const QSet<QString> present(names.begin(), names.end());
    QStringList gone;
    QStringList kept = names;
    for (const std::unique_ptr<Node> &child : node->children) {
        if (present.contains(child->name))
            continue;
        if (child->onTheWay && QFileInfo(child->path).isDir())
            kept << child->name;
        else
            gone << child->name;
    }
    QStringList added;
    for (const QString &name : names)
        if (!childNamed(node, name))
            added << name;
    // A few changes row by row; many (a folder of thousands made or emptied meanwhile) at once,
    // since each row that comes or goes moves the rows after it.
    if (gone.size() + added.size() > ChangesRowByRow) {
        replaceChildren(node, kept);
    } else {
        for (const QString &name : std::as_const(gone))
            removeChild(node, name);
        for (const QString &name : std::as_const(added))
            insertChild(node, name, false);
    }
    watch(node);
    if (deep)
        for (size_t i = 0; i < node->children.size(); ++i)
            readAgain(node->children[i].get(), true);
}

void TFolderTree::Refresh()
{
    readAgain(m_top->children.front().get(), true);
}

void TFolderTree::SetWatching(bool on)
{
    if (m_watching == on)
        return;
    m_watching = on;
    if (!on) {
        m_watch.UnwatchAll();
        return;
    }
    Refresh(); // what changed meanwhile, and the watches again
}

void TFolderTree::entriesChanged(const QList<FolderWatch::Change> &changes)
{
    // A folder of many changes in the batch is read again whole, once.
    QHash<QString, qsizetype> perFolder;
    for (const FolderWatch::Change &change : changes)
        ++perFolder[change.folder];
    QSet<QString> readWhole;
    for (const FolderWatch::Change &change : changes) {
        Node *node = nodeAt(change.folder);
        if (!node || !node->read)
            continue;
        if (perFolder.value(change.folder) > ChangesRowByRow) {
            if (!readWhole.contains(change.folder)) {
                readWhole.insert(change.folder);
                readAgain(node, false);
            }
        } else if (change.kind == FolderWatch::Kind::Removed) {
            // A folder, or a link to one, that was listed.
            removeChild(node, change.name);
        } else if (change.kind == FolderWatch::Kind::Added && change.isFolder
                   && !change.name.startsWith(QLatin1Char('.'))
                   && QFileInfo(childPath(node->path, change.name)).isDir()) {
            insertChild(node, change.name, false);
        }
    }
}
