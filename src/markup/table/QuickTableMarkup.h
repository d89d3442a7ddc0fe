#pragma once
// The quick table: an empty table skeleton of a chosen size, and the measures of the picker grid
// it is chosen from.
#include <QByteArray>
#include <QString>

namespace QuickTableMarkup {

// The grid starts with this many columns and rows; it grows by one when the mouse reaches its edge.
inline constexpr int InitialCells = 8;
// A cell is 15 pixels square, with a one-pixel grid line after it.
inline constexpr int CellSize = 15;

// An empty table of Rows x Columns cells (both at least 1), every row and cell numbered in a comment,
// in CR LF line ends:
//   <table border="1"  width="100%">
//     <tr><!-- Row 1 -->
//        <td></td><!-- Col 1 -->
//     </tr>
//   </table>
QByteArray BuildTable(int rows, int columns);

// The picker's caption line for a highlighted block, columns first: "3 x 2 Quick Table".
QString StatusText(int columns, int rows);

// The grid's outer width (or height) in pixels for Count columns (or rows): each cell with its grid
// line, plus the two-pixel frame on both sides.
int GridExtent(int count);

} // namespace QuickTableMarkup
