#pragma once
// Names the row of a table of cases that a loop is at, for the failure message of its checks:
//     for (const Case &c : cases) { SCOPED_TRACE(RowLabel(cases, c)); ... }
#include <iterator>
#include <string>

template <class Table, class Row>
std::string RowLabel(const Table &table, const Row &row)
{
    return "row " + std::to_string(&row - &*std::begin(table));
}
