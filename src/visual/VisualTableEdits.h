#pragma once
// The table edits of the visual editor's menu: rows and columns in and out, cells merged and
// split, always around the cell that holds the caret.
#include <QString>

class TVisualEditor;

enum class TableEdit { InsertColumn, InsertRow, DeleteColumn, DeleteRow, MergeCells, SplitCell };

// False, with the page unchanged, when the caret is in no table cell.
bool EditTable(TVisualEditor &editor, TableEdit edit);
