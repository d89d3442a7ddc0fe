/*
 * Turns a menu tree and its options into script text. Items are named by their place in the tree,
 * each item becomes one array line, and the template's placeholders are filled with those lines
 * and with option values written as colours, flags, numbers or words. BuildMenuCode drives it all:
 * it evens out the template's line ends, calls BuildMenuArrays, fills each placeholder once, then
 * evens out the line ends again. BuildMenuArrays names the tree it is given, so the caller's tree
 * changes. The colour conversions and choice lists are also used by the designer form and the file
 * code.
 */
#include "markup/dhtml/DHTMLMenuCode.h"

#include "common/ScriptStrings.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace DHTMLMenu {

namespace {

// Every generated line ends with CR LF, so the output has one line-end style whatever the template
// used.
const QString CrLf = QStringLiteral("\r\n");

// Booleans go into the script as the digits 1 and 0.
QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// An index outside the list is clamped to the first or last choice, and the word is lower-cased.
// For example, index 7 with three choices gives "right", and index 1 gives "center".
QString ChoiceText(const QStringList &choices, int index)
{
    return choices.value(qBound(0, index, int(choices.size()) - 1)).toLower();
}

// Visits in pre-order: an item comes before its children, and a child's whole subtree comes before
// that child's next sibling.
void ForEachItem(const MenuTree &tree, const std::function<void(const MenuItem &)> &visit)
{
    for (const MenuItem &item : tree) {
        visit(item);
        ForEachItem(item.children, visit);
    }
}

// Children are numbered from 1 in list order, at every depth: the second child of "Menu1" is
// "Menu1_2" and its first child is "Menu1_2_1". The parent's name must already be set, which is
// why AssignNames names each root before it recurses.
void NameChildren(MenuItem &parent)
{
    int place = 0;
    for (MenuItem &child : parent.children) {
        child.name = parent.name + QLatin1Char('_') + QString::number(++place);
        NameChildren(child);
    }
}

// The fourth field is the number of direct children, the third is always empty, then come height
// and width. An item with two sub items and the default size ends with ,"",2,20,80);
QString ItemLine(const MenuItem &item)
{
    return item.name + QStringLiteral("=new Array(\"") + ScriptStrings::Literal(item.text) + QStringLiteral("\",\"")
           + ScriptStrings::Literal(item.link) + QStringLiteral("\",\"\",") + QString::number(item.children.size())
           + QLatin1Char(',') + QString::number(item.height) + QLatin1Char(',') + QString::number(item.width)
           + QStringLiteral(");") + CrLf;
}

// The indent is the number of "_" in the name plus one: "Menu1_2" gets two blanks and "Menu1_2_1"
// gets three. It relies on AssignNames having run. Each child's subtree is written before its next
// sibling.
void AppendLines(const MenuItem &item, QString &text)
{
    for (const MenuItem &child : item.children) {
        text += QString(child.name.count(QLatin1Char('_')) + 1, QLatin1Char(' ')) + ItemLine(child);
        AppendLines(child, text);
    }
}

// The text as lines, each ended by CR LF, whatever line ends it had.
QString AsCrLfLines(const QString &text)
{
    // Empty input gives empty output, not a lone CR LF.
    if (text.isEmpty())
        return {};
    // "\r\n" comes first in the alternation, so a CR LF pair counts as one break, not two.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A trailing break leaves an empty last piece. Dropping it keeps "a\nb\n" as "a\r\nb\r\n"
    // rather than adding a blank line; text with no trailing break gains one.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines.join(CrLf) + CrLf;
}

} // namespace

const QStringList &TextAlignChoices()
{
    // MenuOptions and menu files store indexes into this list, so a new choice inserted in the
    // middle would shift saved values.
    static const QStringList choices{QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
    return choices;
}

const QStringList &VerticalAlignChoices()
{
    static const QStringList choices{QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom"),
                                     QStringLiteral("Static")};
    return choices;
}

// Each channel is padded to two digits, so QColor(0, 128, 255) gives "0080FF". Alpha is dropped.
QString ColorToHex(const QColor &color)
{
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor HexToColor(const QString &text)
{
    bool ok = false;
    // The whole trimmed text must be hexadecimal: a leading "#" or any other character fails and
    // gives black. Longer numbers keep only their low 24 bits, so "1FF0000" gives red.
    const quint64 value = text.trimmed().toULongLong(&ok, 16);
    if (!ok)
        return QColor(Qt::black);
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

void AssignNames(MenuTree &tree)
{
    // Roots are numbered from 1 in list order. Names are rebuilt on every call, so any earlier
    // names, such as those read from a file, are overwritten.
    int place = 0;
    for (MenuItem &root : tree) {
        root.name = QStringLiteral("Menu") + QString::number(++place);
        NameChildren(root);
    }
}

int CountItems(const MenuTree &tree)
{
    int count = 0;
    ForEachItem(tree, [&count](const MenuItem &) { ++count; });
    return count;
}

QString BuildMenuArrays(MenuTree &tree)
{
    // Names must exist before any line is written, because ItemLine and the indent in AppendLines
    // read them.
    AssignNames(tree);
    QString text;
    for (const MenuItem &root : tree) {
        text += CrLf + ItemLine(root);
        AppendLines(root, text);
    }
    return text;
}

bool ReplacePlaceholder(QString &text, const QString &placeholder, const QString &value)
{
    // Only the first occurrence is replaced, and later copies stay in the text. BuildMenuCode
    // ignores the result, so a template without some placeholder just produces code without that
    // value.
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0)
        return false;
    text.replace(at, placeholder.size(), value);
    return true;
}

QString BuildMenuCode(const QString &templateText, MenuTree &tree, const MenuOptions &o)
{
    // With Arrows::None the ShowArrow flag is 0, yet the dark array is still filled in.
    const QString lightArrows = QStringLiteral("var Arrws=['tri.gif',5,10,'tridown.gif',10,5,'trileft.gif',5,10];");
    const QString darkArrows = QStringLiteral(
        "var Arrws=['tridark.gif',5,10,'tridarkdown.gif',10,5,'tridarkleft.gif',5,10];");
    // "%NoOffFirstLineMenus%" gets the number of roots, not of all items. Several placeholders get
    // fixed values that no option controls.
    const QList<std::pair<const char *, QString>> values{
        {"%menu%", BuildMenuArrays(tree)},
        {"%NoOffFirstLineMenus%", QString::number(tree.size())},
        {"%LowBgColor%", ColorToHex(o.main.background)},
        {"%LowSubBgColor%", ColorToHex(o.sub.background)},
        {"%HighBgColor%", ColorToHex(o.main.mouseOverBackground)},
        {"%HighSubBgColor%", ColorToHex(o.sub.mouseOverBackground)},
        {"%FontLowColor%", ColorToHex(o.main.font)},
        {"%FontSubLowColor%", ColorToHex(o.sub.font)},
        {"%FontHighColor%", ColorToHex(o.main.mouseOverFont)},
        {"%FontSubHighColor%", ColorToHex(o.sub.mouseOverFont)},
        {"%BorderColor%", ColorToHex(o.main.border)},
        {"%BorderSubColor%", ColorToHex(o.sub.border)},
        {"%BorderWidth%", QString::number(o.borderWidth)},
        {"%BorderBtwnElmnts%", Flag(o.borderBetween)},
        {"%FontFamily%", ScriptStrings::Literal(o.fontName)},
        {"%FontSize%", QString::number(o.fontSize)},
        {"%FontBold%", Flag(o.fontBold)},
        {"%FontItalic%", Flag(o.fontItalic)},
        {"%MenuTextCentered%", ChoiceText(TextAlignChoices(), o.textAlign)},
        {"%MenuCentered%", ChoiceText(TextAlignChoices(), o.horzAlign)},
        {"%MenuVerticalCentered%", ChoiceText(VerticalAlignChoices(), o.vertAlign)},
        {"%ChildOverlap%", QStringLiteral(".2")},
        {"%ChildVerticalOverlap%", QStringLiteral(".2")},
        {"%StartTop%", QString::number(o.menuTop)},
        {"%StartLeft%", QString::number(o.menuLeft)},
        {"%VerCorrect%", QStringLiteral("0")},
        {"%HorCorrect%", QStringLiteral("0")},
        {"%LeftPaddng%", QString::number(o.leftPadding)},
        {"%TopPaddng%", QString::number(o.topPadding)},
        {"%FirstLineHorizontal%", Flag(o.horizontal)},
        {"%MenuFramesVertical%", QStringLiteral("1")},
        {"%DissapearDelay%", QStringLiteral("1000")},
        {"%TakeOverBgColor%", QStringLiteral("1")},
        {"%FirstLineFrame%", QStringLiteral("navig")},
        {"%SecLineFrame%", QStringLiteral("space")},
        {"%DocTargetFrame%", QStringLiteral("space")},
        {"%TargetLoc%", QString()},
        {"%HideTop%", QStringLiteral("0")},
        {"%MenuWrap%", QStringLiteral("1")},
        {"%RightToLeft%", QStringLiteral("0")},
        {"%UnfoldsOnClick%", Flag(o.unfoldOnClick)},
        {"%WebMasterCheck%", QStringLiteral("0")},
        {"%ShowArrow%", Flag(o.arrows != Arrows::None)},
        {"%arrows%", o.arrows == Arrows::Light ? lightArrows : darkArrows},
        {"%KeepHilite%", Flag(o.keepHighlighted)},
    };
    // The template's line ends are evened out before filling, and the result again after, because
    // inserted values carry CR LF. This also guarantees a final CR LF.
    QString text = AsCrLfLines(templateText);
    for (const auto &[placeholder, value] : values)
        ReplacePlaceholder(text, QString::fromLatin1(placeholder), value);
    return AsCrLfLines(text);
}

// The base element comes before the menu code, so relative picture names in the arrow array
// resolve against BaseUrl.
QString BuildPreviewPage(const QString &menuCode, const QString &baseUrl)
{
    return QStringLiteral("<html><head><base href=\"") + baseUrl + QStringLiteral("\"></head><body>") + menuCode
           + QStringLiteral("</body></html>") + CrLf;
}

} // namespace DHTMLMenu
