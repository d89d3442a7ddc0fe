#include "markup/dhtml/DHTMLMenuFile.h"

#include "common/GeneralUtils.h"
#include "common/IniFiles.h"

#include <QApplication>
#include <QFileInfo>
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

// The item that a path element names: a child of Parent (or a root when Parent is none) whose
// name matches, the last one when several do; a new last child otherwise.
MenuItem &FindOrAddChild(MenuTree &siblings, const QString &name, const MenuItem &data)
{
    for (qsizetype i = siblings.size() - 1; i >= 0; --i)
        if (siblings[i].name == name)
            return siblings[i];
    MenuItem item = data;
    item.name = name;
    item.children.clear();
    siblings.append(item);
    return siblings.last();
}

// The last item in tree order (at any level) with that name.
MenuItem *FindLastNamed(MenuTree &tree, const QString &name)
{
    MenuItem *found = nullptr;
    ForEachItem(tree, {}, [&](MenuItem &item, const QStringList &) {
        if (item.name == name)
            found = &item;
    });
    return found;
}

MenuTree ReadTree(const IniDocument &ini)
{
    // A count larger than the items the file holds is bounded by the keys present.
    const int listed = ini.readInteger(Menus, "MenuCount", 0);
    const int count = qBound(0, listed, int(ini.keyNames(Menus).size()) - 1);
    MenuTree tree;
    for (int i = 0; i < count; ++i) {
        const QString path = ini.readString(Menus, "Menu_" + QByteArray::number(i), QString());
        MenuItem data;
        data.name = ini.readString(MenuData, "MenuName_" + QByteArray::number(i), QString());
        data.text = ini.readString(MenuData, "MenuText_" + QByteArray::number(i), QString());
        data.link = ini.readString(MenuData, "MenuLink_" + QByteArray::number(i), QString());
        data.height = qBound(0, ini.readInteger(MenuData, Numbered("MenuHeight", i), 0), MaxItemSize);
        data.width = qBound(0, ini.readInteger(MenuData, Numbered("MenuWidth", i), 0), MaxItemSize);
        // Deeper paths than any menu needs are cut, so a crafted file cannot nest without end.
        const QStringList elements = path.split(QLatin1Char('\\')).mid(0, MaxDepth);
        MenuItem *node = FindLastNamed(tree, elements.first());
        if (!node) {
            // A file without the item's name names the new root by its path.
            if (data.name.isEmpty())
                data.name = elements.first();
            tree.append(data);
            node = &tree.last();
        }
        for (qsizetype e = 1; e < elements.size(); ++e)
            node = &FindOrAddChild(node->children, elements[e], data);
    }
    return tree;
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
