#pragma once
// The script library of the Javascript and DHTML pages: one text file a script, below a folder
// (sub-folders included), with tagged sections "<vhTitle>…</vhTitle>" and so on (tags matched
// without regard to case; a value is the text between the first opening and the first closing
// tag of the file, trimmed of blanks and control characters; nothing is decoded, tags do not nest).
// TWebItem scans such a folder into categories over items; an item's other sections are read when
// it is first selected, edited or inserted. Values are the file's bytes.
#include "documents/sidepanel/SidePanelNode.h"

#include <QByteArray>
#include <QString>

#include <deque>

enum TItemState { isEmpty, isTitled, isFilled };

// The value of the section Name ("Title" for <vhTitle>) in Text; Found is false when either tag
// is missing.
QByteArray ItemSection(const QByteArray &text, const char *name, bool *found = nullptr);

class TItem
{
public:
    TItemState ItemState = isEmpty;
    QString FileName;
    QByteArray Title;
    QByteArray Category;
    QByteArray Description;
    QByteArray Instructions;
    QByteArray Head;
    QByteArray Body;
    QByteArray ElementName;
    QByteArray ElementAction;
    QByteArray ExtraData;

    // Reads the file: title and category (then isTitled), and with Full the other sections too
    // (then isFilled). A missing section keeps the field's value; an empty or unreadable file
    // changes nothing.
    void LoadTags(bool full);
};

class TItems
{
public:
    TItem &Add();
    int Count() const { return int(m_items.size()); }
    TItem &GetItem(int index) { return m_items[std::size_t(index)]; }
    void Clear() { m_items.clear(); }
    // The first item of that file (exact spelling), read fully first when it is not yet; null for
    // an empty name or none.
    TItem *FindByFileName(const QString &fileName);

private:
    std::deque<TItem> m_items; // items keep their address while others are added
};

class TWebItem
{
public:
    QString Filter = QStringLiteral("*.xml");
    int FolderImage = -1;
    int ItemImage = -1;
    int MaxItems = -1; // -1: no limit

    // Error "Source Directory not found!" when the folder does not exist; stored with a trailing "/".
    bool SetSourceDir(const QString &folder, QString *error = nullptr);
    QString SourceDir() const { return m_sourceDir; }

    // SetSourceDir, then Refresh.
    bool LoadFolder(const QString &folder, QString *error = nullptr);
    // Rescans the source folder: every file matching Filter, sub-folders included, becomes a titled
    // item under the node of its category (categories compared with letter case significant, in
    // the order met). False when the folder does not exist.
    bool Refresh();

    TItems &Resources() { return m_resources; }
    // Categories over items; each item node holds its file.
    const QList<SidePanelNode> &Tree() const { return m_tree; }
    void SortTree() { SortNodes(m_tree, true); }
    // The item of an item node, read fully on first use; null for a category node.
    TItem *ItemFromNode(const SidePanelNode &node) { return m_resources.FindByFileName(node.fileName); }

private:
    void addItemNode(const TItem &item);

    QString m_sourceDir;
    TItems m_resources;
    QList<SidePanelNode> m_tree;
};

// The preview of an item: its description, instructions, where it inserts and its body attribute,
// with CR LF line breaks.
QByteArray ItemPreviewText(const TItem &item);

// One of the two libraries of the side panel, loaded once unless forced.
class ScriptLibrary
{
public:
    enum Kind { Javascript = 0, Dhtml = 1 };
    explicit ScriptLibrary(Kind kind);

    // Loads ProgramFolder + "Javascript/" or "Dhtml/" the first time, or again with Force; the tree
    // is sorted by text. A missing folder gives "Source Directory not found!" and is tried again
    // next time. True when the tree was (re)loaded.
    bool LoadScriptLibrary(bool force, QString *error = nullptr);
    bool Loaded() const { return m_loaded; }
    TWebItem &Items() { return m_items; }
    QString Folder() const;

private:
    Kind m_kind;
    bool m_loaded = false;
    TWebItem m_items;
};
