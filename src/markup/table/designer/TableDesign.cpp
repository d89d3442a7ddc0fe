/*
 * Carries out the table designer's edits on Qt rich text tables: it builds a table format from
 * TableProperties and reads it back, inserts and deletes rows and columns, merges and splits
 * cells, sets selections, sets cell alignment and colour, and inserts pictures. The table name and
 * the chosen border colour and width live in user properties of the QTextTableFormat, so
 * ReadTableProperties returns what withProperties was given even where the drawn border differs.
 * Before a command grows a table, HasRoomFor measures every table in the document with
 * MeasureTables and adds the cursor's nesting. Cell commands find their target through
 * SelectedCells, which falls back to the caret's cell when no block is selected.
 */
#include "markup/table/designer/TableDesign.h"

#include <QImage>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace TableDesign {

namespace {

// Kept in the table's own format so the name travels with the table; TableName reads it back.
constexpr int TableNameProperty = QTextFormat::UserProperty + 1;
// The border as chosen; the border drawn can differ (see withProperties).
constexpr int ChosenBorderColorProperty = QTextFormat::UserProperty + 2;
// Needed because a zero width is drawn as a 1-pixel dotted grid, so border() alone cannot tell "no
// border" from width 1.
constexpr int ChosenBorderWidthProperty = QTextFormat::UserProperty + 3;

// Maps the signed width convention to a QTextLength: 300 gives 300 pixels fixed, -50 gives 50
// percent, and 0 gives a default (variable) length.
QTextLength widthLength(int width)
{
    if (width > 0)
        return QTextLength(QTextLength::FixedLength, width);
    if (width < 0)
        return QTextLength(QTextLength::PercentageLength, -qreal(width));
    return QTextLength();
}

// Inverse of widthLength, rounding fractions, so 49.6 percent comes back as -50; any other length
// type comes back as 0.
int widthValue(const QTextLength &length)
{
    switch (length.type()) {
    case QTextLength::FixedLength: return qRound(length.rawValue());
    case QTextLength::PercentageLength: return -qRound(length.rawValue());
    default: return 0;
    }
}

// Calls Change for every cell that starts inside the range, once per cell.
template <class Change>
void forEachCell(QTextTable *table, const CellRange &range, Change change)
{
    for (int row = range.row; row < range.row + range.rows; ++row)
        for (int column = range.column; column < range.column + range.columns; ++column) {
            QTextTableCell cell = table->cellAt(row, column);
            // cellAt returns a merged cell for every grid place it covers, so only its top-left
            // place passes this check; a 2x2 merged cell is changed once, not four times, and a
            // merged cell whose top-left lies outside the range is skipped.
            if (cell.isValid() && cell.row() == row && cell.column() == column)
                change(cell);
        }
}

// Applies Change to the format of each cell that starts in the selection (or in the caret's cell
// with its span) and writes each format back; nothing happens when the cursor is outside a table.
template <class Change>
void changeCellFormats(const QTextCursor &cursor, Change change)
{
    QTextTable *table = cursor.currentTable();
    const std::optional<CellRange> range = SelectedCells(cursor);
    if (!table || !range)
        return;
    // One change a cell: inside an edit block the table hands back formats from before the block.
    forEachCell(table, *range, [&](QTextTableCell &cell) {
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        change(format);
        cell.setFormat(format);
    });
}

// Places the anchor at the start of the top-left cell and the position at the end of the
// bottom-right cell, which gives a rectangular cell selection; the block must lie inside the
// table.
void selectCells(QTextCursor &cursor, QTextTable *table, int row, int column, int rows, int columns)
{
    cursor.setPosition(table->cellAt(row, column).firstPosition());
    cursor.setPosition(table->cellAt(row + rows - 1, column + columns - 1).lastPosition(), QTextCursor::KeepAnchor);
}

// Format with the properties (all but the size) put in. The table is always drawn: with the border
// colour chosen, else the usual grey; a table without a border shows dotted grid lines, so that
// its cells can be seen and typed in. What was chosen is kept beside what is drawn.
QTextTableFormat withProperties(QTextTableFormat format, const TableProperties &properties)
{
    if (properties.color)
        format.setBackground(*properties.color);
    else
        format.clearBackground();
    if (properties.borderColor)
        format.setProperty(ChosenBorderColorProperty, *properties.borderColor);
    else
        format.clearProperty(ChosenBorderColorProperty);
    // Stored even when it is 0, so reading back gives 0 rather than the 1 drawn below.
    format.setProperty(ChosenBorderWidthProperty, properties.borderWidth);
    if (properties.borderWidth > 0) {
        format.setBorder(properties.borderWidth);
        // With no chosen colour the border is drawn dark grey and outset; a chosen colour is drawn
        // solid.
        format.setBorderBrush(properties.borderColor.value_or(QColor(Qt::darkGray)));
        format.setBorderStyle(properties.borderColor ? QTextFrameFormat::BorderStyle_Solid
                                                     : QTextFrameFormat::BorderStyle_Outset);
    } else {
        // A zero width still draws a 1-pixel light grey dotted grid.
        format.setBorder(1);
        format.setBorderBrush(QColor(Qt::lightGray));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
    }
    format.setCellSpacing(properties.cellSpacing);
    format.setCellPadding(properties.cellPadding);
    // Width 0 removes any earlier width from the format instead of storing a zero length.
    if (properties.width == 0)
        format.clearProperty(QTextFormat::FrameWidth);
    else
        format.setWidth(widthLength(properties.width));
    return format;
}

// Walks the frame tree depth first, counting only tables toward depth, so a table inside a plain
// frame inside a table has depth 2. Each table adds rows times columns to cells, computed in
// qint64, and largestSide keeps the greatest row or column count seen.
void measureFrame(const QTextFrame *frame, int depth, TableExtent &extent)
{
    for (const QTextFrame *child : frame->childFrames()) {
        int childDepth = depth;
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
            childDepth = depth + 1;
            extent.cells += qint64(table->rows()) * table->columns();
            extent.depth = qMax(extent.depth, childDepth);
            extent.largestSide = std::max({extent.largestSide, table->rows(), table->columns()});
        }
        measureFrame(child, childDepth, extent);
    }
}

// The tables the cursor is in.
int nestingAt(const QTextCursor &cursor)
{
    // Counts from the cursor's innermost frame up to the root; a caret in a table inside another
    // table gives 2.
    int depth = 0;
    for (const QTextFrame *frame = cursor.currentFrame(); frame; frame = frame->parentFrame())
        if (qobject_cast<const QTextTable *>(frame))
            ++depth;
    return depth;
}

// Puts a row (or a column) into the cursor's table where Place puts it by the selected cells,
// when the table may take one more.
template <class Place>
bool insertLine(const QTextCursor &cursor, bool row, Place place)
{
    QTextTable *table = cursor.currentTable();
    const std::optional<CellRange> range = SelectedCells(cursor);
    // The grown table is checked as an extent of one more line of cells, with depth 0 because
    // nothing new is nested, and a side of the current count plus one. Inserting a row into a
    // table of 3 rows and 4 columns adds 4 cells and checks 4 rows against MaxTableSize.
    if (!table || !range
        || !HasRoomFor(cursor,
                       {row ? table->columns() : table->rows(), 0, (row ? table->rows() : table->columns()) + 1}))
        return false;
    // Place returns the index to insert before: InsertRowBelow on a selection of rows 2 and 3
    // gives 4.
    if (row)
        table->insertRows(place(*range), 1);
    else
        table->insertColumns(place(*range), 1);
    return true;
}

} // namespace

QString LimitNumber(qint64 number)
{
    // A fixed US English locale keeps the group separator from following the user's settings:
    // 50000 becomes "50,000".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

QString TooLargeMessage()
{
    // QString::arg fills every occurrence of the lowest marker, so MaxTableSize fills both %2
    // places.
    return QStringLiteral("The table would be too large: the designer's tables may hold %1 cells in all, have "
                          "%2 rows and %2 columns each, and be nested %3 deep at most.")
        .arg(LimitNumber(MaxTotalCells))
        .arg(MaxTableSize)
        .arg(MaxNesting);
}

TableExtent MeasureTables(const QTextDocument &document)
{
    TableExtent extent;
    measureFrame(document.rootFrame(), 0, extent);
    return extent;
}

bool HasRoomFor(const QTextCursor &cursor, const TableExtent &added)
{
    // The whole document is measured on each call, so the cost grows with its tables.
    const TableExtent held = MeasureTables(*cursor.document());
    // Cells are summed over the whole document, depth counts only the cursor's own nesting, and
    // size checks only the added extent. A new table (depth 1) added while the caret is inside one
    // table gives 2 against MaxNesting.
    return held.cells + added.cells <= MaxTotalCells && nestingAt(cursor) + added.depth <= MaxNesting
           && added.largestSide <= MaxTableSize;
}

TableExtent NewTableExtent(const TableProperties &properties)
{
    // Sizes below 1 are raised to 1, matching what InsertNewTable creates.
    const int rows = qMax(1, properties.rows);
    const int columns = qMax(1, properties.columns);
    // Depth 1 because a new table adds one nesting level at the cursor.
    return {qint64(rows) * columns, 1, qMax(rows, columns)};
}

QString TableName(const QTextTable *table)
{
    return table->format().stringProperty(TableNameProperty);
}

QTextTable *InsertNewTable(QTextCursor &cursor, const TableProperties &properties, const QString &name)
{
    QTextTableFormat format;
    // Set on the format before withProperties, which keeps properties it does not touch, so the
    // name survives.
    format.setProperty(TableNameProperty, name);
    QTextTable *table = cursor.insertTable(qMax(1, properties.rows), qMax(1, properties.columns),
                                           withProperties(format, properties));
    // Moves the cursor into the first cell so the next typing goes into the new table.
    cursor = table->cellAt(0, 0).firstCursorPosition();
    return table;
}

TableProperties ReadTableProperties(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    TableProperties properties;
    properties.rows = table->rows();
    properties.columns = table->columns();
    // A colour is read only when a background is set, so an unchosen background stays absent.
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        properties.color = format.background().color();
    if (format.hasProperty(ChosenBorderColorProperty))
        properties.borderColor = format.colorProperty(ChosenBorderColorProperty);
    properties.cellSpacing = qRound(format.cellSpacing());
    properties.cellPadding = qRound(format.cellPadding());
    // Tables without the stored chosen width fall back to the drawn border width, rounded.
    properties.borderWidth = format.hasProperty(ChosenBorderWidthProperty)
                                 ? format.intProperty(ChosenBorderWidthProperty)
                                 : qRound(format.border());
    properties.width = widthValue(format.width());
    return properties;
}

void ApplyTableProperties(QTextTable *table, const TableProperties &properties)
{
    table->setFormat(withProperties(table->format(), properties));
}

std::optional<CellRange> SelectedCells(const QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return std::nullopt;
    CellRange range;
    cursor.selectedTableCells(&range.row, &range.rows, &range.column, &range.columns);
    // Without a block of selected cells, the caret's cell is used with its span: a caret in a
    // merged cell starting at row 1, column 0 and spanning 2 rows and 3 columns yields row 1,
    // column 0, rows 2, columns 3.
    if (range.row >= 0 && range.rows > 0 && range.columns > 0)
        return range;
    const QTextTableCell cell = table->cellAt(cursor);
    if (!cell.isValid())
        return std::nullopt;
    return CellRange{cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan()};
}

bool InsertRowAbove(const QTextCursor &cursor)
{
    return insertLine(cursor, true, [](const CellRange &range) { return range.row; });
}

bool InsertRowBelow(const QTextCursor &cursor)
{
    return insertLine(cursor, true, [](const CellRange &range) { return range.row + range.rows; });
}

bool InsertColumnLeft(const QTextCursor &cursor)
{
    return insertLine(cursor, false, [](const CellRange &range) { return range.column; });
}

bool InsertColumnRight(const QTextCursor &cursor)
{
    return insertLine(cursor, false, [](const CellRange &range) { return range.column + range.columns; });
}

void DeleteRows(const QTextCursor &cursor)
{
    // A caret in a merged cell deletes every row that cell spans.
    if (const auto range = SelectedCells(cursor))
        cursor.currentTable()->removeRows(range->row, range->rows);
}

void DeleteColumns(const QTextCursor &cursor)
{
    if (const auto range = SelectedCells(cursor))
        cursor.currentTable()->removeColumns(range->column, range->columns);
}

bool CanMerge(const QTextCursor &cursor)
{
    // Only an explicit cell selection counts: with the caret alone the row stays -1 and merging is
    // refused; a block of 2 rows by 1 column gives 2 and is allowed.
    int row = -1, rows = 0, column = -1, columns = 0;
    cursor.selectedTableCells(&row, &rows, &column, &columns);
    return cursor.currentTable() && row >= 0 && rows * columns > 1;
}

void MergeCells(const QTextCursor &cursor)
{
    if (CanMerge(cursor))
        cursor.currentTable()->mergeCells(cursor);
}

bool CanSplit(const QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    const std::optional<CellRange> range = SelectedCells(cursor);
    if (!table || !range)
        return false;
    bool merged = false;
    // Becomes true once any visited cell spans more than one row or column.
    forEachCell(table, *range,
                [&](QTextTableCell &cell) { merged = merged || cell.rowSpan() > 1 || cell.columnSpan() > 1; });
    return merged;
}

void SplitCells(const QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    const std::optional<CellRange> range = SelectedCells(cursor);
    if (!table || !range)
        return;
    // Each merged cell starting in the range is split into single cells at its own top-left place.
    forEachCell(table, *range, [&](QTextTableCell &cell) { table->splitCell(cell.row(), cell.column(), 1, 1); });
}

void SelectTable(QTextCursor &cursor)
{
    // Selects from the first cell to the last row and column.
    if (QTextTable *table = cursor.currentTable())
        selectCells(cursor, table, 0, 0, table->rows(), table->columns());
}

void SelectRow(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    // Takes the selected rows across the full table width.
    if (const auto range = SelectedCells(cursor))
        selectCells(cursor, table, range->row, 0, range->rows, table->columns());
}

void SelectColumn(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    // Takes the selected columns down the full table height.
    if (const auto range = SelectedCells(cursor))
        selectCells(cursor, table, 0, range->column, table->rows(), range->columns);
}

void SelectCell(QTextCursor &cursor)
{
    if (QTextTable *table = cursor.currentTable()) {
        // Uses the caret's cell directly; for a merged cell the selection covers its whole span.
        const QTextTableCell cell = table->cellAt(cursor);
        cursor.setPosition(cell.firstPosition());
        cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    }
}

void SetCellVAlign(const QTextCursor &cursor, VAlign align)
{
    changeCellFormats(cursor, [align](QTextTableCellFormat &format) {
        switch (align) {
        // Default removes the property instead of storing a value, so CellVAlign reports Default
        // again.
        case VAlign::Default: format.clearProperty(QTextFormat::TextVerticalAlignment); break;
        case VAlign::Top: format.setVerticalAlignment(QTextCharFormat::AlignTop); break;
        case VAlign::Middle: format.setVerticalAlignment(QTextCharFormat::AlignMiddle); break;
        case VAlign::Bottom: format.setVerticalAlignment(QTextCharFormat::AlignBottom); break;
        }
    });
}

VAlign CellVAlign(const QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return VAlign::Default;
    // Reads only the caret's cell, not the whole selection.
    const QTextCharFormat format = table->cellAt(cursor).format();
    if (!format.hasProperty(QTextFormat::TextVerticalAlignment))
        return VAlign::Default;
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignTop: return VAlign::Top;
    case QTextCharFormat::AlignMiddle: return VAlign::Middle;
    case QTextCharFormat::AlignBottom: return VAlign::Bottom;
    default: return VAlign::Default;
    }
}

void SetCellColor(const QTextCursor &cursor, const std::optional<QColor> &color)
{
    // An absent colour clears the background of each cell.
    changeCellFormats(cursor, [&color](QTextTableCellFormat &format) {
        if (color)
            format.setBackground(*color);
        else
            format.clearBackground();
    });
}

bool InsertPicture(QTextCursor &cursor, const QString &fileName)
{
    // A missing file or one QImage cannot decode gives a null image.
    const QImage image(fileName);
    if (image.isNull())
        return false;
    // Registered under the file name as a URL, so the image format's name resolves to this loaded
    // picture.
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(fileName), image);
    QTextImageFormat format;
    format.setName(fileName);
    // The picture is shown at its own pixel size.
    format.setWidth(image.width());
    format.setHeight(image.height());
    cursor.insertImage(format);
    return true;
}

void LoadPictureResource(QTextDocument &document, const QString &fileName)
{
    const QImage image(fileName);
    // Unreadable files are skipped and the document is left unchanged.
    if (!image.isNull())
        document.addResource(QTextDocument::ImageResource, QUrl(fileName), image);
}

} // namespace TableDesign
