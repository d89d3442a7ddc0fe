#pragma once
// The Tags page's data: the tag lists (one *.vht file a tag in "tagdata/" for HTML and
// "XHTMLdata/" for XHTML, below the program folder) and the PHP word lists ("phpdata/" +
// category + ".dat"), as trees of SidePanelNode, and what a node of them inserts.
//
// A tag-list file, CR LF or LF lines: line 1 holds the tag's opening markup and, optionally, its
// closing markup, each in double quotes, separated by a comma, attribute values in single quotes
// ("<A HREF=''>","</A>"); every further line is one attribute as three comma-separated fields:
// name, kind, second kind. An attribute whose kind is "Custom" or whose second kind is "Text" is
// offered with an empty value: followed by ="".
#include "documents/sidepanel/SidePanelNode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TagImages {
constexpr int Tag = 8;
constexpr int Attribute = 7;
constexpr int PhpCategory = 10;
constexpr int PhpWord = 12;
} // namespace TagImages

// The kinds of list of the Tags page.
enum TagsKindValue : quint8 { tkNone = 0, tkHTML = 1, tkPHP = 2, tkXHTML = 3 };

// The node text of a tag file's line 1 ("<A HREF=''>","</A>" gives <a href=""></a>).
QString TagNodeText(const QString &firstLine);
// The node text of an attribute line ("Target,Custom," gives target="").
QString AttributeNodeText(const QString &line);
// The tag node of one tag file's lines (at least one line).
SidePanelNode TagNodeFromLines(const QStringList &lines);

// The placeholder child of a PHP category that has not been read yet.
extern const QString PhpLoadingText;
// The four PHP categories, in the order they are added.
QStringList PhpCategories();

// The Tags page: the kind chosen, the kind the tree holds, and the tree.
class TagsTab
{
public:
    // TagsKind := Kind unless Kind is 0, then 3 when it is still 0; fills the tree for that kind
    // unless it holds that kind already. A tag file that cannot be read ends the loading with the
    // message "Error loading Tags Tab!"; the nodes read so far stay. True when the tree changed.
    bool LoadTagsTab(quint8 kind);

    quint8 TagsKind() const { return m_tagsKind; }
    // The kind the tree holds (0 before the first load).
    quint8 TreeKind() const { return m_treeKind; }
    const QList<SidePanelNode> &Nodes() const { return m_nodes; }

    // Whether expanding the top-level node Index should read its category: the PHP list is shown
    // and the node's only child is the placeholder.
    bool CategoryNeedsLoading(int index) const;
    // Replaces the placeholder of the category node Index by the lines of its file, or names the
    // missing file in it: "Data File Missing! (" + file name + ")".
    void LoadPHPCategory(int index);

private:
    bool loadTagFolder(const QString &folderName, quint8 kind);
    void loadPHPTags();

    quint8 m_tagsKind = tkNone;
    quint8 m_treeKind = tkNone;
    QList<SidePanelNode> m_nodes;
};

// What a Tags-tree node puts into the document.
struct TagInsertion {
    QByteArray openTag; // a tag node: wrapped around the selection with closeTag
    QByteArray closeTag;
    QByteArray text;           // an attribute or PHP word: inserted at the caret
    int caretInText = -1;      // where the caret goes inside Text (-1: after it)
    bool beforeTagEnd = false; // an attribute typed right after ">": goes in before that ">"
    bool isTagPair = false;
};

// A tag node: the text before "</" opens, the rest closes (none: all of it opens).
TagInsertion TagNodeInsertion(const QString &nodeText);
// An attribute node, given the character before the caret (0 at the very start of the text): a
// blank goes in front unless that character is a blank; before a ">" the attribute goes inside the
// tag. The caret goes between the quotes of ="" when it has them.
TagInsertion AttributeNodeInsertion(const QString &nodeText, char charBeforeCaret);
// A PHP word under its category: "()" after a function, a constant's description " (…" left
// out; the caret just after the first "(" when there is one.
TagInsertion PhpWordInsertion(const QString &category, const QString &word);
