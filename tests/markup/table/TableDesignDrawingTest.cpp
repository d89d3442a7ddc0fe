// Tables in the designer are drawn whatever their border: a new table with the dialog's defaults
// shows its lines, a borderless one its grid, and what was chosen is what is read back.
#include "markup/table/designer/TableDesign.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace TableDesign;

namespace {

// The document drawn on white; the pixels of each colour it drew.
struct Drawn {
    int lines = 0; // pixels that are not white
    int red = 0;   // pixels of pure red
};

// Builds a fresh document whose text width matches the 300-pixel image and inserts the table named
// "tbl0" at its start. When a second set of properties is given, it is applied over the first on
// the same table. The document is then painted onto white, and each pixel is counted as non-white
// and, separately, as pure red.
Drawn DrawTable(const TableProperties &properties, const std::optional<TableProperties> &changed = {})
{
    QTextDocument document;
    document.setTextWidth(300);
    QTextCursor cursor(&document);
    QTextTable *table = InsertNewTable(cursor, properties, QStringLiteral("tbl0"));
    if (changed)
        ApplyTableProperties(table, *changed);
    // Format_RGB32 stores every pixel opaque, so pixel() can be compared directly with qRgb
    // values.
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    // The painter is ended before the scan so that all drawing is finished on the image.
    painter.end();
    Drawn drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            drawn.lines += image.pixel(x, y) != qRgb(255, 255, 255);
            drawn.red += image.pixel(x, y) == qRgb(255, 0, 0);
        }
    return drawn;
}

// Only the border width and colour are set; every other field keeps its TableProperties default.
TableProperties Borders(int width, std::optional<QColor> color = {})
{
    TableProperties properties;
    properties.borderWidth = width;
    properties.borderColor = color;
    return properties;
}

} // namespace

// Every case needs more than 100 drawn pixels, so a table with border 0 must still show lines. Red
// must appear only while a red border wider than zero is in force. A red colour with width 0, and
// a red border later replaced by one with no colour, both expect no red.
TEST(TableDesignDrawing, EveryTableShowsItsLines)
{
    const struct {
        const char *name;
        TableProperties properties;
        std::optional<TableProperties> changed;
        bool red;
    } cases[] = {
        {"the dialog's defaults: border 1, no colour", TableProperties(), {}, false},
        {"a wide border without a colour", Borders(4), {}, false},
        {"no border: the grid", Borders(0), {}, false},
        {"no border with a colour: the grid", Borders(0, QColor(Qt::red)), {}, false},
        {"a border colour chosen", Borders(2, QColor(Qt::red)), {}, true},
        {"the colour taken away again", Borders(2, QColor(Qt::red)), Borders(2), false},
        {"the border taken away again", Borders(2), Borders(0), false},
    };
    for (const auto &c : cases) {
        const Drawn drawn = DrawTable(c.properties, c.changed);
        EXPECT_GT(drawn.lines, 100) << c.name;
        EXPECT_EQ(drawn.red > 0, c.red) << c.name;
    }
}

// Each chosen set must read back unchanged right after insertion. It must also read back unchanged
// after width 5 in green has been applied and the chosen set applied again. So applying a set with
// no colour has to clear the green, not keep it.
TEST(TableDesignDrawing, TheBorderChosenIsTheBorderReadBack)
{
    for (const TableProperties &chosen : {TableProperties(), Borders(0), Borders(0, QColor(Qt::blue)),
                                          Borders(3, QColor(0x12, 0x34, 0x56)), Borders(7)}) {
        // Failures are labelled with the width and the colour name, or "none" when no colour was
        // chosen.
        SCOPED_TRACE(testing::Message() << "width " << chosen.borderWidth << " colour "
                                        << (chosen.borderColor ? chosen.borderColor->name().toStdString() : "none"));
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextTable *table = InsertNewTable(cursor, chosen, QStringLiteral("tbl0"));
        EXPECT_EQ(ReadTableProperties(table), chosen);
        ApplyTableProperties(table, Borders(5, QColor(Qt::green)));
        ApplyTableProperties(table, chosen);
        EXPECT_EQ(ReadTableProperties(table), chosen);
    }
}
