/*
 * Reads and writes table files: a signature line, then an indented JSON object whose "content"
 * array holds paragraph and table items, with tables nesting through their cells' content. Writing
 * goes from itemsArray to tableObject and runObject, recursing for tables in cells; reading
 * mirrors it through readItems, readTable and readRun, passing one ReadBudget through the
 * recursion so the cells of all tables add up. Fields left out on write fall back to defaults on
 * read, and numbers read are clamped to ranges. A table beyond the limits or a malformed item
 * makes the whole read return nothing.
 */
#include "markup/table/designer/TableFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace TableFile {

using namespace TableContent;
using TableDesign::VAlign;

namespace {

// A file holds no more than the designer may: what it saves it opens again.
using TableDesign::MaxNesting;
using TableDesign::MaxTableSize;
using TableDesign::MaxTotalCells;
// Spacing, padding and border, as the properties dialog offers them.
constexpr int MaxSpacing = 1000;

// What a file may still declare while it is read.
struct ReadBudget {
    // Cells counted so far across every table read, nested ones included.
    qint64 cells = 0;
    // Set only when a limit was passed, which lets Read tell a too-large file from a malformed
    // one.
    bool exceeded = false;
};

// Indexed by VAlign's value; Default's empty name is never written.
const char *const VAlignNames[] = {"", "top", "middle", "bottom"};

QJsonValue colorValue(const std::optional<QColor> &color)
{
    // QColor::name gives the #RRGGBB form, so alpha is not kept; it is uppercased for the file.
    return color ? QJsonValue(color->name().toUpper()) : QJsonValue();
}

void putColor(QJsonObject &object, const char *key, const std::optional<QColor> &color)
{
    if (color)
        object.insert(QLatin1String(key), colorValue(color));
}

std::optional<QColor> readColor(const QJsonObject &object, const char *key)
{
    // A missing key reads as an empty string, which gives an invalid colour and so nothing.
    const QColor color = QColor::fromString(object.value(QLatin1String(key)).toString());
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

QJsonObject runObject(const Run &run)
{
    QJsonObject object;
    // A picture run writes only its image name and size; text and styles are not stored for it.
    if (!run.image.isEmpty()) {
        object.insert(QLatin1String("image"), run.image);
        object.insert(QLatin1String("width"), run.imageWidth);
        object.insert(QLatin1String("height"), run.imageHeight);
        return object;
    }
    object.insert(QLatin1String("text"), run.text);
    if (!run.font.isEmpty())
        object.insert(QLatin1String("font"), run.font);
    if (run.pointSize > 0)
        object.insert(QLatin1String("size"), run.pointSize);
    // Flags are written only when set; reading treats a missing flag as false.
    const std::pair<const char *, bool> flags[] = {
        {"bold", run.bold}, {"italic", run.italic}, {"underline", run.underline}, {"strikeout", run.strikeOut}};
    for (const auto &[key, on] : flags)
        if (on)
            object.insert(QLatin1String(key), true);
    putColor(object, "color", run.color);
    putColor(object, "highlight", run.highlight);
    return object;
}

Run readRun(const QJsonObject &object)
{
    Run run;
    run.image = object.value(QLatin1String("image")).toString();
    if (!run.image.isEmpty()) {
        // Sizes are clamped to 0..100000; a missing or non-numeric value reads as 0.
        run.imageWidth = qBound(0, object.value(QLatin1String("width")).toInt(), 100000);
        run.imageHeight = qBound(0, object.value(QLatin1String("height")).toInt(), 100000);
        return run;
    }
    run.text = object.value(QLatin1String("text")).toString();
    run.font = object.value(QLatin1String("font")).toString();
    // Clamped to 0..1000; 0 means no size, matching runObject, which writes a size only above 0.
    run.pointSize = qBound(0.0, object.value(QLatin1String("size")).toDouble(), 1000.0);
    run.bold = object.value(QLatin1String("bold")).toBool();
    run.italic = object.value(QLatin1String("italic")).toBool();
    run.underline = object.value(QLatin1String("underline")).toBool();
    run.strikeOut = object.value(QLatin1String("strikeout")).toBool();
    run.color = readColor(object, "color");
    run.highlight = readColor(object, "highlight");
    return run;
}

// Declared ahead because tables and item lists recurse into each other.
QJsonArray itemsArray(const QList<Item> &items);

QJsonObject tableObject(const Table &table)
{
    const TableProperties &p = table.properties;
    QJsonObject object{{QLatin1String("name"), table.name},
                       {QLatin1String("rows"), p.rows},
                       {QLatin1String("columns"), p.columns},
                       {QLatin1String("cellSpacing"), p.cellSpacing},
                       {QLatin1String("cellPadding"), p.cellPadding},
                       {QLatin1String("borderWidth"), p.borderWidth},
                       {QLatin1String("width"), p.width}};
    putColor(object, "color", p.color);
    putColor(object, "borderColor", p.borderColor);
    QJsonArray cells;
    for (const Cell &cell : table.cells) {
        QJsonObject c{{QLatin1String("row"), cell.row},
                      {QLatin1String("column"), cell.column},
                      {QLatin1String("rowSpan"), cell.rowSpan},
                      {QLatin1String("columnSpan"), cell.columnSpan},
                      {QLatin1String("content"), itemsArray(cell.content)}};
        putColor(c, "color", cell.color);
        // Default alignment is left out, and reading a missing valign gives Default.
        if (cell.valign != VAlign::Default)
            c.insert(QLatin1String("valign"), QLatin1String(VAlignNames[int(cell.valign)]));
        cells.append(c);
    }
    object.insert(QLatin1String("cells"), cells);
    return object;
}

QJsonArray itemsArray(const QList<Item> &items)
{
    QJsonArray array;
    for (const Item &item : items) {
        if (item.table) {
            array.append(QJsonObject{{QLatin1String("table"), tableObject(*item.table)}});
            continue;
        }
        QJsonArray runs;
        for (const Run &run : item.runs)
            runs.append(runObject(run));
        QJsonObject paragraph{{QLatin1String("runs"), runs}};
        if (!item.align.isEmpty())
            paragraph.insert(QLatin1String("align"), item.align);
        array.append(QJsonObject{{QLatin1String("paragraph"), paragraph}});
    }
    return array;
}

std::optional<QList<Item>> readItems(const QJsonValue &value, int depth, ReadBudget &budget);

std::optional<Table> readTable(const QJsonObject &object, int depth, ReadBudget &budget)
{
    Table table;
    TableProperties &p = table.properties;
    table.name = object.value(QLatin1String("name")).toString();
    // A missing or non-integer value reads as 0, which the check below refuses.
    p.rows = object.value(QLatin1String("rows")).toInt();
    p.columns = object.value(QLatin1String("columns")).toInt();
    if (p.rows < 1 || p.rows > MaxTableSize || p.columns < 1 || p.columns > MaxTableSize)
        return std::nullopt;
    const QJsonArray cellValues = object.value(QLatin1String("cells")).toArray();
    // Listed cells count as well: a list longer than the grid is no cheaper to read.
    budget.cells += qMax(qint64(p.rows) * p.columns, qint64(cellValues.size()));
    // Checked before the cells' contents are read, so nested tables are counted on top: a 200 by
    // 200 table adds 40,000, and a 100 by 101 table nested in it passes 50,000 and sets exceeded.
    if (budget.cells > MaxTotalCells) {
        budget.exceeded = true;
        return std::nullopt;
    }
    // Spacing, padding and border are clamped to 0..MaxSpacing; width is kept as read, sign and
    // all.
    p.cellSpacing = qBound(0, object.value(QLatin1String("cellSpacing")).toInt(), MaxSpacing);
    p.cellPadding = qBound(0, object.value(QLatin1String("cellPadding")).toInt(), MaxSpacing);
    p.borderWidth = qBound(0, object.value(QLatin1String("borderWidth")).toInt(), MaxSpacing);
    p.width = object.value(QLatin1String("width")).toInt();
    p.color = readColor(object, "color");
    p.borderColor = readColor(object, "borderColor");
    for (const QJsonValue &value : cellValues) {
        const QJsonObject c = value.toObject();
        Cell cell;
        // A missing position reads as -1 and a missing span as 1.
        cell.row = c.value(QLatin1String("row")).toInt(-1);
        cell.column = c.value(QLatin1String("column")).toInt(-1);
        cell.rowSpan = c.value(QLatin1String("rowSpan")).toInt(1);
        cell.columnSpan = c.value(QLatin1String("columnSpan")).toInt(1);
        cell.color = readColor(c, "color");
        const QString valign = c.value(QLatin1String("valign")).toString();
        // Starts at 1 so a missing or empty valign never matches Default's empty name; unknown
        // names leave Default.
        for (int i = 1; i < 4; ++i)
            if (valign == QLatin1String(VAlignNames[i]))
                cell.valign = VAlign(i);
        // Cell content is read one level deeper, and any failure inside it rejects the whole
        // table.
        std::optional<QList<Item>> content = readItems(c.value(QLatin1String("content")), depth + 1, budget);
        if (!content)
            return std::nullopt;
        cell.content = std::move(*content);
        table.cells.append(std::move(cell));
    }
    return table;
}

std::optional<QList<Item>> readItems(const QJsonValue &value, int depth, ReadBudget &budget)
{
    // The top-level list has depth 0 and each table's cell content one more, so content more than
    // MaxNesting levels deep is refused as too large.
    if (depth > MaxNesting) {
        budget.exceeded = true;
        return std::nullopt;
    }
    // A missing or non-array content makes the list invalid, not empty.
    if (!value.isArray())
        return std::nullopt;
    QList<Item> items;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        Item item;
        // Each entry must hold a table or a paragraph; anything else rejects the read.
        if (object.contains(QLatin1String("table"))) {
            std::optional<Table> table = readTable(object.value(QLatin1String("table")).toObject(), depth, budget);
            if (!table)
                return std::nullopt;
            item.table = std::make_shared<Table>(std::move(*table));
        } else if (object.contains(QLatin1String("paragraph"))) {
            const QJsonObject paragraph = object.value(QLatin1String("paragraph")).toObject();
            item.align = paragraph.value(QLatin1String("align")).toString();
            // A paragraph without runs reads as an empty paragraph.
            for (const QJsonValue &run : paragraph.value(QLatin1String("runs")).toArray())
                item.runs.append(readRun(run.toObject()));
        } else {
            return std::nullopt;
        }
        items.append(std::move(item));
    }
    return items;
}

} // namespace

QByteArray Write(const QList<Item> &items)
{
    const QJsonObject root{{QLatin1String("content"), itemsArray(items)}};
    // The signature line, a newline, then the JSON; Read expects this order.
    return QByteArray(Signature) + '\n' + QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<QList<Item>> Read(const QByteArray &bytes, QString *refusal)
{
    const qsizetype lineEnd = bytes.indexOf('\n');
    // The first line is compared after trimming, so a trailing carriage return or spaces still
    // match.
    if (lineEnd < 0 || bytes.left(lineEnd).trimmed() != Signature)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes.mid(lineEnd + 1), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    ReadBudget budget;
    std::optional<QList<Item>> items = readItems(json.object().value(QLatin1String("content")), 0, budget);
    // The message is set only when a limit was passed; a malformed file leaves Refusal untouched.
    if (budget.exceeded && refusal)
        *refusal = QStringLiteral("The table file is too large to open: its tables may hold %1 cells in all and "
                                  "be nested %2 deep at most.")
                       .arg(TableDesign::LimitNumber(MaxTotalCells))
                       .arg(MaxNesting);
    return items;
}

} // namespace TableFile
