#pragma once
// The pictures of the command items. Each item with a picture has one icon name: a name of the
// freedesktop icon naming where one fits, else one of the program's own pictures ("velvor-...").
// A name is looked up in the desktop's icon theme first, then in the icon theme the set-up
// installs, then among the program's own pictures, so that a machine without a desktop theme shows
// the same pictures as any other.
#include <QIcon>
#include <QString>

#include <span>

namespace CommandIcons {

struct ItemIcon {
    const char *item;     // an item name of the command table, or a picture-holder item
    const char *iconName; // the icon name to look up
};

// Every item with a picture. Besides the command items it names the picture-holder items
// "miFolder", "miFolderOpen", "miServer", "miServerItem", "miProjectNode" and "miFile", which are
// never shown: entries built at run time borrow their pictures.
std::span<const ItemIcon> ItemIcons();

// The icon name of the item; empty when it has no picture.
QString IconName(const QString &item);

// The picture of the item; a null icon when it has none. The first call makes the icon themes
// reachable (IconThemes::InstallIconThemes). The themes are searched when the picture is first drawn or
// asked about, not here.
QIcon Icon(const QString &item);

// The fixed item whose picture an entry built at run time with this number borrows unless its
// builder gives it another; null for numbers whose entries differ in picture or have none.
const char *BorrowedGlyphOf(int number);

} // namespace CommandIcons
