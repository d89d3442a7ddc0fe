/*
 * Builds the Tags tab's trees from the program's data files and works out what a node inserts.
 * Each *.vht file gives one tag node from its first line, with one attribute child per further
 * line. The PHP tree starts as four categories with a placeholder child, each filled from its .dat
 * file on demand. TagsTab keeps the kind asked for (m_tagsKind) apart from the kind its nodes hold
 * (m_treeKind).
 */
#include "documents/sidepanel/TagLists.h"

#include "common/GeneralUtils.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFileInfo>

// CategoryNeedsLoading recognises an unloaded category by this child text.
const QString PhpLoadingText = QStringLiteral("Loading...");

namespace {

// Appended to attributes that take a value; AttributeNodeInsertion puts the caret between its
// quotes.
const QLatin1String kEmptyValue("=\"\"");

// Field Index (0-based) of an attribute line: the text up to the next comma, the rest of the line
// for the last field, without double quotes and trimmed.
QString attributeField(const QString &line, int index, int fieldCount)
{
    const QStringList parts = line.split(QLatin1Char(','));
    QString field;
    // The last field takes the rest of the line, commas included. For "a,b,c,d" with three fields,
    // field 2 is "c,d"; a missing field is empty.
    if (index < fieldCount - 1)
        field = parts.value(index);
    else if (index < parts.size())
        field = parts.mid(index).join(QLatin1Char(','));
    field.remove(QLatin1Char('"'));
    return field.trimmed();
}

} // namespace

QString TagNodeText(const QString &firstLine)
{
    const qsizetype open = firstLine.indexOf(QLatin1Char('<'));
    QString markup = open < 0 ? QString() : firstLine.mid(open);
    // The markup is cut at its first double quote and closed with ">" unless it already ends with
    // one.
    const qsizetype quote = markup.indexOf(QLatin1Char('"'));
    if (quote >= 0)
        markup.truncate(quote);
    if (markup == QLatin1String("<!--"))
        markup = QStringLiteral("<!-- -->");
    else if (!markup.endsWith(QLatin1Char('>')))
        markup += QLatin1Char('>');
    const qsizetype close = firstLine.indexOf(QLatin1String("</"));
    if (close >= 0)
        markup += firstLine.mid(close).chopped(1);
    markup.replace(QLatin1Char('\''), QLatin1Char('"'));
    return markup.toLower();
}

QString AttributeNodeText(const QString &line)
{
    QString text = attributeField(line, 0, 3);
    // The tests see the fields before lowering, so "custom" does not count; "Title,Custom" gives
    // the node title="".
    if (attributeField(line, 1, 3) == QLatin1String("Custom") || attributeField(line, 2, 3) == QLatin1String("Text"))
        text += kEmptyValue;
    return text.toLower();
}

SidePanelNode TagNodeFromLines(const QStringList &lines)
{
    SidePanelNode tag{TagNodeText(lines.value(0)), TagImages::Tag, {}, {}};
    for (qsizetype i = 1; i < lines.size(); ++i)
        tag.children.append(SidePanelNode{AttributeNodeText(lines[i]), TagImages::Attribute, {}, {}});
    return tag;
}

QStringList PhpCategories()
{
    return {QStringLiteral("Functions"), QStringLiteral("Keywords"), QStringLiteral("Predefined Constants"),
            QStringLiteral("Variables")};
}

bool TagsTab::LoadTagsTab(quint8 kind)
{
    // No kind keeps the one asked for last, or XHTML the first time; a tree already holding that
    // kind is not reloaded, and false is returned.
    if (kind != tkNone)
        m_tagsKind = kind;
    if (m_tagsKind == tkNone)
        m_tagsKind = tkXHTML;
    if (m_treeKind == m_tagsKind)
        return false;
    if (m_tagsKind == tkPHP) {
        loadPHPTags();
        return true;
    }
    const bool xhtml = m_tagsKind == tkXHTML;
    if (!loadTagFolder(xhtml ? QStringLiteral("XHTMLdata/") : QStringLiteral("tagdata/"), m_tagsKind))
        ShowMessage(QStringLiteral("Error loading Tags Tab!"));
    return true;
}

bool TagsTab::loadTagFolder(const QString &folderName, quint8 kind)
{
    // The kind is noted before reading, so a failed load is not retried for the same kind.
    m_treeKind = kind;
    m_nodes.clear();
    const QDir folder(Globals().ProgramFolder + folderName);
    bool ok = true;
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.vht")}, QDir::Files | QDir::Hidden)) {
        QByteArray bytes;
        // The first unreadable file ends the loop; the tags read so far stay and are sorted.
        if (!GeneralUtils::ReadFileText(file.filePath(), bytes)) {
            ok = false;
            break;
        }
        // An empty file names no tag; it is passed over.
        const QStringList lines = TextFileLines(bytes);
        if (!lines.isEmpty())
            m_nodes.append(TagNodeFromLines(lines));
    }
    SortNodes(m_nodes, true);
    return ok;
}

void TagsTab::loadPHPTags()
{
    m_treeKind = tkPHP;
    m_nodes.clear();
    for (const QString &category : PhpCategories()) {
        SidePanelNode node{category, TagImages::PhpCategory, {}, {}};
        node.children.append(SidePanelNode{PhpLoadingText, TagImages::PhpWord, {}, {}});
        m_nodes.append(node);
    }
    SortNodes(m_nodes, true);
}

bool TagsTab::CategoryNeedsLoading(int index) const
{
    // Only while the tree holds the PHP list and the category's first child is still the
    // placeholder.
    if (m_tagsKind != tkPHP || m_treeKind != tkPHP || index < 0 || index >= m_nodes.size())
        return false;
    const QList<SidePanelNode> &children = m_nodes[index].children;
    return !children.isEmpty() && children.first().text == PhpLoadingText;
}

void TagsTab::LoadPHPCategory(int index)
{
    if (index < 0 || index >= m_nodes.size() || m_nodes[index].children.isEmpty())
        return;
    SidePanelNode &category = m_nodes[index];
    const QString path = Globals().ProgramFolder + QStringLiteral("phpdata/") + category.text + QStringLiteral(".dat");
    QByteArray bytes;
    // The placeholder becomes, for example, "Data File Missing! (Functions.dat)", so
    // CategoryNeedsLoading stops reporting the category.
    if (!QFileInfo(path).isFile() || !GeneralUtils::ReadFileText(path, bytes)) {
        category.children.first().text = QStringLiteral("Data File Missing! (") + QFileInfo(path).fileName()
                                         + QLatin1Char(')');
        return;
    }
    category.children.removeFirst();
    for (const QString &word : TextFileLines(bytes))
        category.children.append(SidePanelNode{word, TagImages::PhpWord, {}, {}});
}

TagInsertion TagNodeInsertion(const QString &nodeText)
{
    TagInsertion insertion;
    insertion.isTagPair = true;
    // Splits at the first "</": "<b></b>" gives "<b>" and "</b>"; with none, the whole text is the
    // opening tag and the close is empty.
    const qsizetype close = nodeText.indexOf(QLatin1String("</"));
    insertion.openTag = (close < 0 ? nodeText : nodeText.left(close)).toUtf8();
    if (close >= 0)
        insertion.closeTag = nodeText.mid(close).toUtf8();
    return insertion;
}

TagInsertion AttributeNodeInsertion(const QString &nodeText, char charBeforeCaret)
{
    TagInsertion insertion;
    insertion.text = nodeText.toUtf8();
    if (charBeforeCaret != 0 && charBeforeCaret != ' ')
        insertion.text.prepend(' ');
    insertion.beforeTagEnd = charBeforeCaret == '>';
    // With a blank put first, ` title=""` is 9 bytes, and the offset 8 sits between the quotes.
    if (insertion.text.endsWith(kEmptyValue.data()))
        insertion.caretInText = int(insertion.text.size()) - 1;
    return insertion;
}

TagInsertion PhpWordInsertion(const QString &category, const QString &word)
{
    TagInsertion insertion;
    QString text = word;
    // Functions get "()"; a constant is cut at " (", so "E_ALL (integer)" inserts "E_ALL".
    if (category == QLatin1String("Functions"))
        text += QStringLiteral("()");
    else if (category == QLatin1String("Predefined Constants") && text.contains(QLatin1String(" (")))
        text.truncate(text.indexOf(QLatin1String(" (")));
    insertion.text = text.toUtf8();
    // The caret goes after the first "(": "strlen()" gives offset 7.
    const qsizetype paren = insertion.text.indexOf('(');
    if (paren >= 0)
        insertion.caretInText = int(paren) + 1;
    return insertion;
}
