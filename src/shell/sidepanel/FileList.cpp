#include "shell/sidepanel/FileList.h"

#include "shell/sidepanel/NameOrder.h"

#include <QCollator>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

// The key of an entry's icon and type: folders share one, files one a suffix.
QString kindKey(const QString &name, bool isFolder)
{
    return isFolder ? QStringLiteral("/") : QFileInfo(name).suffix().toLower();
}

} // namespace

TFileList::TFileList(QObject *parent) : QAbstractTableModel(parent)
{
    connect(&m_watch, &FolderWatch::EntriesChanged, this, &TFileList::entriesChanged);
    connect(&m_watch, &FolderWatch::ChangesLost, this, &TFileList::Refresh);
}

void TFileList::SetFolder(const QString &folder)
{
    m_watch.UnwatchAll();
    m_folder = QDir::cleanPath(folder);
    readFolder();
}

void TFileList::SetNameFilters(const QStringList &masks)
{
    m_masks = masks.isEmpty() ? QStringList{QStringLiteral("*")} : masks;
    if (!m_folder.isEmpty())
        readFolder();
}

void TFileList::SetWatching(bool on)
{
    if (m_watching == on)
        return;
    m_watching = on;
    if (!on)
        m_watch.UnwatchAll();
    else
        Refresh(); // what changed meanwhile, and the watch again
}

bool TFileList::shows(const QString &name, bool isFolder) const
{
    if (name.startsWith(QLatin1Char('.')))
        return false;
    if (isFolder)
        return true;
    return QDir::match(m_masks, name);
}

TFileList::Entry TFileList::entryOf(const QFileInfo &info) const
{
    Entry entry;
    entry.name = info.fileName();
    entry.isFolder = info.isDir();
    entry.modified = info.lastModified();
    entry.dateText = QLocale::system().toString(entry.modified, QLocale::ShortFormat);
    if (!entry.isFolder) {
        entry.size = info.size();
        entry.sizeText = QLocale::system().formattedDataSize(entry.size);
    }
    const QString key = kindKey(entry.name, entry.isFolder);
    auto type = m_types.constFind(key);
    if (type == m_types.constEnd())
        type = m_types.insert(key, m_iconProvider.type(info));
    entry.typeText = *type;
    return entry;
}

QIcon TFileList::iconOf(const Entry &entry) const
{
    const QString key = kindKey(entry.name, entry.isFolder);
    auto icon = m_icons.constFind(key);
    if (icon == m_icons.constEnd())
        icon = m_icons.insert(key, m_iconProvider.icon(QFileInfo(m_folder + QLatin1Char('/') + entry.name)));
    return *icon;
}

bool TFileList::lessThan(const Entry &a, const Entry &b) const
{
    // Folders before files, whichever the column and the direction.
    if (a.isFolder != b.isFolder)
        return a.isFolder;
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    int order = 0;
    switch (m_sortColumn) {
    case SizeColumn: order = a.size < b.size ? -1 : a.size > b.size ? 1 : 0; break;
    case TypeColumn: order = NameOrder().compare(a.typeText, b.typeText); break;
    case DateColumn: order = a.modified < b.modified ? -1 : a.modified > b.modified ? 1 : 0; break;
    default: break;
    }
    if (order == 0)
        order = NameOrder().compare(a.name, b.name);
    return ascending ? order < 0 : order > 0;
}

std::vector<TFileList::Entry> TFileList::listedEntries() const
{
    std::vector<Entry> entries;
    const QFileInfoList infos = QDir(m_folder).entryInfoList(
        QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
    for (const QFileInfo &info : infos)
        if (shows(info.fileName(), info.isDir()))
            entries.push_back(entryOf(info));
    std::sort(entries.begin(), entries.end(), [this](const Entry &a, const Entry &b) { return lessThan(a, b); });
    return entries;
}

void TFileList::readFolder()
{
    beginResetModel();
    m_entries = listedEntries();
    endResetModel();
    if (m_watching && !m_folder.isEmpty())
        m_watch.Watch(m_folder);
}

void TFileList::Refresh()
{
    if (m_folder.isEmpty())
        return;
    // Only the entries that differ change their rows: the others keep their selection.
    const std::vector<Entry> fresh = listedEntries();
    QHash<QString, const Entry *> now;
    for (const Entry &entry : fresh)
        now.insert(entry.name, &entry);
    for (int row = int(m_entries.size()) - 1; row >= 0; --row) {
        if (!now.contains(m_entries[size_t(row)].name)) {
            beginRemoveRows({}, row, row);
            m_entries.erase(m_entries.begin() + row);
            endRemoveRows();
        }
    }
    QHash<QString, const Entry *> shown;
    for (const Entry &entry : m_entries)
        shown.insert(entry.name, &entry);
    QStringList differing;
    for (const Entry &entry : fresh) {
        const Entry *old = shown.value(entry.name);
        if (!old || old->isFolder != entry.isFolder || old->size != entry.size || old->modified != entry.modified)
            differing << entry.name;
    }
    for (const QString &name : differing)
        takeIn(name);
    if (m_watching)
        m_watch.Watch(m_folder);
}

int TFileList::rowOf(const QString &name) const
{
    for (size_t row = 0; row < m_entries.size(); ++row)
        if (m_entries[row].name == name)
            return int(row);
    return -1;
}

void TFileList::takeIn(const QString &name)
{
    const QFileInfo info(m_folder + QLatin1Char('/') + name);
    const bool present = info.exists() && shows(name, info.isDir());
    const int row = rowOf(name);
    if (row >= 0 && present) {
        // Written: the row keeps its place (and its selection) while the order allows.
        Entry entry = entryOf(info);
        const bool inOrder = (row == 0 || !lessThan(entry, m_entries[size_t(row) - 1]))
                             && (row + 1 == int(m_entries.size()) || !lessThan(m_entries[size_t(row) + 1], entry));
        if (inOrder) {
            m_entries[size_t(row)] = std::move(entry);
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
            return;
        }
    }
    if (row >= 0) {
        beginRemoveRows({}, row, row);
        m_entries.erase(m_entries.begin() + row);
        endRemoveRows();
    }
    if (!present)
        return;
    Entry entry = entryOf(info);
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), entry,
                                        [this](const Entry &a, const Entry &b) { return lessThan(a, b); });
    const int at = int(place - m_entries.begin());
    beginInsertRows({}, at, at);
    m_entries.insert(m_entries.begin() + at, std::move(entry));
    endInsertRows();
}

void TFileList::entriesChanged(const QList<FolderWatch::Change> &changes)
{
    // Each entry once a batch, as it is now: one made and removed again within the batch costs a
    // look that finds nothing.
    QStringList names;
    QSet<QString> seen;
    for (const FolderWatch::Change &change : changes)
        if (change.folder == m_folder && !seen.contains(change.name)) {
            seen.insert(change.name);
            names << change.name;
        }
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        takeIn(name);
    }
}

QString TFileList::FilePath(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return m_folder;
    return m_folder + QLatin1Char('/') + m_entries[size_t(index.row())].name;
}

QModelIndex TFileList::IndexOf(const QString &path) const
{
    const QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) != m_folder)
        return {};
    const int row = rowOf(info.fileName());
    return row < 0 ? QModelIndex() : index(row, NameColumn);
}

int TFileList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int TFileList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TFileList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return {};
    const Entry &entry = m_entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case NameColumn: return entry.name;
        case SizeColumn: return entry.sizeText;
        case TypeColumn: return entry.typeText;
        case DateColumn: return entry.dateText;
        default: return {};
        }
    case Qt::DecorationRole: return index.column() == NameColumn ? QVariant(iconOf(entry)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == SizeColumn ? QVariant(Qt::AlignTrailing | Qt::AlignVCenter) : QVariant();
    default: return {};
    }
}

QVariant TFileList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn: return QStringLiteral("Name");
    case SizeColumn: return QStringLiteral("Size");
    case TypeColumn: return QStringLiteral("Type");
    case DateColumn: return QStringLiteral("Date Modified");
    default: return {};
    }
}

Qt::ItemFlags TFileList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

void TFileList::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QStringList names;
    for (const QModelIndex &index : before)
        names << m_entries[size_t(index.row())].name;
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [this](const Entry &a, const Entry &b) { return lessThan(a, b); });
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(rowOf(names[i]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QStringList TFileList::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *TFileList::mimeData(const QModelIndexList &indexes) const
{
    QList<QUrl> urls;
    for (const QModelIndex &index : indexes)
        if (index.column() == NameColumn)
            urls << QUrl::fromLocalFile(FilePath(index));
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}
