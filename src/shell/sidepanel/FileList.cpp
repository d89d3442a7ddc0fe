/*
 * Serves one folder's entries as a table model with name, size, type and date-modified columns. A
 * reading runs on a thread of its own: it builds entries with EntryMaker, filters them by the name
 * masks and sorts them. The result comes back through folderRead, which either resets the model or
 * swaps in the rows while moving persistent indexes to where their names now stand. Between
 * readings, a small batch of changed names reported by the folder watch is taken in one name at a
 * time by takeIn, which puts each row in its sorted place by lessThan. Many changes at once, or
 * changes during a reading, start a new reading instead. m_entries has to stay in m_order, because
 * rowOf and takeIn search it by halving.
 */
#include "shell/sidepanel/FileList.h"

#include "shell/sidepanel/NameOrder.h"

#include <QAbstractFileIconProvider>
#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <numeric>

namespace {

// The key of an entry's icon and type: folders share one, files one a suffix.
QString kindKey(const QString &name, bool isFolder)
{
    // Example: report.HTML and index.html share the key html, and every folder shares the key /.
    return isFolder ? QStringLiteral("/") : QFileInfo(name).suffix().toLower();
}

// The name masks as patterns, matched as QDir::match matches them (the whole name, letter case
// aside), each made once rather than once for every name.
QList<QRegularExpression> maskPatterns(const QStringList &masks)
{
    QList<QRegularExpression> patterns;
    for (const QString &mask : masks)
        patterns.append(QRegularExpression::fromWildcard(mask, Qt::CaseInsensitive));
    return patterns;
}

bool listedName(const QString &name, bool isFolder, const QList<QRegularExpression> &patterns)
{
    // Names that start with a dot are never listed, folders included. Every other folder is listed
    // whatever the masks, while a file must match at least one mask, so an empty pattern list
    // lists no files.
    if (name.startsWith(QLatin1Char('.')))
        return false;
    if (isFolder)
        return true;
    return std::any_of(patterns.cbegin(), patterns.cend(),
                       [&name](const QRegularExpression &pattern) { return pattern.match(name).hasMatch(); });
}

int threeWay(bool less, bool greater)
{
    // Turns the two comparisons into -1, 1 or 0; for example, sizes 3 and 5 give -1.
    return less ? -1 : greater ? 1 : 0;
}

} // namespace

// Makes the entries of one thread: the type of each kind looked up once, the locale read once.
struct TFileList::EntryMaker {
    QAbstractFileIconProvider types;
    QHash<QString, QString> typeTexts;
    QLocale locale = QLocale::system();

    Entry make(const QFileInfo &info)
    {
        Entry entry;
        entry.name = info.fileName();
        entry.isFolder = info.isDir();
        entry.modified = info.lastModified();
        entry.dateText = locale.toString(entry.modified, QLocale::ShortFormat);
        if (!entry.isFolder) {
            // Folders keep the default size and an empty size text.
            entry.size = info.size();
            entry.sizeText = locale.formattedDataSize(entry.size);
        }
        const QString key = kindKey(entry.name, entry.isFolder);
        // The icon provider is asked for the type text once per kind key, so a thousand .txt files
        // cost one lookup, and the first file of a suffix decides the text for all of them.
        auto type = typeTexts.constFind(key);
        if (type == typeTexts.constEnd())
            type = typeTexts.insert(key, types.type(info));
        entry.typeText = *type;
        return entry;
    }
};

namespace {

// Sorts the entries in the list's order, comparing the ranks of their names (and types) rather than
// the texts: a folder of many thousands of entries sorts in a fraction of the time.
void sortFileEntries(std::vector<TFileList::Entry> &entries, const QCollator &collator, TFileList::Order order)
{
    QStringList names;
    QStringList types;
    names.reserve(qsizetype(entries.size()));
    for (const TFileList::Entry &entry : entries) {
        names.append(entry.name);
        // Type texts are gathered only for the type column; otherwise types stays empty and its
        // ranks go unused.
        if (order.column == TFileList::TypeColumn)
            types.append(entry.typeText);
    }
    // Each name is ranked under the collator once, so the comparisons below compare integers
    // instead of collating strings.
    const std::vector<int> nameRanks = NameRanks(collator, names);
    const std::vector<int> typeRanks = NameRanks(collator, types);
    std::vector<size_t> positions(entries.size());
    std::iota(positions.begin(), positions.end(), size_t(0));
    const bool ascending = order.direction == Qt::AscendingOrder;
    // Positions are sorted rather than the entries themselves, so the ranks stay indexed by each
    // entry's original place. stable_sort keeps equal entries in the order they were read.
    std::stable_sort(positions.begin(), positions.end(), [&](size_t i, size_t j) {
        const TFileList::Entry &a = entries[i];
        const TFileList::Entry &b = entries[j];
        // This test comes before the direction is applied, so folders come first in both
        // directions.
        if (a.isFolder != b.isFolder)
            return a.isFolder;
        int c = 0;
        switch (order.column) {
        case TFileList::SizeColumn: c = threeWay(a.size < b.size, a.size > b.size); break;
        case TFileList::TypeColumn: c = threeWay(typeRanks[i] < typeRanks[j], typeRanks[i] > typeRanks[j]); break;
        case TFileList::DateColumn: c = threeWay(a.modified < b.modified, a.modified > b.modified); break;
        default: break;
        }
        // A tie in size, type or date, and the name column itself, falls back to the name rank.
        if (c == 0)
            c = threeWay(nameRanks[i] < nameRanks[j], nameRanks[i] > nameRanks[j]);
        // Descending order reverses the three-way result, so a positive c puts the larger entry
        // first.
        return ascending ? c < 0 : c > 0;
    });
    std::vector<TFileList::Entry> sorted;
    sorted.reserve(entries.size());
    for (const size_t position : positions)
        sorted.push_back(std::move(entries[position]));
    entries = std::move(sorted);
}

// The listed entries of the folder in the list's order; nothing once Stop is set. Runs on a
// thread of its own.
std::vector<TFileList::Entry> readFileEntries(const QString &folder, const QStringList &masks, TFileList::Order order,
                                              const std::atomic<bool> &stop)
{
    TFileList::EntryMaker maker;
    const QList<QRegularExpression> patterns = maskPatterns(masks);
    std::vector<TFileList::Entry> entries;
    QDirIterator found(folder, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::System);
    // stop is checked before each entry and again after the loop, so a stopped reading returns
    // nothing rather than a partial list.
    while (found.hasNext() && !stop) {
        found.next();
        const QFileInfo info = found.fileInfo();
        if (listedName(info.fileName(), info.isDir(), patterns))
            entries.push_back(maker.make(info));
    }
    if (stop)
        return {};
    sortFileEntries(entries, NewNameOrder(), order);
    return entries;
}

bool sameEntry(const TFileList::Entry &a, const TFileList::Entry &b)
{
    // Only name, kind, size and time are compared; the formatted texts are not.
    return a.name == b.name && a.isFolder == b.isFolder && a.size == b.size && a.modified == b.modified;
}

} // namespace

TFileList::TFileList(QObject *parent)
    : QAbstractTableModel(parent), m_maskPatterns(maskPatterns(m_masks)), m_entryMaker(std::make_unique<EntryMaker>())
{
    // Changed names reported by the watch are handled by entriesChanged. When the watch loses
    // changes, the whole folder is read again.
    connect(&m_watch, &FolderWatch::EntriesChanged, this, &TFileList::entriesChanged);
    connect(&m_watch, &FolderWatch::ChangesLost, this, &TFileList::Refresh);
}

TFileList::~TFileList() = default;

void TFileList::SetFolder(const QString &folder)
{
    // Setting the same folder again, once cleaned (a trailing slash for example), rereads it in
    // place and keeps the rows and the selection.
    const QString cleaned = QDir::cleanPath(folder);
    if (cleaned == m_folder) {
        requestReading(false);
        return;
    }
    // The old folder stops being watched; requestReading below watches the new one when watching
    // is on.
    m_watch.UnwatchAll();
    // The rows of the folder before are not this one's: gone at once.
    beginResetModel();
    m_folder = cleaned;
    m_entries.clear();
    endResetModel();
    requestReading(true);
}

void TFileList::SetNameFilters(const QStringList &masks)
{
    // An empty mask list means every name, as the single mask *.
    m_masks = masks.isEmpty() ? QStringList{QStringLiteral("*")} : masks;
    m_maskPatterns = maskPatterns(m_masks);
    // With no folder yet, the masks simply wait for the next reading; otherwise the rows are read
    // again with a reset.
    if (!m_folder.isEmpty())
        requestReading(true);
}

void TFileList::SetWatching(bool on)
{
    if (m_watching == on)
        return;
    m_watching = on;
    // Turning watching off drops the watch. Turning it on reads the folder again, and
    // requestReading renews the watch along the way.
    if (!on)
        m_watch.UnwatchAll();
    else
        Refresh(); // what changed meanwhile, and the watch again
}

void TFileList::Refresh()
{
    if (!m_folder.isEmpty())
        requestReading(false);
}

void TFileList::requestReading(bool reset)
{
    // Each request renews the watch on the current folder while watching is on.
    if (m_watching && !m_folder.isEmpty())
        m_watch.Watch(m_folder);
    if (reset) {
        // What is under way reads what is no longer asked for.
        m_resetPending = true;
        // A reset launches a reading at once and marks the next result to reset the model.
        launchReading();
        return;
    }
    // A reading is launched here only when AgainAfterUnderWay returns false.
    if (!m_readings.AgainAfterUnderWay(QString()))
        launchReading();
}

void TFileList::launchReading()
{
    // The order is captured at launch time. If the list is sorted differently meanwhile, the
    // callback re-sorts the result to the current order before taking it in.
    const Order order = m_order;
    m_readings.Launch<std::vector<Entry>>(
        QString(),
        [folder = m_folder, masks = m_masks, order](const std::atomic<bool> &stop) {
            return readFileEntries(folder, masks, order, stop);
        },
        [this, order](std::vector<Entry> entries, bool again) {
            if (order.column != m_order.column || order.direction != m_order.direction)
                sortFileEntries(entries, NameOrder(), m_order);
            folderRead(std::move(entries));
            // When again is set, the next reading is launched before FolderRead is emitted.
            if (again)
                launchReading();
            emit FolderRead();
        });
}

void TFileList::folderRead(std::vector<Entry> entries)
{
    // This result consumes the pending reset and resets the whole model; otherwise the rows are
    // replaced while the persistent indexes are kept.
    if (std::exchange(m_resetPending, false)) {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    } else {
        replaceKeepingSelection(std::move(entries));
    }
}

void TFileList::replaceKeepingSelection(std::vector<Entry> entries)
{
    // Nothing is emitted when the new list matches the old one entry by entry, so an unchanged
    // reread does not disturb the view.
    if (std::equal(m_entries.cbegin(), m_entries.cend(), entries.cbegin(), entries.cend(), sameEntry))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The name behind each persistent index is recorded before m_entries changes, since the rows
    // those indexes point at are about to move.
    const QModelIndexList before = persistentIndexList();
    QStringList names;
    names.reserve(before.size());
    for (const QModelIndex &index : before)
        names.append(m_entries[size_t(index.row())].name);
    m_entries = std::move(entries);
    // Each row that stays where it now stands; one that went, nowhere.
    QHash<QString, int> rows;
    // The name-to-row table is built only when there are persistent indexes to move.
    if (!before.isEmpty()) {
        rows.reserve(qsizetype(m_entries.size()));
        for (size_t row = 0; row < m_entries.size(); ++row)
            rows.insert(m_entries[row].name, int(row));
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // An index whose name has gone becomes invalid. One whose name remains follows it to its
        // new row and keeps its column.
        const int row = rows.value(names[i], -1);
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool TFileList::shows(const QString &name, bool isFolder) const
{
    return listedName(name, isFolder, m_maskPatterns);
}

QIcon TFileList::iconOf(const Entry &entry) const
{
    // Icons are cached per kind key and made from the first entry of each kind. m_icons changes
    // inside a const method, so it has to be mutable.
    const QString key = kindKey(entry.name, entry.isFolder);
    auto icon = m_icons.constFind(key);
    if (icon == m_icons.constEnd())
        icon = m_icons.insert(key, m_iconProvider.icon(QFileInfo(m_folder + QLatin1Char('/') + entry.name)));
    return *icon;
}

// The same order sortFileEntries gives, but found by collating the texts directly, for checking
// single entries against their neighbours.
bool TFileList::lessThan(const Entry &a, const Entry &b) const
{
    // Folders before files, whichever the column and the direction.
    if (a.isFolder != b.isFolder)
        return a.isFolder;
    int order = 0;
    switch (m_order.column) {
    case SizeColumn: order = threeWay(a.size < b.size, a.size > b.size); break;
    case TypeColumn: order = NameOrder().compare(a.typeText, b.typeText); break;
    case DateColumn: order = threeWay(a.modified < b.modified, a.modified > b.modified); break;
    default: break;
    }
    if (order == 0)
        order = NameOrder().compare(a.name, b.name);
    return m_order.direction == Qt::AscendingOrder ? order < 0 : order > 0;
}

int TFileList::rowOf(const QString &name) const
{
    if (m_order.column == NameColumn) {
        // In name order an entry stands among the folders or among the files by its name: found
        // by halving, however many there are.
        for (const bool isFolder : {true, false}) {
            Entry probe;
            probe.name = name;
            probe.isFolder = isFolder;
            const auto less = [this](const Entry &a, const Entry &b) { return lessThan(a, b); };
            // lower_bound finds the first entry not before the probe. Entries the order counts
            // equal to the probe are then walked until one has exactly this name.
            for (auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), probe, less);
                 it != m_entries.cend() && !lessThan(probe, *it); ++it)
                if (it->name == name)
                    return int(it - m_entries.cbegin());
        }
        // The name is looked for among the folders and then among the files; -1 means neither
        // holds it.
        return -1;
    }
    // Other columns do not order the rows by name, so the search is linear.
    for (size_t row = 0; row < m_entries.size(); ++row)
        if (m_entries[row].name == name)
            return int(row);
    return -1;
}

void TFileList::takeIn(const QString &name)
{
    const QFileInfo info(m_folder + QLatin1Char('/') + name);
    // present means the entry exists on disk and the current masks list it.
    const bool present = info.exists() && shows(name, info.isDir());
    const int row = rowOf(name);
    if (row >= 0 && present) {
        // Written: the row keeps its place (and its selection) while the order allows.
        Entry entry = m_entryMaker->make(info);
        // The updated entry may keep its row only if it is not before its left neighbour and its
        // right neighbour is not before it. For example, a file that grows while the list is in
        // size order may have to move.
        const bool inOrder = (row == 0 || !lessThan(entry, m_entries[size_t(row) - 1]))
                             && (row + 1 == int(m_entries.size()) || !lessThan(m_entries[size_t(row) + 1], entry));
        if (inOrder) {
            m_entries[size_t(row)] = std::move(entry);
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
            return;
        }
    }
    // Otherwise the old row is removed. A present entry is then inserted at its sorted place, and
    // an entry that has gone just disappears.
    if (row >= 0) {
        beginRemoveRows({}, row, row);
        m_entries.erase(m_entries.begin() + row);
        endRemoveRows();
    }
    if (!present)
        return;
    Entry entry = m_entryMaker->make(info);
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
        if (change.folder == m_folder && !change.name.startsWith(QLatin1Char('.')) && !seen.contains(change.name)) {
            seen.insert(change.name);
            names << change.name;
        }
    if (names.isEmpty())
        return;
    // Many at once (a program renaming files in a loop), or while the folder is being read: the
    // folder is read again, away from the window, once however many there were.
    if (Reading() || names.size() > ChangesTakenInOneByOne) {
        requestReading(false);
        return;
    }
    for (const QString &name : names)
        takeIn(name);
}

QString TFileList::FilePath(const QModelIndex &index) const
{
    // An invalid index, or one past the last row, gives the folder itself.
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return m_folder;
    return m_folder + QLatin1Char('/') + m_entries[size_t(index.row())].name;
}

QModelIndex TFileList::IndexOf(const QString &path) const
{
    const QFileInfo info(path);
    // A path in another folder gives an invalid index; a path in this folder gives the index of
    // its name column.
    if (QDir::cleanPath(info.absolutePath()) != m_folder)
        return {};
    const int row = rowOf(info.fileName());
    return row < 0 ? QModelIndex() : index(row, NameColumn);
}

int TFileList::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the root has rows and columns.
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
    // Only the name column has an icon, and only the size column is aligned to the trailing edge.
    case Qt::DecorationRole: return index.column() == NameColumn ? QVariant(iconOf(entry)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == SizeColumn ? QVariant(Qt::AlignTrailing | Qt::AlignVCenter) : QVariant();
    default: return {};
    }
}

QVariant TFileList::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles are left to the base class.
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
    m_order = {column, order};
    // The rows are copied, the copy is sorted, and replaceKeepingSelection swaps it in so selected
    // rows follow their names. Later readings and takeIn also use the new m_order.
    std::vector<Entry> entries = m_entries;
    sortFileEntries(entries, NameOrder(), m_order);
    replaceKeepingSelection(std::move(entries));
}

QStringList TFileList::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *TFileList::mimeData(const QModelIndexList &indexes) const
{
    QList<QUrl> urls;
    // Only name-column indexes add a URL, so a row selected across all four columns gives one
    // file, not four.
    for (const QModelIndex &index : indexes)
        if (index.column() == NameColumn)
            urls << QUrl::fromLocalFile(FilePath(index));
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}
