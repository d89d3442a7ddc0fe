#include "shell/sidepanel/FolderTree.h"

#include "shell/sidepanel/NameOrder.h"

#include <QAbstractFileIconProvider>
#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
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
    bool read = false;                           // its children are those of a reading of its folder
    // Put in because a folder asked for lies in it (before its parent was read, or hidden): kept
    // while it is a folder, whether a reading of its parent names it or not.
    bool onTheWay = false;
    bool reading = false;             // a reading of its folder is under way
    std::unique_ptr<Arrival> arrival; // a reading of its folder being taken in

    // The places of the children from First on, after a child came or went there.
    void renumberFrom(size_t first)
    {
        for (size_t i = first; i < children.size(); ++i)
            children[i]->row = int(i);
    }
};

// A reading of a folder's subfolders being taken in, a slice of its names at a time: each name's
// node found among the children, or made; the rows change when all are.
struct TFolderTree::Arrival {
    QStringList names;  // in the order shown
    qsizetype next = 0; // the first name not looked at yet
    // For each name its node: made for it (its place among the names is its row meanwhile), or
    // found among the children (and left there).
    std::vector<std::unique_ptr<Node>> made;
    std::vector<Node *> found;
    qsizetype madeCount = 0;
    QHash<QString, Node *> byName; // the nodes of the names
    bool again = false;            // the folder is to be read again once this is in
};

namespace {

QString childPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The names of the folder's subfolders (hidden ones aside) in the order shown; nothing once Stop is
// set. Runs on a reading thread.
QStringList readSubfolders(const QString &folder, const std::atomic<bool> &stop)
{
    QStringList names;
    QDirIterator found(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (found.hasNext() && !stop) {
        found.next();
        names.append(found.fileName());
    }
    if (stop)
        return {};
    return SortedNames(NewNameOrder(), names);
}

bool nameBefore(const QString &a, const QString &b)
{
    return NameOrder().compare(a, b) < 0;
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
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &TFolderTree::takeInNextSlice);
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
    const Node *node = nodeOf(parent);
    return !node->read && !busy(node);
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

bool TFolderTree::busy(const Node *node) const
{
    return node->reading || node->arrival;
}

void TFolderTree::read(Node *node)
{
    if (!node->read && !busy(node))
        launchReading(node);
}

void TFolderTree::readAgain(Node *node)
{
    if (node->arrival)
        node->arrival->again = true;
    else if (!m_readings.AgainAfterUnderWay(node->path))
        launchReading(node);
}

void TFolderTree::launchReading(Node *node)
{
    // Watched before it is read: a folder that comes meanwhile is not missed.
    watch(node);
    node->reading = true;
    const QString folder = node->path;
    m_readings.Launch<QStringList>(
        folder, [folder](const std::atomic<bool> &stop) { return readSubfolders(folder, stop); },
        [this, folder](const QStringList &names, bool again) { subfoldersRead(folder, names, again); });
}

void TFolderTree::subfoldersRead(const QString &folder, const QStringList &names, bool again)
{
    Node *node = nodeAt(folder);
    if (!node)
        return;
    node->reading = false;
    if (node->arrival)
        return;
    auto arrival = std::make_unique<Arrival>();
    arrival->names = names;
    arrival->made.resize(size_t(names.size()));
    arrival->found.resize(size_t(names.size()));
    arrival->byName.reserve(names.size());
    arrival->again = again;
    node->arrival = std::move(arrival);
    // A folder of a slice's names is in at once; a bigger one at the next turns of the event loop.
    if (!takeInSlice(node)) {
        m_arriving.append(folder);
        m_slices.start();
    }
}

void TFolderTree::takeInNextSlice()
{
    while (!m_arriving.isEmpty()) {
        Node *node = nodeAt(m_arriving.first());
        // A folder gone meanwhile went with its reading.
        if (!node || !node->arrival) {
            m_arriving.removeFirst();
            continue;
        }
        if (takeInSlice(node))
            m_arriving.removeFirst();
        break;
    }
    if (m_arriving.isEmpty())
        m_slices.stop();
}

bool TFolderTree::takeInSlice(Node *node)
{
    Arrival &arrival = *node->arrival;
    QElapsedTimer slice;
    slice.start();
    const qsizetype first = arrival.next;
    for (; arrival.next < arrival.names.size(); ++arrival.next) {
        // The clock looked at now and then: a slice takes a few milliseconds whatever the load.
        if ((arrival.next - first) % 256 == 255 && slice.elapsed() >= SliceMs)
            return false;
        const qsizetype i = arrival.next;
        const QString &name = arrival.names[i];
        Node *child = childNamed(node, name);
        if (child) {
            arrival.found[size_t(i)] = child;
        } else {
            arrival.made[size_t(i)] = newChild(node, name, false);
            child = arrival.made[size_t(i)].get();
            child->row = int(i);
            ++arrival.madeCount;
        }
        arrival.byName.insert(name, child);
    }
    const std::unique_ptr<Arrival> done = std::move(node->arrival);
    node->read = true;
    takeIn(node, *done);
    if (done->again)
        launchReading(node);
    emit SubfoldersRead(node->path);
    return true;
}

void TFolderTree::takeIn(Node *node, Arrival &arrival)
{
    if (node->children.empty()) {
        if (arrival.names.isEmpty())
            return;
        beginInsertRows(indexOf(node), 0, int(arrival.names.size()) - 1);
        node->children = std::move(arrival.made);
        node->byName = std::move(arrival.byName);
        node->renumberFrom(0);
        endInsertRows();
        return;
    }
    // The children the reading does not name: gone, or kept while they are folders asked for.
    std::vector<bool> named(node->children.size(), false);
    for (const Node *child : arrival.found)
        if (child)
            named[size_t(child->row)] = true;
    QStringList gone;
    std::vector<Node *> kept;
    for (const std::unique_ptr<Node> &child : node->children) {
        if (named[size_t(child->row)])
            continue;
        if (child->onTheWay && QFileInfo(child->path).isDir())
            kept.push_back(child.get());
        else
            gone << child->name;
    }
    // A few changes row by row; many (a folder's siblings coming in, a folder of thousands made or
    // emptied meanwhile) at once, since each row that comes or goes moves the rows after it.
    if (gone.size() + arrival.madeCount > ChangesRowByRow) {
        replaceChildren(node, arrival, kept);
        return;
    }
    for (const QString &name : std::as_const(gone))
        removeChild(node, name);
    for (const std::unique_ptr<Node> &made : arrival.made)
        if (made)
            insertChild(node, made->name, false);
}

void TFolderTree::insertChild(Node *node, const QString &name, bool onTheWay)
{
    if (childNamed(node, name))
        return;
    const auto place = std::lower_bound(
        node->children.begin(), node->children.end(), name,
        [](const std::unique_ptr<Node> &child, const QString &n) { return nameBefore(child->name, n); });
    const int row = int(place - node->children.begin());
    std::unique_ptr<Node> child;
    if (Arrival *arrival = node->arrival.get()) {
        // A reading being taken in that made a node for the name already has this one instead.
        Node *planned = arrival->byName.value(name);
        if (planned && arrival->made[size_t(planned->row)].get() == planned) {
            child = std::move(arrival->made[size_t(planned->row)]);
            arrival->found[size_t(planned->row)] = planned;
            --arrival->madeCount;
            child->onTheWay = onTheWay;
        }
    }
    if (!child)
        child = newChild(node, name, onTheWay);
    beginInsertRows(indexOf(node), row, row);
    node->children.insert(node->children.begin() + row, std::move(child));
    node->byName.insert(name, node->children[size_t(row)].get());
    node->renumberFrom(size_t(row));
    endInsertRows();
}

void TFolderTree::forgetBelow(Node *node)
{
    std::vector<Node *> below{node};
    for (size_t i = 0; i < below.size(); ++i)
        for (const std::unique_ptr<Node> &child : below[i]->children)
            below.push_back(child.get());
    for (Node *gone : below) {
        m_watch.Unwatch(gone->path);
        m_readings.Stop(gone->path);
    }
}

void TFolderTree::removeChild(Node *node, const QString &name)
{
    Node *child = childNamed(node, name);
    if (!child)
        return;
    const int row = child->row;
    forgetBelow(child);
    beginRemoveRows(indexOf(node), row, row);
    node->byName.remove(name);
    node->children.erase(node->children.begin() + row);
    node->renumberFrom(size_t(row));
    endRemoveRows();
}

void TFolderTree::replaceChildren(Node *node, Arrival &arrival, const std::vector<Node *> &kept)
{
    // The order is made once for all, and the views told once.
    const QModelIndex parent = indexOf(node);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parent)}, QAbstractItemModel::VerticalSortHint);
    std::vector<std::unique_ptr<Node>> old = std::move(node->children);
    std::vector<std::unique_ptr<Node>> &children = node->children;
    children.clear();
    children.reserve(arrival.made.size() + kept.size());
    for (size_t i = 0; i < arrival.made.size(); ++i) {
        if (arrival.made[i])
            children.push_back(std::move(arrival.made[i]));
        else
            children.push_back(std::move(old[size_t(arrival.found[i]->row)]));
    }
    node->byName = std::move(arrival.byName);
    for (Node *each : kept) {
        const auto place = std::lower_bound(
            children.begin(), children.end(), each->name,
            [](const std::unique_ptr<Node> &child, const QString &name) { return nameBefore(child->name, name); });
        children.insert(place, std::move(old[size_t(each->row)]));
        node->byName.insert(each->name, each);
    }
    node->renumberFrom(0);
    // The nodes that went, and everything below them: gone once the views have let go of them.
    QSet<const Node *> gone;
    for (const std::unique_ptr<Node> &child : old) {
        if (!child)
            continue;
        forgetBelow(child.get());
        std::vector<const Node *> below{child.get()};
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
            // Not read yet, or hidden: in the tree at once all the same.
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

void TFolderTree::readAgainBelow(Node *node)
{
    if (!node->read && !busy(node))
        return;
    readAgain(node);
    for (const std::unique_ptr<Node> &child : node->children)
        readAgainBelow(child.get());
}

void TFolderTree::Refresh()
{
    readAgainBelow(m_top->children.front().get());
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
        if (readWhole.contains(change.folder))
            continue;
        Node *node = nodeAt(change.folder);
        if (!node || (!node->read && !busy(node)))
            continue;
        // A reading under way may have been made before the change, or one is being taken in: the
        // folder is read again after it, once however many changes come meanwhile.
        if (busy(node) || perFolder.value(change.folder) > ChangesRowByRow) {
            readWhole.insert(change.folder);
            readAgain(node);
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
