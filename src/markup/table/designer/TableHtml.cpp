/*
 * Turns designer content into HTML bytes: paragraphs become p elements, text runs spans with b, i,
 * u and s tags, pictures img elements whose source PictureSource gives, and tables table, tr and
 * td elements with spans and nested tables inside cells. Text is written as UTF-8 with CRLF line
 * ends between elements. ExportBody makes the body from the items and Page wraps a body in a full
 * document; writtenItems drops place-holding empty paragraphs at every level.
 */
#include "markup/table/designer/TableHtml.h"

#include "common/HtmlUtils.h"

namespace TableHtml {

using namespace TableContent;
using TableDesign::VAlign;

namespace {

const QByteArray CrLf("\r\n");

// Attribute chooses whether a double quote is escaped; U+00A0 becomes &nbsp; and U+2028 a br.
QByteArray escapeText(const QString &text, bool attribute)
{
    QByteArray out;
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case 0xa0: out += "&nbsp;"; break;
        case 0x2028: // a line break inside a paragraph
            out += "<br>";
            break;
        default:
            // Program text: the page the markup goes into writes each character in its own
            // charset, one it cannot hold as a reference. Half a surrogate pair has no UTF-8 form.
            if (c >= 0xD800 && c <= 0xDFFF)
                out += "&#" + QByteArray::number(uint(c)) + ';';
            else
                out += QString::fromUcs4(&c, 1).toUtf8();
        }
    }
    return out;
}

QByteArray colorAttribute(const char *name, const std::optional<QColor> &color)
{
    // Gives nothing when the colour is absent, so no attribute is written.
    return color ? QByteArray(" ") + name + "=\"" + HTMLUtils::ColorToHTMLColor(*color) + '"' : QByteArray();
}

QByteArray runMarkup(const Run &run, const PictureSource &pictureSource)
{
    if (!run.image.isEmpty()) {
        // The stored picture name goes through PictureSource and is escaped as an attribute value.
        QByteArray img = "<img src=\"" + escapeText(pictureSource(run.image), true) + '"';
        if (run.imageWidth > 0)
            img += " width=\"" + QByteArray::number(run.imageWidth) + '"';
        if (run.imageHeight > 0)
            img += " height=\"" + QByteArray::number(run.imageHeight) + '"';
        return img + '>';
    }
    QByteArray open, close;
    QStringList style;
    // The style values go in unescaped here; the joined style is escaped as a whole when the span
    // is written.
    if (!run.font.isEmpty())
        style << QStringLiteral("font-family: %1").arg(run.font);
    if (run.pointSize > 0)
        style << QStringLiteral("font-size: %1pt").arg(run.pointSize);
    if (run.color)
        style << QStringLiteral("color: %1").arg(QString::fromLatin1(HTMLUtils::ColorToHTMLColor(*run.color)));
    if (run.highlight)
        style << QStringLiteral("background-color: %1")
                     .arg(QString::fromLatin1(HTMLUtils::ColorToHTMLColor(*run.highlight)));
    if (!style.isEmpty()) {
        open += "<span style=\"" + escapeText(style.join(QStringLiteral("; ")), true) + "\">";
        close.prepend("</span>");
    }
    const std::pair<bool, const char *> tags[] = {
        {run.bold, "b"}, {run.italic, "i"}, {run.underline, "u"}, {run.strikeOut, "s"}};
    // Each close tag is prepended, so tags close in reverse order: bold and italic give <span
    // ...><b><i>text</i></b></span>.
    for (const auto &[on, tag] : tags)
        if (on) {
            open += QByteArray("<") + tag + '>';
            close.prepend(QByteArray("</") + tag + '>');
        }
    return open + escapeText(run.text, false) + close;
}

QByteArray runsMarkup(const QList<Run> &runs, const PictureSource &pictureSource)
{
    QByteArray out;
    for (const Run &run : runs)
        out += runMarkup(run, pictureSource);
    return out;
}

// The items worth writing: empty paragraphs at either end and next to a table only hold the place
// of the document's structure.
QList<const Item *> writtenItems(const QList<Item> &items)
{
    QList<const Item *> kept;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        const bool atEdge = i == 0 || i == items.size() - 1;
        const bool besideTable = (i > 0 && items[i - 1].isTable()) || (i + 1 < items.size() && items[i + 1].isTable());
        // In [empty, table, empty, text], the first is at the edge and the third beside the table,
        // so only the table and the text are kept.
        if (item.isEmptyParagraph() && (atEdge || besideTable))
            continue;
        kept.append(&item);
    }
    return kept;
}

QByteArray tableMarkup(const Table &table, const PictureSource &pictureSource);

// The content of a cell: one plain paragraph as it is, several one a line, aligned ones in a div.
QByteArray cellContent(const QList<Item> &items, const PictureSource &pictureSource)
{
    const QList<const Item *> kept = writtenItems(items);
    // A cell with nothing to show gets &nbsp; so the td is not empty.
    if (kept.isEmpty())
        return "&nbsp;";
    QByteArray out;
    // A br goes only between consecutive plain paragraphs; tables and aligned divs start their own
    // lines.
    bool lineOpen = false;
    for (const Item *item : kept) {
        if (item->table) {
            out += CrLf + tableMarkup(*item->table, pictureSource);
            lineOpen = false;
        } else if (!item->align.isEmpty()) {
            out += "<div align=\"" + item->align.toLatin1() + "\">" + runsMarkup(item->runs, pictureSource) + "</div>";
            lineOpen = false;
        } else {
            if (lineOpen)
                out += "<br>";
            out += runsMarkup(item->runs, pictureSource);
            lineOpen = true;
        }
    }
    return out;
}

QByteArray tableMarkup(const Table &table, const PictureSource &pictureSource)
{
    const TableProperties &p = table.properties;
    // Border, spacing and padding are always written, even when 0.
    QByteArray out = "<table border=\"" + QByteArray::number(p.borderWidth) + "\" cellspacing=\""
                     + QByteArray::number(p.cellSpacing) + "\" cellpadding=\"" + QByteArray::number(p.cellPadding)
                     + '"';
    if (p.width > 0)
        out += " width=\"" + QByteArray::number(p.width) + '"';
    else if (p.width < 0)
        out += " width=\"" + QByteArray::number(-qint64(p.width)) + "%\"";
    out += colorAttribute("bgcolor", p.color) + colorAttribute("bordercolor", p.borderColor) + '>' + CrLf;
    int row = -1;
    for (const Cell &cell : table.cells) {
        // Cells are expected in row order; a skipped row gets an empty tr, so cells in rows 0 and
        // 2 write <tr></tr> for row 1.
        if (cell.row != row) {
            if (row >= 0)
                out += "</tr>" + CrLf;
            // A row whose every place is covered by cells merged from above still gets its tr.
            for (++row; row < cell.row; ++row)
                out += "<tr></tr>" + CrLf;
            out += "<tr>" + CrLf;
        }
        out += "<td";
        static const char *const valign[] = {"", "top", "middle", "bottom"};
        if (cell.valign != VAlign::Default)
            out += QByteArray(" valign=\"") + valign[int(cell.valign)] + '"';
        out += colorAttribute("bgcolor", cell.color);
        if (cell.columnSpan > 1)
            out += " colspan=\"" + QByteArray::number(cell.columnSpan) + '"';
        if (cell.rowSpan > 1)
            out += " rowspan=\"" + QByteArray::number(cell.rowSpan) + '"';
        out += '>' + cellContent(cell.content, pictureSource) + "</td>" + CrLf;
    }
    if (row >= 0)
        out += "</tr>" + CrLf;
    // Rows after the last listed cell up to the table's row count also get an empty tr, keeping
    // the declared number of rows.
    for (++row; row < p.rows; ++row)
        out += "<tr></tr>" + CrLf;
    return out + "</table>" + CrLf;
}

} // namespace

QByteArray ExportBody(const QList<Item> &items, const PictureSource &pictureSource)
{
    QByteArray out;
    for (const Item *item : writtenItems(items)) {
        if (item->table) {
            out += tableMarkup(*item->table, pictureSource);
            continue;
        }
        out += item->align.isEmpty() ? QByteArray("<p>") : "<p align=\"" + item->align.toLatin1() + "\">";
        // An empty run list writes &nbsp; so the p element is not empty.
        out += (item->runs.isEmpty() ? QByteArray("&nbsp;") : runsMarkup(item->runs, pictureSource)) + "</p>" + CrLf;
    }
    return out;
}

QByteArray Page(const QByteArray &body, const QString &title)
{
    // The title is escaped as text, and the charset declared matches the UTF-8 that escapeText
    // writes.
    return "<html>" + CrLf + "<head>" + CrLf + "<meta charset=\"utf-8\">" + CrLf + "<title>" + escapeText(title, false)
           + "</title>" + CrLf + "</head>" + CrLf + "<body>" + CrLf + body + "</body>" + CrLf + "</html>" + CrLf;
}

} // namespace TableHtml
