/*
 * Reads the script library's tagged text files into TItem records and builds a category-over-item
 * node tree from them. Refresh walks the source folder with TXRFileFinder and reads only title and
 * category per file. It then files each item under a category node, matched by exact text.
 * FindByFileName, reached through ItemFromNode, reads the remaining sections on first use.
 * ItemSection finds a tag pair in a lowercased copy and then cuts the value from the original
 * bytes. ScriptLibrary pairs one TWebItem with its program sub-folder and marks it loaded only
 * after a successful scan.
 */
#include "documents/sidepanel/WebItem.h"

#include "common/GeneralUtils.h"
#include "common/XRFileFinder.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Delphi's Trim: blanks and control characters off both ends.
QByteArray trimmed(const QByteArray &text)
{
    // Bytes are compared unsigned, so only 0x00–0x20 are trimmed and bytes from 0x80 up stay; an
    // all-blank input gives an empty result.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= ' ')
        ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.mid(start, end - start);
}

// Assigns only when both tags exist, which is how a missing section leaves the field's earlier
// value in place.
void readSection(const QByteArray &text, const char *name, QByteArray &field)
{
    bool found = false;
    const QByteArray value = ItemSection(text, name, &found);
    if (found)
        field = value;
}

} // namespace

QByteArray ItemSection(const QByteArray &text, const char *name, bool *found)
{
    // toLower keeps every byte at its position, so offsets found in the lowercased copy can be
    // used to cut the original text.
    const QByteArray lower = text.toLower();
    const QByteArray tagName = QByteArray(name).toLower();
    const QByteArray open = "<vh" + tagName + '>';
    const QByteArray close = "</vh" + tagName + '>';
    const qsizetype openAt = lower.indexOf(open);
    // The closing tag is searched from the start, not after the opening tag; when it comes first,
    // Found is still true but the value is empty.
    const qsizetype closeAt = lower.indexOf(close);
    if (found)
        *found = openAt >= 0 && closeAt >= 0;
    if (openAt < 0 || closeAt < 0)
        return {};
    const qsizetype valueAt = openAt + open.size();
    if (closeAt < valueAt)
        return {};
    return trimmed(text.mid(valueAt, closeAt - valueAt));
}

void TItem::LoadTags(bool full)
{
    QByteArray text;
    // An unreadable or empty file returns before ItemState changes, so the item stays isEmpty or
    // keeps its earlier state.
    if (!GeneralUtils::ReadFileText(FileName, text) || text.isEmpty())
        return;
    readSection(text, "Title", Title);
    readSection(text, "Category", Category);
    ItemState = isTitled;
    if (!full)
        return;
    readSection(text, "Description", Description);
    readSection(text, "Instructions", Instructions);
    readSection(text, "HeadContent", Head);
    readSection(text, "BodyContent", Body);
    readSection(text, "ElementName", ElementName);
    readSection(text, "ElementAction", ElementAction);
    readSection(text, "ExtraData", ExtraData);
    // A full read also reads title and category again, so FindByFileName refreshes those fields
    // too.
    ItemState = isFilled;
}

TItem &TItems::Add()
{
    return m_items.emplace_back();
}

TItem *TItems::FindByFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return nullptr;
    for (TItem &item : m_items) {
        if (item.FileName != fileName)
            continue;
        // Items from Refresh are only isTitled, so the first lookup pays for the full read and
        // later lookups return at once.
        if (item.ItemState != isFilled)
            item.LoadTags(true);
        return &item;
    }
    return nullptr;
}

bool TWebItem::SetSourceDir(const QString &folder, QString *error)
{
    if (!QFileInfo(folder).isDir()) {
        if (error)
            *error = QStringLiteral("Source Directory not found!");
        return false;
    }
    m_sourceDir = GeneralUtils::AddTrailingBackslash(folder);
    return true;
}

bool TWebItem::LoadFolder(const QString &folder, QString *error)
{
    return SetSourceDir(folder, error) && Refresh();
}

bool TWebItem::Refresh()
{
    // Both lists are cleared before the folder is checked, so a failed refresh leaves no items and
    // an empty tree.
    m_resources.Clear();
    m_tree.clear();
    if (m_sourceDir.isEmpty() || !QFileInfo(m_sourceDir).isDir())
        return false;
    TXRFileFinder finder;
    finder.SetAttributes(ffArchive | ffReadonly);
    finder.SetSubfolders(true);
    if (!finder.SetLocation(m_sourceDir) || !finder.SetFilename(Filter))
        return false;
    finder.OnFound = [&](const QString &folder, TXRFileInfo &file) {
        if (file.IsFolder())
            return;
        // The limit is checked before adding; with MaxItems 3, the fourth file aborts the scan and
        // three items remain.
        if (MaxItems != -1 && m_resources.Count() >= MaxItems) {
            finder.Abort();
            return;
        }
        // The reference stays valid while later items are added, because m_items is a deque.
        TItem &item = m_resources.Add();
        item.FileName = folder + file.Name;
        item.LoadTags(false);
        addItemNode(item);
    };
    finder.Execute();
    return true;
}

void TWebItem::addItemNode(const TItem &item)
{
    const QString category = QString::fromUtf8(item.Category);
    // This is a linear scan, so an item whose category is empty goes under a node with empty text.
    auto found = std::find_if(m_tree.begin(), m_tree.end(),
                              [&](const SidePanelNode &node) { return node.text == category; });
    if (found == m_tree.end()) {
        m_tree.append(SidePanelNode{category, FolderImage, {}, {}});
        // New categories are appended at the end, which keeps them in the order met until SortTree
        // runs.
        found = m_tree.end() - 1;
    }
    found->children.append(SidePanelNode{QString::fromUtf8(item.Title), ItemImage, item.FileName, {}});
}

QByteArray ItemPreviewText(const TItem &item)
{
    QByteArray text = "Description:\r\n" + item.Description + "\r\n\r\nInstructions:\r\n" + item.Instructions
                      + "\r\n\r\nInserts to:\r\n";
    // Body empty and Head set gives "Document Head"; both set gives "Document Body and Document
    // Head"; neither leaves the line empty.
    if (!item.Body.isEmpty())
        text += "Document Body";
    if (!item.Head.isEmpty())
        text += item.Body.isEmpty() ? "Document Head" : " and Document Head";
    return text + "\r\n\r\n" + item.ElementAction + "\r\n" + item.ElementName;
}

ScriptLibrary::ScriptLibrary(Kind kind) : m_kind(kind)
{
    m_items.FolderImage = 5;
    m_items.ItemImage = kind == Javascript ? 7 : 2;
}

QString ScriptLibrary::Folder() const
{
    return Globals().ProgramFolder + (m_kind == Javascript ? QStringLiteral("Javascript/") : QStringLiteral("Dhtml/"));
}

bool ScriptLibrary::LoadScriptLibrary(bool force, QString *error)
{
    if (m_loaded && !force)
        return false;
    // The flag is cleared first, so a failed load leaves Loaded false and the next call tries
    // again even without Force.
    m_loaded = false;
    if (!m_items.LoadFolder(Folder(), error))
        return false;
    m_items.SortTree();
    m_loaded = true;
    return true;
}
