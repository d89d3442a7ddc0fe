#pragma once
// The designer's document as plain data: paragraphs of text runs and pictures, and tables with
// their properties and cells, nested as the document nests them. The table file and the HTML
// export are both written from it, and a table file is read back through it.
#include "markup/table/designer/TableDesign.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QTextDocument;

namespace TableContent {

// A stretch of text of one look, or one picture (Image is its full file name).
struct Run {
    QString text;
    QString image;
    int imageWidth = 0;
    int imageHeight = 0;
    QString font;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<QColor> color;
    std::optional<QColor> highlight;

    bool operator==(const Run &) const = default;
    // The same look (pictures never join).
    bool sameLook(const Run &other) const;
};

struct Table;

// A paragraph (Table null) or a table. Align is "", "left", "center", "right" or "justify".
struct Item {
    QString align;
    QList<Run> runs;
    std::shared_ptr<Table> table;

    bool isTable() const { return table != nullptr; }
    bool isEmptyParagraph() const { return !table && runs.isEmpty(); }
};

struct Cell {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    std::optional<QColor> color;
    TableDesign::VAlign valign = TableDesign::VAlign::Default;
    QList<Item> content;
};

// Properties' rows and columns give the table's size; the cells are listed row by row, merged
// cells once, at their first row and column.
struct Table {
    QString name;
    TableProperties properties;
    QList<Cell> cells;
};

// The document's content, in document order. A document always starts and ends with a paragraph,
// and has one between two tables.
QList<Item> ReadDocument(const QTextDocument &document);
// Replaces the document's content.
void WriteDocument(QTextDocument &document, const QList<Item> &items);

} // namespace TableContent
