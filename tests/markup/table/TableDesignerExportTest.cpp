// The table designer's operations, seen through the markup the designer hands back.
#include "markup/table/designer/TableContent.h"
#include "markup/table/designer/TableDesign.h"
#include "markup/table/designer/TableHtml.h"
#include "support/TableRows.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>

using namespace TableDesign;

namespace {

// Identity picture source: each image keeps in the markup whatever name the document holds for it.
QString fullName(const QString &name)
{
    return name;
}

// Reads the document into TableContent's model and passes that to ExportBody. The expected strings
// are therefore the whole body, including paragraphs outside the table.
QByteArray exported(const QTextDocument &document, const TableHtml::PictureSource &source = fullName)
{
    return TableHtml::ExportBody(TableContent::ReadDocument(document), source);
}

// Cursor spanning the cells from (row, column) to (lastRow, lastColumn).
QTextCursor cells(QTextTable *table, int row, int column, int lastRow, int lastColumn)
{
    // The anchor is at the start of the first cell and the position at the end of the far cell, so
    // the selection covers that rectangle of cells. The designer operations below take their cell
    // range from such a selection.
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(lastRow, lastColumn).lastPosition(), QTextCursor::KeepAnchor);
    return cursor;
}

// A cursor with no selection inside one cell, so an operation acts on that cell alone.
QTextCursor at(QTextTable *table, int row, int column)
{
    return table->cellAt(row, column).firstCursorPosition();
}

// Writes "r<row>c<column>" into every cell, so moves show in the markup.
void label(QTextTable *table)
{
    // Labels use zero-based indexes and are written before any row or column is added. Added cells
    // then export as &nbsp;, and the labelled ones show where they moved.
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column)
            at(table, row, column).insertText(QStringLiteral("r%1c%2").arg(row).arg(column));
}

// With no properties given, the defaults apply; the "new table" case shows they give 2 x 2 cells,
// border 1, spacing and padding 2, and width 100%.
QTextTable *newTable(QTextDocument &document, TableProperties properties = {})
{
    QTextCursor cursor(&document);
    return InsertNewTable(cursor, properties, QStringLiteral("tbl0"));
}

// The opening tag written for the default border, spacing, padding and width, shared by most
// expected strings.
const QByteArray Open2 = "<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\" width=\"100%\">\r\n";

} // namespace

// Each case builds its document from scratch through its lambda, and the whole exported body must
// match the expected bytes.
TEST(TableDesignerExport, OperationsGiveTheirMarkup)
{
    struct Case {
        const char *name;
        std::function<void(QTextDocument &)> design;
        QByteArray markup;
    };
    const Case cases[] = {
        {"new table", [](QTextDocument &d) { newTable(d); },
         Open2
             + "<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</"
               "tr>\r\n</table>\r\n"},
        {"table properties",
         [](QTextDocument &d) {
             // Fields go by position: rows, columns, background, border colour, spacing, padding,
             // border, width. This case therefore gives spacing 0, padding 5, border 3 and width
             // 300, with the attributes written in a fixed order.
             newTable(d, {1, 1, QColor(0xC0, 0xC0, 0xC0), QColor(0, 0, 0x80), 0, 5, 3, 300});
         },
         "<table border=\"3\" cellspacing=\"0\" cellpadding=\"5\" width=\"300\" bgcolor=\"#C0C0C0\" "
         "bordercolor=\"#000080\">\r\n"
         "<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</table>\r\n"},
        {"no width",
         [](QTextDocument &d) {
             // A width of 0 leaves the width attribute out entirely.
             TableProperties p{1, 1};
             p.width = 0;
             newTable(d, p);
         },
         "<table border=\"1\" cellspacing=\"2\" "
         "cellpadding=\"2\">\r\n<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</table>\r\n"},
        {"properties changed later",
         [](QTextDocument &d) {
             // Applying empty colours later drops both bgcolor and bordercolor. A negative width
             // such as -50 is written as width="50%".
             QTextTable *t = newTable(d, {1, 1, Qt::red, Qt::blue});
             ApplyTableProperties(t, {1, 1, {}, {}, 4, 4, 0, -50});
         },
         "<table border=\"0\" cellspacing=\"4\" cellpadding=\"4\" "
         "width=\"50%\">\r\n<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</table>\r\n"},
        {"row above and column right",
         [](QTextDocument &d) {
             // After the row is inserted above, the labelled cell sits at row 1, so the column is
             // added from there. Both new rows and columns stay empty.
             QTextTable *t = newTable(d, {1, 1});
             label(t);
             InsertRowAbove(at(t, 0, 0));
             InsertColumnRight(at(t, 1, 0));
         },
         Open2
             + "<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n<tr>\r\n<td>r0c0</td>\r\n<td>&nbsp;</td>\r\n</"
               "tr>\r\n</table>\r\n"},
        {"row below and column left",
         [](QTextDocument &d) {
             // The row is added below first; InsertColumnLeft at (0, 0) then shifts r0c0 into
             // column 1.
             QTextTable *t = newTable(d, {1, 1});
             label(t);
             InsertRowBelow(at(t, 0, 0));
             InsertColumnLeft(at(t, 0, 0));
         },
         Open2
             + "<tr>\r\n<td>&nbsp;</td>\r\n<td>r0c0</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</"
               "tr>\r\n</table>\r\n"},
        {"delete the selected rows and columns",
         [](QTextDocument &d) {
             // Deleting rows 0 to 1 of the labelled 3 x 3 table leaves only the old row 2.
             // Deleting column 1 of that row then leaves r2c0 and r2c2.
             QTextTable *t = newTable(d, {3, 3});
             label(t);
             DeleteRows(cells(t, 0, 0, 1, 0));
             DeleteColumns(at(t, 0, 1));
         },
         Open2 + "<tr>\r\n<td>r2c0</td>\r\n<td>r2c2</td>\r\n</tr>\r\n</table>\r\n"},
        {"deleting every row removes the table", [](QTextDocument &d) { DeleteRows(cells(newTable(d), 0, 0, 1, 1)); },
         ""},
        {"merge across",
         [](QTextDocument &d) {
             // Merging both cells of the first row writes one cell with colspan 2; the second row
             // keeps its two cells.
             QTextTable *t = newTable(d);
             MergeCells(cells(t, 0, 0, 0, 1));
         },
         Open2
             + "<tr>\r\n<td "
               "colspan=\"2\">&nbsp;</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</"
               "table>\r\n"},
        {"merge a whole column keeps the covered rows",
         [](QTextDocument &d) {
             // The covered second row is still written, as an empty <tr></tr>, so the rowspan of 2
             // has a row to cover.
             QTextTable *t = newTable(d, {2, 1});
             MergeCells(cells(t, 0, 0, 1, 0));
         },
         Open2 + "<tr>\r\n<td rowspan=\"2\">&nbsp;</td>\r\n</tr>\r\n<tr></tr>\r\n</table>\r\n"},
        {"split undoes a merge",
         [](QTextDocument &d) {
             // All four cells are merged and then split from the top-left, which exports exactly
             // as an untouched new table with no span left.
             QTextTable *t = newTable(d);
             MergeCells(cells(t, 0, 0, 1, 1));
             SplitCells(at(t, 0, 0));
         },
         Open2
             + "<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</"
               "tr>\r\n</table>\r\n"},
        {"cell alignment and fill colour",
         [](QTextDocument &d) {
             // Later calls override earlier ones cell by cell. VAlign::Default on (0, 2) writes no
             // valign. The yellow set on (0, 0) and (0, 1) is removed from (0, 0) by nullopt, so
             // only (0, 1) keeps a bgcolor, written after its valign.
             QTextTable *t = newTable(d, {1, 3});
             SetCellVAlign(at(t, 0, 0), VAlign::Top);
             SetCellVAlign(cells(t, 0, 1, 0, 2), VAlign::Bottom);
             SetCellVAlign(at(t, 0, 2), VAlign::Default);
             SetCellColor(cells(t, 0, 0, 0, 1), QColor(Qt::yellow));
             SetCellColor(at(t, 0, 0), std::nullopt);
         },
         Open2
             + "<tr>\r\n<td valign=\"top\">&nbsp;</td>\r\n<td valign=\"bottom\" "
               "bgcolor=\"#FFFF00\">&nbsp;</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</table>\r\n"},
        {"text looks, escaping and paragraphs",
         [](QTextDocument &d) {
             // Blocks before the table export as <p> elements, with the centred block given
             // align="center" and "&" escaped.
             QTextCursor c(&d);
             c.insertText(QStringLiteral("A & B"));
             QTextBlockFormat centred;
             centred.setAlignment(Qt::AlignHCenter);
             c.insertBlock(centred);
             c.insertText(QStringLiteral("mid"));
             c.insertBlock(QTextBlockFormat());
             QTextTable *t = InsertNewTable(c, {1, 1}, QStringLiteral("tbl0"));
             QTextCursor in = at(t, 0, 0);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             bold.setFontItalic(true);
             // Bold with italic nests as <b><i>. The text "<b>" is escaped, and family, size and
             // colour share one span style. Non-ASCII text passes through as its UTF-8 bytes.
             in.insertText(QStringLiteral("<b>"), bold);
             QTextCharFormat look;
             look.setFontFamilies({QStringLiteral("Arial")});
             look.setFontPointSize(12);
             look.setForeground(QColor(Qt::red));
             in.insertText(QString::fromUtf8("caf\xc3\xa9"), look);
             // A second block inside a cell becomes <br>, not a new paragraph.
             in.insertBlock(QTextBlockFormat(), QTextCharFormat());
             in.insertText(QStringLiteral("2nd"));
         },
         "<p>A &amp; B</p>\r\n<p align=\"center\">mid</p>\r\n<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\" "
         "width=\"100%\">\r\n"
         "<tr>\r\n<td><b><i>&lt;b&gt;</i></b><span style=\"font-family: Arial; font-size: 12pt; color: "
         "#FF0000\">caf\xc3\xa9</span><br>2nd</td>\r\n"
         "</tr>\r\n</table>\r\n"},
        {"nested table",
         [](QTextDocument &d) {
             // The inner table follows the cell's text on a new line. All its zeros give border,
             // spacing and padding of 0, and no width attribute.
             QTextTable *t = newTable(d, {1, 1});
             QTextCursor in = at(t, 0, 0);
             in.insertText(QStringLiteral("x"));
             InsertNewTable(in, {1, 1, {}, {}, 0, 0, 0, 0}, QStringLiteral("tbl1"));
         },
         Open2
             + "<tr>\r\n<td>x\r\n<table border=\"0\" cellspacing=\"0\" "
               "cellpadding=\"0\">\r\n<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</table>\r\n</td>\r\n</tr>\r\n</table>\r\n"},
    };
    // Each case gets its own document, so no case sees another's tables.
    for (const Case &c : cases) {
        QTextDocument document;
        c.design(document);
        EXPECT_EQ(exported(document), c.markup) << c.name;
    }
}

// A single cell cannot merge, and a 2 x 2 selection of plain cells cannot split. Once row 0 is
// merged, the merged cell can split, a plain cell cannot, and any selection holding the merged
// cell can. A cursor outside every table can neither merge nor report selected cells.
TEST(TableDesignerExport, MergeAndSplitAreOfferedOnlyWhereTheyApply)
{
    QTextDocument document;
    QTextTable *t = newTable(document);
    EXPECT_FALSE(CanMerge(at(t, 0, 0)));
    EXPECT_TRUE(CanMerge(cells(t, 0, 0, 0, 1)));
    EXPECT_FALSE(CanSplit(cells(t, 0, 0, 1, 1)));
    MergeCells(cells(t, 0, 0, 0, 1));
    EXPECT_TRUE(CanSplit(at(t, 0, 0)));
    EXPECT_FALSE(CanSplit(at(t, 1, 1)));
    EXPECT_TRUE(CanSplit(cells(t, 0, 0, 1, 1)));
    EXPECT_FALSE(CanMerge(QTextCursor(&document)));
    EXPECT_FALSE(SelectedCells(QTextCursor(&document)).has_value());
}

// Every select starts from a cursor in the middle cell (1, 1) of a 3 x 3 table. It must widen that
// to the whole table, the row, the column or just the cell. SelectedCells reports the top-left
// cell and the size.
TEST(TableDesignerExport, SelectCommandsCoverTheirCells)
{
    QTextDocument document;
    QTextTable *t = newTable(document, {3, 3});
    struct Case {
        void (*select)(QTextCursor &);
        int row, column, rows, columns;
    };
    const Case cases[] = {
        {SelectTable, 0, 0, 3, 3}, {SelectRow, 1, 0, 1, 3}, {SelectColumn, 0, 1, 3, 1}, {SelectCell, 1, 1, 1, 1}};
    for (const Case &c : cases) {
        // Failures carry the label RowLabel builds for the current case.
        SCOPED_TRACE(RowLabel(cases, c));
        QTextCursor cursor = at(t, 1, 1);
        c.select(cursor);
        const std::optional<CellRange> range = SelectedCells(cursor);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->row, c.row);
        EXPECT_EQ(range->column, c.column);
        EXPECT_EQ(range->rows, c.rows);
        EXPECT_EQ(range->columns, c.columns);
    }
}

// The file name holds a space and quotes. The source given here turns it into "img/" plus the last
// path part, and the export writes the quotes as &quot;. Width and height come from the 4 x 3
// image.
TEST(TableDesignerExport, PicturesTakeTheSourceTheirCallerGives)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pic \"one\".png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(file));
    QTextDocument document;
    QTextTable *t = newTable(document, {1, 1});
    QTextCursor in = at(t, 0, 0);
    ASSERT_TRUE(InsertPicture(in, file));
    // A file that does not exist is refused; the exact cell match below shows it added nothing
    // beside the first picture.
    EXPECT_FALSE(InsertPicture(in, dir.filePath(QStringLiteral("missing.gif"))));
    const QByteArray markup = exported(
        document, [](const QString &name) { return QStringLiteral("img/") + name.section('/', -1); });
    EXPECT_TRUE(markup.contains("<td><img src=\"img/pic &quot;one&quot;.png\" width=\"4\" height=\"3\"></td>"))
        << markup.constData();
}
