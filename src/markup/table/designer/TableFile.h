#pragma once
// Table files (*.vtf): the signature line, then the designer's content as indented JSON: the
// paragraphs with their text runs and pictures, and the tables with every property and cell.
// Writing a file that was read gives the same bytes.
#include "markup/table/designer/TableContent.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace TableFile {

inline constexpr const char *Signature = "Velvor Table File 1";

QByteArray Write(const QList<TableContent::Item> &items);
// Nothing when the bytes are no table file or describe a table beyond the designer's limits
// (TableDesign::MaxTableSize and the others: up to 1000 rows and 1000 columns, tables nested up
// to 16 deep, and all tables of the file together up to 50,000 cells). Beyond the limits Refusal
// (when given) gets the message to show.
std::optional<QList<TableContent::Item>> Read(const QByteArray &bytes, QString *refusal = nullptr);

} // namespace TableFile
