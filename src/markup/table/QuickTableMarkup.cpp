/*
 * Pure helpers for the quick table picker: the table skeleton text, the caption, and pixel extents
 * that match the grid's section sizes.
 */
#include "markup/table/QuickTableMarkup.h"

namespace QuickTableMarkup {

QByteArray BuildTable(int rows, int columns)
{
    QByteArray markup = "<table border=\"1\"  width=\"100%\">\r\n";
    // Rows and columns count from 1 for the numbering comments. A count of zero or less gives only
    // the table tags.
    for (int row = 1; row <= rows; ++row) {
        markup += "  <tr><!-- Row " + QByteArray::number(row) + " -->\r\n";
        for (int column = 1; column <= columns; ++column)
            markup += "     <td></td><!-- Col " + QByteArray::number(column) + " -->\r\n";
        markup += "  </tr>\r\n";
    }
    markup += "</table>\r\n";
    return markup;
}

QString StatusText(int columns, int rows)
{
    return QStringLiteral("%1 x %2 Quick Table").arg(columns).arg(rows);
}

int GridExtent(int count)
{
    // For example, 8 cells give 8 * 16 + 4 = 132 pixels.
    return count * (CellSize + 1) + 4;
}

} // namespace QuickTableMarkup
