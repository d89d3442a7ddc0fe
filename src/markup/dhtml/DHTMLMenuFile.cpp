#include "markup/dhtml/DHTMLMenuFile.h"

#include "common/GeneralUtils.h"
#include "common/IniFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPalette>

#include <functional>

namespace DHTMLMenu {

namespace {

constexpr int MaxDepth = 32;
constexpr qint64 MaxMenuFileSize = 4 * 1024 * 1024;

const QByteArray MainColors = "Main Colors";
const QByteArray SubColors = "Sub Colors";
const QByteArray OptionsSection = "Options";
const QByteArray Menus = "Menus";
const QByteArray MenuData = "MenuData";

// The keys of one colour section, in file order, with the field each one stores.
struct ColorKey {
    const char *suffix;
    QColor MenuColors::*field;
};
const ColorKey ColorKeys[] = {
    {"BG", &MenuColors::background}, {"MOBG", &MenuColors::mouseOverBackground},
    {"Font", &MenuColors::font},     {"FontMO", &MenuColors::mouseOverFont},
    {"Border", &MenuColors::border},
};

// A text or link that holds a line break cannot stand on one line: stored with blanks instead.
QString OneLine(QString text)
{
    return text.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QByteArray Numbered(const char *key, int index)
{
    return QByteArray(key) + QByteArray::number(index);
}

void ForEachItem(MenuTree &tree, const QStringList &parents,
                 const std::function<void(MenuItem &, const QStringList &)> &visit)
{
    for (MenuItem &item : tree) {
        const QStringList path = parents + QStringList{item.name};
        visit(item, path);
        ForEachItem(item.children, path, visit);
    }
}

void WriteColors(IniDocument &ini, const QByteArray &section, const QByteArray &prefix, const MenuColors &colors)
{
    for (const ColorKey &key : ColorKeys)
        ini.setInteger(section, prefix + key.suffix, ColorToStored(colors.*key.field));
}

MenuColors ReadColors(const IniDocument &ini, const QByteArray &section, const QByteArray &prefix)
{
    MenuColors colors;
    for (const ColorKey &key : ColorKeys)
        colors.*key.field = StoredToColor(ini.readInteger(section, prefix + key.suffix, 0));
    return colors;
}

int Bounded(const IniDocument &ini, const QByteArray &key, int fallback, int low, int high)
{
    return qBound(low, ini.readInteger(OptionsSection, key, fallback), high);
}

MenuOptions ReadOptions(const IniDocument &ini)
{
    MenuOptions o;
    o.main = ReadColors(ini, MainColors, "Main");
    o.sub = ReadColors(ini, SubColors, "Sub");
    o.horizontal = ini.readInteger(OptionsSection, "MenuType", 0) == 0;
    o.textAlign = Bounded(ini, "TextAlign", 0, 0, int(TextAlignChoices().size()) - 1);
    o.horzAlign = Bounded(ini, "HorzAlign", 0, 0, int(TextAlignChoices().size()) - 1);
    o.vertAlign = Bounded(ini, "VertAlign", 0, 0, int(VerticalAlignChoices().size()) - 1);
    o.menuTop = Bounded(ini, "MenuTop", 0, -MaxPosition, MaxPosition);
    o.menuLeft = Bounded(ini, "MenuLeft", 0, -MaxPosition, MaxPosition);
    o.leftPadding = Bounded(ini, "LeftPadding", 0, -MaxPosition, MaxPosition);
    o.topPadding = Bounded(ini, "TopPadding", 0, -MaxPosition, MaxPosition);
    o.borderWidth = Bounded(ini, "BorderWidth", 0, 0, MaxBorderWidth);
    o.unfoldOnClick = ini.readInteger(OptionsSection, "OnMouseOver", 0) == 1;
    o.fontName = ini.readString(OptionsSection, "MenuFont", QString());
    o.fontSize = Bounded(ini, "FontSize", 10, 0, MaxFontSize);
    o.fontBold = ini.readBool(OptionsSection, "FontBold", true);
    o.fontItalic = ini.readBool(OptionsSection, "FontItalic", true);
    const int arrows = ini.readInteger(OptionsSection, "Arrows", 0);
    o.arrows = arrows == 1 ? Arrows::Light : arrows == 2 ? Arrows::Dark : Arrows::None;
    o.keepHighlighted = ini.readBool(OptionsSection, "KeepHighlighted", true);
    o.borderBetween = ini.readBool(OptionsSection, "BorderBetween", true);
    return o;
}

void WriteOptions(IniDocument &ini, const MenuOptions &o)
{
    WriteColors(ini, MainColors, "Main", o.main);
    WriteColors(ini, SubColors, "Sub", o.sub);
    ini.setInteger(OptionsSection, "MenuType", o.horizontal ? 0 : 1);
    ini.setInteger(OptionsSection, "TextAlign", o.textAlign);
    ini.setInteger(OptionsSection, "HorzAlign", o.horzAlign);
    ini.setInteger(OptionsSection, "VertAlign", o.vertAlign);
    ini.setInteger(OptionsSection, "MenuTop", o.menuTop);
    ini.setInteger(OptionsSection, "MenuLeft", o.menuLeft);
    ini.setInteger(OptionsSection, "LeftPadding", o.leftPadding);
    ini.setInteger(OptionsSection, "TopPadding", o.topPadding);
    ini.setInteger(OptionsSection, "BorderWidth", o.borderWidth);
    ini.setInteger(OptionsSection, "OnMouseOver", o.unfoldOnClick ? 1 : 0);
    ini.setString(OptionsSection, "MenuFont", o.fontName);
    ini.setInteger(OptionsSection, "FontSize", o.fontSize);
    ini.setBool(OptionsSection, "FontBold", o.fontBold);
    ini.setBool(OptionsSection, "FontItalic", o.fontItalic);
    ini.setInteger(OptionsSection, "Arrows", int(o.arrows));
    ini.setBool(OptionsSection, "KeepHighlighted", o.keepHighlighted);
    ini.setBool(OptionsSection, "BorderBetween", o.borderBetween);
}

// Builds the tree of a menu file in time linear in its items, however many share a parent or a
// name. An item is known by its place: its index among its siblings at each level from the root
// down. Items are only appended while a file is read, so a place never changes, and places
// compare as tree order does (an item comes after its ancestors and before their later siblings).
class TreeBuilder
{
public:
    using Place = QList<qsizetype>;

    // The place of the last item in tree order (at any level) with that name.
    std::optional<Place> LastNamed(const QString &name) const
    {
        const auto found = m_lastNamed.constFind(name);
        return found == m_lastNamed.cend() ? std::nullopt : std::optional<Place>(*found);
    }

    Place AddRoot(const MenuItem &data)
    {
        m_tree.append(data);
        return Added({}, m_tree);
    }

    // The child of Parent that a path element names: the last one whose name matches; a new last
    // child with Data and that name otherwise.
    Place FindOrAddChild(const Place &parent, const QString &name, const MenuItem &data)
    {
        const auto found = m_lastChild.constFind(ChildKey(parent, name));
        if (found != m_lastChild.cend())
            return parent + Place{*found};
        MenuItem item = data;
        item.name = name;
        item.children.clear();
        MenuTree &siblings = At(parent).children;
        siblings.append(item);
        return Added(parent, siblings);
    }

    MenuTree Take() { return std::move(m_tree); }

private:
    static QString ChildKey(const Place &parent, const QString &name)
    {
        QString key;
        for (const qsizetype index : parent)
            key += QString::number(index) + QLatin1Char('/');
        return key + QLatin1Char('|') + name;
    }

    MenuItem &At(const Place &place)
    {
        MenuTree *level = &m_tree;
        MenuItem *item = nullptr;
        for (const qsizetype index : place) {
            item = &(*level)[index];
            level = &item->children;
        }
        return *item;
    }

    // Records the item just appended to Siblings, the children of Parent.
    Place Added(const Place &parent, const MenuTree &siblings)
    {
        const Place place = parent + Place{siblings.size() - 1};
        const QString &name = siblings.last().name;
        m_lastChild.insert(ChildKey(parent, name), siblings.size() - 1);
        const auto known = m_lastNamed.find(name);
        if (known == m_lastNamed.end())
            m_lastNamed.insert(name, place);
        else if (*known < place)
            *known = place;
        return place;
    }

    MenuTree m_tree;
    QHash<QString, Place> m_lastNamed;
    QHash<QString, qsizetype> m_lastChild; // by parent place and name: the index of the last child so named
};

MenuTree ReadTree(const IniDocument &ini)
{
    // The two sections are read once: looking each key up in the document would search the whole
    // section for every item.
    const IniSection menus = ini.section(Menus);
    const IniSection menuData = ini.section(MenuData);
    // A count larger than the items the file holds is bounded by the keys present.
    const int listed = menus.readInteger("MenuCount", 0);
    const int count = qBound(0, listed, int(menus.keyCount()) - 1);
    TreeBuilder tree;
    for (int i = 0; i < count; ++i) {
        const QString path = menus.readString("Menu_" + QByteArray::number(i), QString());
        MenuItem data;
        data.name = menuData.readString("MenuName_" + QByteArray::number(i), QString());
        data.text = menuData.readString("MenuText_" + QByteArray::number(i), QString());
        data.link = menuData.readString("MenuLink_" + QByteArray::number(i), QString());
        data.height = qBound(0, menuData.readInteger(Numbered("MenuHeight", i), 0), MaxItemSize);
        data.width = qBound(0, menuData.readInteger(Numbered("MenuWidth", i), 0), MaxItemSize);
        // Deeper paths than any menu needs are cut, so a crafted file cannot nest without end.
        const QStringList elements = path.split(QLatin1Char('\\')).mid(0, MaxDepth);
        std::optional<TreeBuilder::Place> node = tree.LastNamed(elements.first());
        if (!node) {
            // A file without the item's name names the new root by its path.
            if (data.name.isEmpty())
                data.name = elements.first();
            node = tree.AddRoot(data);
        }
        for (qsizetype e = 1; e < elements.size(); ++e)
            node = tree.FindOrAddChild(*node, elements[e], data);
    }
    return tree.Take();
}

} // namespace

int ColorToStored(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor StoredToColor(int value)
{
    if (value >= 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    // A system colour: its index in the low byte. The common ones map to the palette's roles.
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
    case 5: return palette.color(QPalette::Base); // window background
    case 8: return palette.color(QPalette::Text); // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);
    case 18: return palette.color(QPalette::ButtonText);
    default: return palette.color(QPalette::WindowText);
    }
}

bool SaveMenuFile(const QString &fileName, MenuTree &tree, const MenuOptions &options, QString &error)
{
    AssignNames(tree);
    const bool saved = IniFiles::Update(fileName, [&](IniDocument &ini) {
        ini.removeSection(Menus);
        ini.removeSection(MenuData);
        WriteOptions(ini, options);
        ini.setInteger(Menus, "MenuCount", CountItems(tree));
        int i = 0;
        bool stored = true;
        ForEachItem(tree, {}, [&](MenuItem &item, const QStringList &path) {
            const QByteArray n = QByteArray::number(i);
            stored = ini.setString(Menus, "Menu_" + n, path.join(QLatin1Char('\\'))) && stored;
            stored = ini.setString(MenuData, "MenuName_" + n, item.name) && stored;
            stored = ini.setString(MenuData, "MenuText_" + n, OneLine(item.text)) && stored;
            stored = ini.setString(MenuData, "MenuLink_" + n, OneLine(item.link)) && stored;
            ini.setInteger(MenuData, Numbered("MenuHeight", i), item.height);
            ini.setInteger(MenuData, Numbered("MenuWidth", i), item.width);
            ++i;
        });
        return stored;
    });
    if (!saved)
        error = QStringLiteral("The menu could not be saved to\n\n") + fileName + QStringLiteral("\n\n")
                + IniFiles::WriteFailureReason(fileName);
    return saved;
}

std::optional<MenuDesign> LoadMenuFile(const QString &fileName, QString &error)
{
    if (QFileInfo(fileName).size() > MaxMenuFileSize) {
        error = QStringLiteral("This is not a DHTML menu file:\n\n") + fileName;
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = IniFiles::ReadBytes(fileName);
    if (!bytes || !GeneralUtils::FileExists(fileName)) {
        error = QStringLiteral("The menu file could not be read:\n\n") + fileName;
        return std::nullopt;
    }
    const IniDocument ini = IniDocument::fromBytes(*bytes);
    if (GeneralUtils::LooksBinary(*bytes) || !ini.isWellFormed()) {
        error = QStringLiteral("This is not a DHTML menu file:\n\n") + fileName;
        return std::nullopt;
    }
    return MenuDesign{ReadTree(ini), ReadOptions(ini)};
}

} // namespace DHTMLMenu
