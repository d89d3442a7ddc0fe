#pragma once
// The table designer's editing operations on a QTextDocument: a new table with its properties,
// the properties read back and changed, rows and columns, merging and splitting cells, the cells'
// vertical alignment and fill colour, and pictures. The window only routes its commands here.
#include <QColor>
#include <QString>

#include <optional>

class QTextCursor;
class QTextDocument;
class QTextTable;

// What the table properties dialog edits. Width as TableWidth has it: positive = pixels,
// negative = percent, 0 = none. A colour that was not chosen is absent.
struct TableProperties {
    int rows = 2;
    int columns = 2;
    std::optional<QColor> color;
    std::optional<QColor> borderColor;
    int cellSpacing = 2;
    int cellPadding = 2;
    int borderWidth = 1;
    int width = -100;

    bool operator==(const TableProperties &) const = default;
};

namespace TableDesign {

// What the designer holds at most: every table file it writes opens again, and it lays out all it
// holds in a few seconds. Qt's layout of a table takes time growing faster than its cells (100 by
// 100 a third of a second, 300 by 300 eight seconds, 1000 by 1000 minutes), so all tables
// together hold no more cells than a table of 1000 rows and 50 columns.
inline constexpr int MaxTableSize = 1000; // rows, and columns, of one table
inline constexpr int MaxNesting = 16;     // tables inside tables, the outermost counted
inline constexpr qint64 MaxTotalCells = 50000;
// A number as the limits' messages write it ("50,000").
QString LimitNumber(qint64 number);
// Why a table was not made or grown: it names the limits.
QString TooLargeMessage();

// What tables take up: their cells in all, the deepest nesting and the most rows or columns.
struct TableExtent {
    qint64 cells = 0;
    int depth = 0;
    int largestSide = 0;
};
TableExtent MeasureTables(const QTextDocument &document);
// Whether tables of Added's extent may go in at the cursor (into a table the cursor is in when
// Added has no depth) and the designer still holds no more than its limits.
bool HasRoomFor(const QTextCursor &cursor, const TableExtent &added);
// What a new table of the properties' size takes up.
TableExtent NewTableExtent(const TableProperties &properties);

// The name a table is kept under ("tbl0", "tbl1", ...), stored in its format.
QString TableName(const QTextTable *table);

// A table of the properties' size at the cursor, named Name; the cursor moves to its first cell.
// It does not ask for room: that is the command's (see NewTableExtent) or the file reader's.
QTextTable *InsertNewTable(QTextCursor &cursor, const TableProperties &properties, const QString &name);
// The table's properties (rows and columns included).
TableProperties ReadTableProperties(const QTextTable *table);
// Everything but the size.
void ApplyTableProperties(QTextTable *table, const TableProperties &properties);

// The cells a command acts on: the selected block of cells, else the caret's cell with its span.
struct CellRange {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
};
std::optional<CellRange> SelectedCells(const QTextCursor &cursor);

// False (nothing changed) when the table may not grow.
bool InsertRowAbove(const QTextCursor &cursor);
bool InsertRowBelow(const QTextCursor &cursor);
bool InsertColumnLeft(const QTextCursor &cursor);
bool InsertColumnRight(const QTextCursor &cursor);
// Removing every row (or column) removes the table.
void DeleteRows(const QTextCursor &cursor);
void DeleteColumns(const QTextCursor &cursor);

// Merge needs a block of more than one cell; split needs a merged cell among the selected ones.
// Neither changes the table's rows and columns.
bool CanMerge(const QTextCursor &cursor);
void MergeCells(const QTextCursor &cursor);
bool CanSplit(const QTextCursor &cursor);
// Every merged cell of the selection goes back to single cells.
void SplitCells(const QTextCursor &cursor);

// Selections for the Select commands; they change Cursor.
void SelectTable(QTextCursor &cursor);
void SelectRow(QTextCursor &cursor);
void SelectColumn(QTextCursor &cursor);
void SelectCell(QTextCursor &cursor);

enum class VAlign { Default, Top, Middle, Bottom };
void SetCellVAlign(const QTextCursor &cursor, VAlign align);
VAlign CellVAlign(const QTextCursor &cursor);
// The selected cells' background; nothing clears it.
void SetCellColor(const QTextCursor &cursor, const std::optional<QColor> &color);

// Puts the picture file at the cursor under its full file name, at its own size. False (the
// document unchanged) when the file is no picture that can be read.
bool InsertPicture(QTextCursor &cursor, const QString &fileName);
// Makes the document show a picture kept under FileName (read from the file when it is there).
void LoadPictureResource(QTextDocument &document, const QString &fileName);

} // namespace TableDesign
