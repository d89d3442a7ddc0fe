#pragma once
// Menu files (*.mnu) of the DHTML menu designer: an INI text with the colours, the options and
// every item of the tree in tree order, written and read through the INI layer.
#include "markup/dhtml/DHTMLMenuCode.h"

#include <QString>

namespace DHTMLMenu {

struct MenuDesign {
    MenuTree tree;
    MenuOptions options;
};

// A colour in the stored encoding: red in the low byte, then green, then blue (RGB 0080FF is
// 16744448). Negative values are system colours; they are resolved through the palette.
int ColorToStored(const QColor &color);
QColor StoredToColor(int value);

// Writes the design (items are named first). False with Error set when the file cannot be
// written; the old file is then unchanged.
bool SaveMenuFile(const QString &fileName, MenuTree &tree, const MenuOptions &options, QString &error);

// Reads a design. Missing keys take their defaults; numbers are kept inside the options' bounds and
// no more items are read than the file lists. Nothing, with Error set, for a file that cannot be
// read or is no INI text.
std::optional<MenuDesign> LoadMenuFile(const QString &fileName, QString &error);

} // namespace DHTMLMenu
