/*
 * Converts between a QTextDocument and plain Item, Run, Cell and Table data, in both directions,
 * by recursive descent. Reading walks a frame's children. Blocks become paragraph Items, table
 * frames become Table Items whose cells are read by recursing into each cell's frame, and other
 * frames are skipped. Writing clears the document and replays the items through one cursor. It
 * builds each table with InsertNewTable, applies merges in a first pass, then fills the cells
 * recursively in a second. The fresh flag in writeItems decides when to open a new block, so that
 * tables and paragraphs land in the blocks Qt already provides.
 */
#include "markup/table/designer/TableContent.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace TableContent {

namespace {

constexpr QChar ObjectReplacement(0xfffc);

const struct {
    Qt::Alignment flag;
    const char *name;
} AlignNames[] = {
    {Qt::AlignLeft, "left"}, {Qt::AlignHCenter, "center"}, {Qt::AlignRight, "right"}, {Qt::AlignJustify, "justify"}};

QString alignName(const QTextBlockFormat &format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return {};
    // Only the horizontal bits are tested, against AlignNames in table order, so the first
    // matching entry gives the name.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    for (const auto &entry : AlignNames)
        if (horizontal & entry.flag)
            return QLatin1String(entry.name);
    return {};
}

Run textLook(const QTextCharFormat &format)
{
    Run run;
    // The font-family list takes precedence over the single family property, and only its first
    // family is kept.
    if (format.hasProperty(QTextFormat::FontFamilies))
        run.font = format.fontFamilies().toStringList().value(0);
    else if (format.hasProperty(QTextFormat::FontFamily))
        run.font = format.stringProperty(QTextFormat::FontFamily);
    if (format.hasProperty(QTextFormat::FontPointSize))
        run.pointSize = format.fontPointSize();
    // Bold means a weight at or above QFont::Bold, so a weight below Bold reads as not bold.
    // charFormat writes back exactly Bold.
    run.bold = format.fontWeight() >= QFont::Bold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    run.strikeOut = format.fontStrikeOut();
    // The colours are set only when a brush property exists, so an unset colour stays nullopt
    // instead of reading as black.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.color = format.foreground().color();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        run.highlight = format.background().color();
    return run;
}

QTextCharFormat charFormat(const Run &run)
{
    // Only the properties a run sets are written; the rest stay unset, so the text takes its look
    // from the surroundings.
    QTextCharFormat format;
    if (!run.font.isEmpty())
        format.setFontFamilies(QStringList{run.font});
    if (run.pointSize > 0)
        format.setFontPointSize(run.pointSize);
    if (run.bold)
        format.setFontWeight(QFont::Bold);
    if (run.italic)
        format.setFontItalic(true);
    if (run.underline)
        format.setFontUnderline(true);
    if (run.strikeOut)
        format.setFontStrikeOut(true);
    if (run.color)
        format.setForeground(*run.color);
    if (run.highlight)
        format.setBackground(*run.highlight);
    return format;
}

void addRun(QList<Run> &runs, Run run)
{
    // Adjacent text runs of the same look join into one. Two fragments "ab" and "cd" of one look
    // become the single run "abcd". Picture runs never join, on either side.
    if (run.image.isEmpty() && !runs.isEmpty() && runs.last().image.isEmpty() && runs.last().sameLook(run))
        runs.last().text += run.text;
    else
        runs.append(std::move(run));
}

Item readParagraph(const QTextBlock &block)
{
    Item item;
    item.align = alignName(block.blockFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            Run run;
            run.image = image.name();
            // An unset image width or height reads as 0. writeParagraph sets a size back only when
            // it is above 0.
            run.imageWidth = qRound(image.width());
            run.imageHeight = qRound(image.height());
            // Equal pictures side by side share one fragment: one run each.
            for (const QChar c : fragment.text())
                if (c == ObjectReplacement)
                    item.runs.append(run);
            continue;
        }
        Run run = textLook(format);
        run.text = fragment.text();
        // Any stray U+FFFC in a text fragment is dropped, and a fragment left empty adds no run.
        run.text.remove(ObjectReplacement);
        if (!run.text.isEmpty())
            addRun(item.runs, std::move(run));
    }
    return item;
}

QList<Item> readFrame(QTextFrame::iterator it);

std::shared_ptr<Table> readTable(QTextTable *source)
{
    auto table = std::make_shared<Table>();
    table->name = TableDesign::TableName(source);
    table->properties = TableDesign::ReadTableProperties(source);
    for (int row = 0; row < source->rows(); ++row)
        for (int column = 0; column < source->columns(); ++column) {
            const QTextTableCell cell = source->cellAt(row, column);
            // cellAt returns the spanning cell for covered grid places. Only the place that is the
            // cell's own top-left is read, so each merged cell is listed once.
            if (cell.row() != row || cell.column() != column)
                continue;
            Cell out;
            out.row = row;
            out.column = column;
            out.rowSpan = cell.rowSpan();
            out.columnSpan = cell.columnSpan();
            const QTextCharFormat format = cell.format();
            if (format.hasProperty(QTextFormat::BackgroundBrush))
                out.color = format.background().color();
            out.valign = TableDesign::CellVAlign(cell.firstCursorPosition());
            // The cell's frame is read like any other frame, so nested tables recurse through
            // readTable.
            out.content = readFrame(cell.begin());
            table->cells.append(std::move(out));
        }
    return table;
}

QList<Item> readFrame(QTextFrame::iterator it)
{
    QList<Item> items;
    for (; !it.atEnd(); ++it) {
        // Frames that are not tables are skipped, so their contents are not read.
        if (QTextFrame *frame = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(frame)) {
                Item item;
                item.table = readTable(table);
                items.append(std::move(item));
            }
        } else {
            items.append(readParagraph(it.currentBlock()));
        }
    }
    return items;
}

void writeParagraph(QTextCursor &cursor, const Item &item)
{
    QTextBlockFormat format;
    // An align name that matches no entry leaves the alignment unset, so the paragraph keeps the
    // default.
    for (const auto &entry : AlignNames)
        if (item.align == QLatin1String(entry.name))
            format.setAlignment(entry.flag);
    // This replaces the whole block format of the cursor's current block, not just its alignment.
    cursor.setBlockFormat(format);
    for (const Run &run : item.runs) {
        if (!run.image.isEmpty()) {
            // The picture is loaded into the document's resources before the image is inserted, so
            // it can be shown.
            TableDesign::LoadPictureResource(*cursor.document(), run.image);
            QTextImageFormat image;
            image.setName(run.image);
            if (run.imageWidth > 0)
                image.setWidth(run.imageWidth);
            if (run.imageHeight > 0)
                image.setHeight(run.imageHeight);
            cursor.insertImage(image);
        } else {
            cursor.insertText(run.text, charFormat(run));
        }
    }
}

// True when every grid place of the block is a single cell of its own, so merging it is sound.
bool singleCells(QTextTable *table, const TableDesign::CellRange &block)
{
    for (int row = block.row; row < block.row + block.rows; ++row)
        for (int column = block.column; column < block.column + block.columns; ++column) {
            const QTextTableCell place = table->cellAt(row, column);
            if (place.row() != row || place.column() != column || place.rowSpan() != 1 || place.columnSpan() != 1)
                return false;
        }
    return true;
}

void writeItems(QTextCursor &cursor, const QList<Item> &items);

void writeTable(QTextCursor &cursor, const Table &table)
{
    TableProperties properties = table.properties;
    QTextTable *target = TableDesign::InsertNewTable(cursor, properties, table.name);
    for (const Cell &cell : table.cells) {
        // Cells outside the new table's grid are ignored, both here and in the filling pass.
        if (cell.row < 0 || cell.column < 0 || cell.row >= target->rows() || cell.column >= target->columns())
            continue;
        // Spans are clamped to the grid. In a 3-row table, a cell at row 2 with rowSpan 4 gets 1.
        const int rowSpan = qBound(1, cell.rowSpan, target->rows() - cell.row);
        const int columnSpan = qBound(1, cell.columnSpan, target->columns() - cell.column);
        // A block is merged only while all its places are still single cells. Spans that overlap
        // an earlier merge are left unmerged.
        if ((rowSpan > 1 || columnSpan > 1) && singleCells(target, {cell.row, cell.column, rowSpan, columnSpan}))
            target->mergeCells(cell.row, cell.column, rowSpan, columnSpan);
    }
    // Filling is a second pass, so cellAt sees the final merged layout. Places that are covered
    // after merging fail the next check and are skipped.
    for (const Cell &cell : table.cells) {
        if (cell.row < 0 || cell.column < 0 || cell.row >= target->rows() || cell.column >= target->columns())
            continue;
        QTextTableCell place = target->cellAt(cell.row, cell.column);
        if (place.row() != cell.row || place.column() != cell.column)
            continue;
        // The cell's existing format is kept and only its background is set.
        QTextTableCellFormat format = place.format().toTableCellFormat();
        if (cell.color)
            format.setBackground(*cell.color);
        place.setFormat(format);
        QTextCursor inCell = place.firstCursorPosition();
        TableDesign::SetCellVAlign(inCell, cell.valign);
        writeItems(inCell, cell.content);
    }
    // The cursor moves on to the block after the table, which writeItems treats as a fresh
    // paragraph.
    cursor = target->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

void writeItems(QTextCursor &cursor, const QList<Item> &items)
{
    // The place the cursor starts in is an empty paragraph, as is the one after each table.
    bool fresh = true;
    for (const Item &item : items) {
        if (item.table) {
            writeTable(cursor, *item.table);
            fresh = true;
            continue;
        }
        // A new block opens only when the last paragraph already used the current one. For
        // paragraph, paragraph, table, paragraph: the first uses the starting block, the second
        // opens one, and the fourth uses the block after the table.
        if (!fresh)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        writeParagraph(cursor, item);
        fresh = false;
    }
}

} // namespace

bool Run::sameLook(const Run &other) const
{
    // Copies with their text cleared are compared with the defaulted ==. Every other field,
    // picture fields included, must match.
    Run a = *this, b = other;
    a.text.clear();
    b.text.clear();
    return a == b;
}

QList<Item> ReadDocument(const QTextDocument &document)
{
    return readFrame(document.rootFrame()->begin());
}

void WriteDocument(QTextDocument &document, const QList<Item> &items)
{
    // After clear the document holds one empty block with the cursor in it, which matches
    // writeItems' starting fresh state.
    document.clear();
    QTextCursor cursor(&document);
    writeItems(cursor, items);
}

} // namespace TableContent
