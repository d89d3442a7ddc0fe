#pragma once
// The drop-down menu of the DHTML menu designer as plain data, and the script text built from it:
// the menu arrays (one line per item) and the shipped template "dhtml.dat" with its placeholders
// filled in. Nothing here touches a widget or a file, so every rule is tested with tables.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace DHTMLMenu {

// One item of the menu tree. New items get the link "http://" and 80 x 20 pixels.
struct MenuItem {
    QString text;
    QString link = QStringLiteral("http://");
    int height = 20;
    int width = 80;
    QString name; // the item's script name ("Menu1", "Menu1_2"), given by AssignNames
    QList<MenuItem> children;
};
using MenuTree = QList<MenuItem>;

// The five colours of one menu level.
struct MenuColors {
    QColor background = QColor(0x00, 0x80, 0xFF);
    QColor mouseOverBackground = QColor(0x00, 0x9C, 0xE8);
    QColor font = Qt::white;
    QColor mouseOverFont = Qt::blue;
    QColor border = Qt::black;
};

enum class Arrows { None = 0, Light = 1, Dark = 2 };

// Everything on the Colors and Options tabs, with the designer's start values.
struct MenuOptions {
    MenuColors main;
    MenuColors sub;
    int borderWidth = 1;
    bool borderBetween = true;
    int textAlign = 0; // index in TextAlignChoices
    int horzAlign = 0; // index in TextAlignChoices
    int vertAlign = 0; // index in VerticalAlignChoices
    int menuTop = 1;
    int menuLeft = 1;
    int leftPadding = 3;
    int topPadding = 2;
    bool unfoldOnClick = false;
    QString fontName = QStringLiteral("Tahoma, Verdana, Arial");
    bool fontBold = false;
    bool fontItalic = false;
    int fontSize = 10;
    bool horizontal = true;
    bool keepHighlighted = true;
    Arrows arrows = Arrows::Dark;
};

// The fixed lists of the Options tab.
const QStringList &TextAlignChoices();     // "Left", "Center", "Right"
const QStringList &VerticalAlignChoices(); // "Top", "Middle", "Bottom", "Static"

// Bounds of the numeric options; values read from a file are kept inside them.
inline constexpr int MaxBorderWidth = 20;
inline constexpr int MaxFontSize = 100;
inline constexpr int MaxItemSize = 9999;  // item height and width in pixels
inline constexpr int MaxPosition = 99999; // menu top and left, paddings (either sign)

// Six upper-case hexadecimal digits, red first, without "#".
QString ColorToHex(const QColor &color);
// The colour of six hexadecimal digits red, green, blue; black for text that is no such number.
QColor HexToColor(const QString &text);

// Names every item: the roots "Menu1", "Menu2", ..., a child its parent's name + "_" + its place.
void AssignNames(MenuTree &tree);

// Total number of items at every level.
int CountItems(const MenuTree &tree);

// The menu arrays: an empty line before every root group, then one line per item in tree order,
// sub items indented by one blank more than the "_" in their names:
//   Menu1=new Array("Home","http://","",0,20,80);
// Texts and links are written as script string text (ScriptStrings::Literal), so the script and
// the page around it stay whole whatever was typed. Names are assigned first.
QString BuildMenuArrays(MenuTree &tree);

// The template with every placeholder replaced at its first occurrence, as lines each ended by
// CR LF. The font name, which the template holds in a string, is written as script string text.
QString BuildMenuCode(const QString &templateText, MenuTree &tree, const MenuOptions &options);

// Replaces the first occurrence of Placeholder (case-sensitive) in Text; false when there is none.
bool ReplacePlaceholder(QString &text, const QString &placeholder, const QString &value);

// The preview page around the menu code; BaseUrl (the folder of the arrow pictures) makes the
// pictures resolve wherever the page is written.
QString BuildPreviewPage(const QString &menuCode, const QString &baseUrl);

} // namespace DHTMLMenu
