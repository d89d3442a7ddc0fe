#pragma once
// The designer's content as HTML: what goes between <body> and </body> of a page, with CR LF line
// ends, as program text (UTF-8). Text is escaped; characters beyond ASCII stay characters, which
// the document the markup goes into writes in its own charset (a character the charset cannot
// hold as a numeric reference).
#include "markup/table/designer/TableContent.h"

#include <QByteArray>

#include <functional>

namespace TableHtml {

// The source written for a picture kept under FileName.
using PictureSource = std::function<QString(const QString &fileName)>;

// Empty paragraphs at the start and end and beside tables are left out; an empty cell holds
// "&nbsp;" so that the browser draws it.
QByteArray ExportBody(const QList<TableContent::Item> &items, const PictureSource &pictureSource);

// A whole UTF-8 page around Body, titled Title.
QByteArray Page(const QByteArray &body, const QString &title);

} // namespace TableHtml
