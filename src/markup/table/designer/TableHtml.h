#pragma once
// The designer's content as HTML: what goes between <body> and </body> of a page, with CR LF line
// ends. Text is escaped and characters beyond ASCII are written as character references, so the
// markup reads the same in a document of any encoding.
#include "markup/table/designer/TableContent.h"

#include <QByteArray>

#include <functional>

namespace TableHtml {

// The source written for a picture kept under FileName.
using PictureSource = std::function<QString(const QString &fileName)>;

// Empty paragraphs at the start and end and beside tables are left out; an empty cell holds
// "&nbsp;" so that the browser draws it.
QByteArray ExportBody(const QList<TableContent::Item> &items, const PictureSource &pictureSource);

// A whole page around Body, titled Title.
QByteArray Page(const QByteArray &body, const QString &title);

} // namespace TableHtml
