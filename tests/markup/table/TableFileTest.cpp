// Table files: what is saved opens as the same design and saves to the same bytes.
#include "markup/table/designer/TableFile.h"
#include "markup/table/designer/TableContent.h"
#include "markup/table/designer/TableDesign.h"
#include "markup/table/designer/TableHtml.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <optional>

#include <gtest/gtest.h>

using namespace TableDesign;

namespace {

// Returns a cursor anchored at the first position of cell (row, column) and moved, keeping the
// anchor, to the last position of cell (lastRow, lastColumn). A selection that spans cells like
// this is a cell selection in Qt, so MergeCells and SetCellColor act on that whole block of cells.
QTextCursor cellRange(QTextTable *table, int row, int column, int lastRow, int lastColumn)
{
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(lastRow, lastColumn).lastPosition(), QTextCursor::KeepAnchor);
    return cursor;
}

// A design that uses every property a table file keeps.
void designEverything(QTextDocument &document, const QString &picture)
{
    // The text before the tables covers character and block formats. It has a heading run with a
    // font family, a fractional point size, a weight and a colour, then a right-aligned block
    // whose run is italic, underlined, struck out and highlighted.
    QTextCursor c(&document);
    QTextCharFormat heading;
    heading.setFontFamilies({QStringLiteral("Arial")});
    heading.setFontPointSize(14.5);
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(Qt::blue));
    c.insertText(QStringLiteral("Prices"), heading);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    QTextCharFormat marked;
    marked.setFontItalic(true);
    marked.setFontUnderline(true);
    marked.setFontStrikeOut(true);
    marked.setBackground(QColor(Qt::yellow));
    // The run mixes a non-ASCII character with double quotes, so both the file and the markup must
    // carry characters that need encoding or escaping.
    c.insertText(QString::fromUtf8("\xe2\x82\xac 5 \"off\""), marked);
    // A new block with default block and character formats, so the table that follows is not
    // placed in the marked run's block.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());

    // A 3 by 4 table with a background, a border colour, cell padding 7, border width 2 and a
    // width of 640 pixels. The checks below look for these values as the bgcolor, bordercolor,
    // cellpadding and width attributes.
    QTextTable *first = InsertNewTable(c, {3, 4, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0, 0), 0, 7, 2, 640},
                                       QStringLiteral("tbl0"));
    // Row 0, columns 0 to 2 become one cell (colspan 3), and column 3, rows 1 and 2 become one
    // cell (rowspan 2). After the merge, cellAt(1, 3) names that merged cell, which is then given
    // bottom alignment.
    MergeCells(cellRange(first, 0, 0, 0, 2));
    MergeCells(cellRange(first, 1, 3, 2, 3));
    // Each vertical alignment is set on its own cell, so the top, middle and bottom values must
    // each survive the round trip.
    SetCellVAlign(first->cellAt(0, 0).firstCursorPosition(), VAlign::Top);
    SetCellVAlign(first->cellAt(1, 0).firstCursorPosition(), VAlign::Middle);
    SetCellVAlign(first->cellAt(1, 3).firstCursorPosition(), VAlign::Bottom);
    // Colours cells (2,0) and (2,1), which gives the bgcolor="#123456" the markup check expects.
    SetCellColor(cellRange(first, 2, 0, 2, 1), QColor(0x12, 0x34, 0x56));
    QTextCursor in = first->cellAt(0, 0).firstCursorPosition();
    in.insertText(QStringLiteral("merged"));
    in = first->cellAt(1, 1).firstCursorPosition();
    // Two pictures go in at the same cursor, then a second paragraph, so one cell holds pictures
    // and more than one block. ASSERT_TRUE in a void helper only returns from the helper, not from
    // the test.
    ASSERT_TRUE(InsertPicture(in, picture));
    ASSERT_TRUE(InsertPicture(in, picture));
    in.insertBlock(QTextBlockFormat(), QTextCharFormat());
    in.insertText(QStringLiteral("two lines"));
    in = first->cellAt(2, 2).firstCursorPosition();
    in.insertText(QStringLiteral("outer"));
    // The nested table is inserted right after "outer" in cell (2,2). The markup check
    // "outer\r\n<table" expects it to follow that text directly. Its spacing and padding are 1,
    // its border is 0 and its width is 0.
    InsertNewTable(in, {1, 2, {}, {}, 1, 1, 0, 0}, QStringLiteral("tbl1"));

    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("between"));
    // After the first table comes more text, then a 1 by 1 table with width -35. A negative width
    // is a percentage, so the markup shows it as width="35%".
    InsertNewTable(c, {1, 1, Qt::white, {}, 2, 2, 1, -35}, QStringLiteral("tbl2"));
}

} // namespace

TEST(TableFile, SaveOpenSaveGivesTheSameBytesAndTheSameMarkup)
{
    // The temporary directory keeps the picture on disk for the whole test, and the picture's path
    // is a full path inside it.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("dot.png"));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));

    QTextDocument designed;
    designEverything(designed, picture);
    // First save: document to item list to bytes. The bytes must begin with the signature line.
    const QList<TableContent::Item> content = TableContent::ReadDocument(designed);
    const QByteArray saved = TableFile::Write(content);
    ASSERT_TRUE(saved.startsWith("Velvor Table File 1\n"));

    // Second pass: bytes to items to a fresh document to items to bytes. Equal bytes from both
    // saves show that opening and saving again loses or changes nothing.
    const std::optional<QList<TableContent::Item>> read = TableFile::Read(saved);
    ASSERT_TRUE(read.has_value());
    QTextDocument opened;
    TableContent::WriteDocument(opened, *read);
    const QList<TableContent::Item> reopened = TableContent::ReadDocument(opened);
    EXPECT_EQ(TableFile::Write(reopened).toStdString(), saved.toStdString());

    // The source callback turns a picture path into the src text for the markup. Returning it
    // unchanged lets the check find "dot.png\"", which is the end of the full path.
    const auto source = [](const QString &name) { return name; };
    const QByteArray markup = TableHtml::ExportBody(content, source);
    // Markup from the designed content and from the reopened content must match exactly, not just
    // the file bytes.
    EXPECT_EQ(TableHtml::ExportBody(reopened, source).toStdString(), markup.toStdString());
    // Every property reached the file.
    for (const char *piece : {"bordercolor=\"#800000\"",
                              "bgcolor=\"#C0C0C0\"",
                              "width=\"640\"",
                              "width=\"35%\"",
                              "cellpadding=\"7\"",
                              "colspan=\"3\"",
                              "rowspan=\"2\"",
                              "valign=\"top\"",
                              "valign=\"middle\"",
                              "valign=\"bottom\"",
                              "bgcolor=\"#123456\"",
                              "font-size: 14.5pt",
                              "<s>",
                              "<u>",
                              "<i>",
                              "background-color: #FFFF00",
                              "<p align=\"right\">",
                              "\xe2\x82\xac",
                              "outer\r\n<table",
                              "dot.png\" width=\"2\""})
        EXPECT_TRUE(markup.contains(piece)) << piece << "\n" << markup.constData();
    EXPECT_EQ(opened.toPlainText(), designed.toPlainText());
    // The first child frame of the root frame is the first table, and its name must come back from
    // the file.
    auto *firstTable = qobject_cast<QTextTable *>(opened.rootFrame()->childFrames().value(0));
    ASSERT_NE(firstTable, nullptr);
    EXPECT_EQ(TableName(firstTable), QStringLiteral("tbl0"));
}

TEST(TableFile, ANewDesignRoundTripsToo)
{
    QTextDocument empty;
    // An empty document still gives a file that reads back and saves to the same bytes. It exports
    // no markup, so an empty source callback is enough.
    const QByteArray saved = TableFile::Write(TableContent::ReadDocument(empty));
    const auto read = TableFile::Read(saved);
    ASSERT_TRUE(read.has_value());
    QTextDocument opened;
    TableContent::WriteDocument(opened, *read);
    EXPECT_EQ(TableFile::Write(TableContent::ReadDocument(opened)), saved);
    EXPECT_TRUE(TableHtml::ExportBody(*read, {}).isEmpty());
}

TEST(TableFile, RefusesWhatIsNoTableFile)
{
    const QByteArray sig = "Velvor Table File 1\n";
    // A paragraph with no runs and a table of %1 rows by 2 columns with no cells. Each case fills
    // in the row count.
    const QByteArray table =
        "{\"content\":[{\"paragraph\":{\"runs\":[]}},{\"table\":{\"rows\":%1,\"columns\":2,\"cells\":[]}}]}";
    // Forty tables, each opened inside the cell content of the one before and never closed, so
    // this input is both nested too deep and cut off.
    QByteArray deep = "{\"content\":[";
    for (int i = 0; i < 40; ++i)
        deep += "{\"table\":{\"rows\":1,\"columns\":1,\"cells\":[{\"row\":0,\"column\":0,\"content\":[";
    // The cases are refused in order: empty input, JSON with no signature, a wrong signature,
    // cut-off JSON, a top-level array, a picture with no fields, a table of 0 rows, and a table of
    // 1001 rows.
    const QByteArray cases[] = {
        "",
        "{\"content\":[]}",
        "Another File 1\n{\"content\":[]}",
        sig + "{\"content\":",
        sig + "[1,2]",
        sig + "{\"content\":[{\"picture\":{}}]}",
        sig + QByteArray(table).replace("%1", "0"),
        sig + QByteArray(table).replace("%1", "1001"),
        sig + deep,
    };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(TableFile::Read(bytes).has_value()) << bytes.left(60).constData();
    // 1000 rows by 2 columns opens, so 1000 rows is still allowed. Its 2000 cells are well within
    // the cell total.
    EXPECT_TRUE(TableFile::Read(sig + QByteArray(table).replace("%1", "1000")).has_value());
}

namespace {

// A table; with a cell holding CellContent when that is given.
QByteArray tableJson(int rows, int columns, std::optional<QByteArray> cellContent = std::nullopt)
{
    // With no content the cells array stays empty. Otherwise a single cell at (0,0) wraps the
    // given JSON in its content array. An empty but present value still makes the cell, with empty
    // content.
    QByteArray cells;
    if (cellContent)
        cells = "{\"row\":0,\"column\":0,\"content\":[" + *cellContent + "]}";
    return "{\"table\":{\"rows\":" + QByteArray::number(rows) + ",\"columns\":" + QByteArray::number(columns)
           + ",\"cells\":[" + cells + "]}}";
}

// Depth tables, each in the first cell of the one before; the last has an empty cell.
QByteArray nestedJson(int depth)
{
    // Each pass wraps the JSON so far as the content of a new 1 by 1 table's only cell. Depth 0
    // gives "". Depth 1 gives a table whose cell is empty. Depth 2 puts that table inside another.
    QByteArray json = "";
    for (int i = 0; i < depth; ++i)
        json = tableJson(1, 1, json);
    return json;
}

QByteArray tableFile(const QList<QByteArray> &items)
{
    // Items are joined with commas and placed in the content array after the signature line.
    QByteArray joined;
    for (const QByteArray &item : items)
        joined += (joined.isEmpty() ? "" : ",") + item;
    return "Velvor Table File 1\n{\"content\":[" + joined + "]}";
}

} // namespace

TEST(TableFile, AFileIsBoundedAsAWholeBeforeAnythingIsBuilt)
{
    struct Row {
        const char *name;
        QByteArray bytes;
        bool opens;
    };
    // The cell total is 50,000. 1000 x 50 is exactly that and opens, either way round. Adding one
    // 1 x 1 table makes 50,001 and is refused, and so does nesting it, which shows nested cells
    // count toward the total. 50 x 1000 cells opens and 51 x 1000 does not. Sixteen levels of
    // nesting open and seventeen do not.
    const Row rows[] = {
        {"fifty tables of 1000 x 1000", tableFile(QList<QByteArray>(50, tableJson(1000, 1000))), false},
        {"one table of 1000 x 1000", tableFile({tableJson(1000, 1000)}), false},
        {"the largest table and one cell more", tableFile({tableJson(1000, 50), tableJson(1, 1)}), false},
        {"a cell more inside the largest table", tableFile({tableJson(1000, 50, tableJson(1, 1))}), false},
        {"the largest table alone", tableFile({tableJson(1000, 50)}), true},
        {"the largest table the other way round", tableFile({tableJson(50, 1000)}), true},
        {"fifty tables of 1000 cells", tableFile(QList<QByteArray>(50, tableJson(1000, 1))), true},
        {"fifty-one tables of 1000 cells", tableFile(QList<QByteArray>(51, tableJson(1000, 1))), false},
        {"nested 16 deep", tableFile({nestedJson(16)}), true},
        {"nested 17 deep", tableFile({nestedJson(17)}), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString refusal;
        // Read fills the optional refusal text only when a bound is exceeded. An opened file
        // leaves it empty.
        const auto read = TableFile::Read(row.bytes, &refusal);
        EXPECT_EQ(read.has_value(), row.opens);
        if (row.opens)
            EXPECT_TRUE(refusal.isEmpty());
        else
            EXPECT_EQ(refusal, QStringLiteral("The table file is too large to open: its tables may hold 50,000 "
                                              "cells in all and be nested 16 deep at most."));
    }
    // A damaged file is no file beyond the bounds: it gets no such message.
    QString refusal;
    // A cut-off file is refused, but the refusal text stays empty.
    EXPECT_FALSE(TableFile::Read("Velvor Table File 1\n{\"content\":", &refusal).has_value());
    EXPECT_TRUE(refusal.isEmpty());
}

TEST(TableFile, OddCellsInAFileAreMendedNotObeyed)
{
    // Cells outside the grid, spans beyond it and merges over merged cells.
    const QByteArray bytes =
        "Velvor Table File 1\r\n{\"content\":[{\"paragraph\":{\"runs\":[]}},{\"table\":{\"rows\":2,\"columns\":2,"
        "\"cellSpacing\":2,\"cellPadding\":2,\"borderWidth\":1,\"width\":0,\"cells\":["
        "{\"row\":0,\"column\":0,\"rowSpan\":9,\"columnSpan\":1,\"content\":[]},"
        "{\"row\":0,\"column\":0,\"rowSpan\":1,\"columnSpan\":2,\"content\":[]},"
        "{\"row\":5,\"column\":-1,\"content\":[]}]}},{\"paragraph\":{\"runs\":[]}}]}";
    const auto read = TableFile::Read(bytes);
    ASSERT_TRUE(read.has_value());
    QTextDocument opened;
    TableContent::WriteDocument(opened, *read);
    EXPECT_EQ(
        TableHtml::ExportBody(TableContent::ReadDocument(opened), {}),
        QByteArray(
            "<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\">\r\n<tr>\r\n<td rowspan=\"2\">&nbsp;</td>\r\n"
            "<td>&nbsp;</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</table>\r\n"));
}

TEST(TableFile, DamagedFilesOpenOrAreRefusedButNeverCrash)
{
    QTextDocument designed;
    QTextCursor c(&designed);
    c.insertText(QStringLiteral("t"));
    // A 2 by 3 table with a 2 by 2 merged block and a table nested in cell (0,2), so the damage
    // reaches spans, colours, widths and nesting.
    QTextTable *table = InsertNewTable(c, {2, 3, Qt::red, Qt::blue, 1, 2, 3, -40}, QStringLiteral("tbl0"));
    MergeCells(cellRange(table, 0, 0, 1, 1));
    QTextCursor in = table->cellAt(0, 2).firstCursorPosition();
    InsertNewTable(in, {1, 1}, QStringLiteral("tbl1"));
    const QByteArray saved = TableFile::Write(TableContent::ReadDocument(designed));
    int opened = 0;
    // Every byte in turn replaced by characters that change numbers, strings and structure.
    for (qsizetype i = 0; i < saved.size(); ++i)
        for (const char replacement : {'9', '-', '"', '}', ' '}) {
            QByteArray damaged = saved;
            damaged[i] = replacement;
            const auto read = TableFile::Read(damaged);
            // A refused copy is fine. A copy that opens must still build a document and export
            // markup without crashing.
            if (!read)
                continue;
            ++opened;
            QTextDocument document;
            TableContent::WriteDocument(document, *read);
            TableHtml::ExportBody(TableContent::ReadDocument(document), [](const QString &name) { return name; });
        }
    // At least one damaged copy must open; otherwise the loop would only ever test refusals.
    EXPECT_GT(opened, 0);
}
