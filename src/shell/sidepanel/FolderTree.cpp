#include "shell/sidepanel/FolderTree.h"

#include "shell/sidepanel/NameOrder.h"

#include <QAbstractFileIconProvider>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

struct TFolderTree::Node {
    QString name;
    QString path; // clean, absolute
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children; // in the order shown
    bool read = false;
    bool onTheWay = false; // hidden, listed because a folder asked for lies in it

    int row() const
    {
        const auto &siblings = parent->children;
        const auto found = std::find_if(siblings.begin(), siblings.end(),
                                        [this](const std::unique_ptr<Node> &sibling) { return sibling.get() == this; });
        return int(found - siblings.begin());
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
    return node == m_top.get() ? QModelIndex() : createIndex(node->row(), 0, node);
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
    for (const std::unique_ptr<Node> &child : node->children)
        if (child->name == name)
            return child.get();
    return nullptr;
}

void TFolderTree::watch(Node *node)
{
    if (m_watching)
        m_watch.Watch(node->path);
}

void TFolderTree::read(Node *node)
{
    if (node->read)
        return;
    node->read = true;
    QStringList names = subfoldersOf(node->path);
    std::sort(names.begin(), names.end(), NameOrder());
    if (!names.isEmpty()) {
        beginInsertRows(indexOf(node), int(node->children.size()), int(node->children.size() + names.size()) - 1);
        for (const QString &name : names) {
            auto child = std::make_unique<Node>();
            child->name = name;
            child->path = childPath(node->path, name);
            child->parent = node;
            node->children.push_back(std::move(child));
        }
        endInsertRows();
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
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = childPath(node->path, name);
    child->parent = node;
    child->onTheWay = onTheWay;
    node->children.insert(node->children.begin() + row, std::move(child));
    endInsertRows();
}

void TFolderTree::removeChild(Node *node, const QString &name)
{
    Node *child = childNamed(node, name);
    if (!child)
        return;
    const int row = child->row();
    std::vector<Node *> below{child};
    for (size_t i = 0; i < below.size(); ++i)
        for (const std::unique_ptr<Node> &grandchild : below[i]->children)
            below.push_back(grandchild.get());
    for (Node *gone : below)
        m_watch.Unwatch(gone->path);
    beginRemoveRows(indexOf(node), row, row);
    node->children.erase(node->children.begin() + row);
    endRemoveRows();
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

void TFolderTree::readAgain(Node *node)
{
    if (!node->read)
        return;
    const QStringList names = subfoldersOf(node->path);
    const QSet<QString> present(names.begin(), names.end());
    QStringList gone;
    for (const std::unique_ptr<Node> &child : node->children)
        if (!present.contains(child->name) && !(child->onTheWay && QFileInfo(child->path).isDir()))
            gone << child->name;
    for (const QString &name : gone)
        removeChild(node, name);
    for (const QString &name : names)
        insertChild(node, name, false);
    watch(node);
    for (size_t i = 0; i < node->children.size(); ++i)
        readAgain(node->children[i].get());
}

void TFolderTree::Refresh()
{
    readAgain(m_top->children.front().get());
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
    for (const FolderWatch::Change &change : changes) {
        Node *node = nodeAt(change.folder);
        if (!node || !node->read)
            continue;
        if (change.kind == FolderWatch::Kind::Removed) {
            // A folder, or a link to one, that was listed.
            removeChild(node, change.name);
        } else if (change.kind == FolderWatch::Kind::Added && change.isFolder
                   && !change.name.startsWith(QLatin1Char('.'))
                   && QFileInfo(childPath(node->path, change.name)).isDir()) {
            insertChild(node, change.name, false);
        }
    }
}
