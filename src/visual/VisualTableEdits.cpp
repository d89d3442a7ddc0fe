/*
 * Applies one table edit to the visual editor's page by running the script above in the page,
 * inside one page undo step. EditTable first brings in the whole page, then evaluates the script
 * as a function called with the edit's name from editName; the script answers true only when it
 * changed the table. Inside the script, gridOf lays each cell over every row and column it covers,
 * leaving out rows of nested tables, so the row and column edits work on grid positions rather
 * than on cell indexes. Merge and split work on the caret's row alone, by cell index. Only a true
 * answer marks the editor modified and refreshes its snapshot.
 */
#include "visual/VisualTableEdits.h"

#include "visual/VisualEditor.h"
#include "visual/VisualUndoStep.h"

namespace {

// Runs in the editor's own script world on the page being edited. Rows and columns are edited on
// the table's grid, cells that span several counted: a new row goes above the caret's row, a new
// column left of the caret's column; merging joins the caret's cell with the cells the selection
// reaches in its row (the next one when the selection stays in one cell); splitting puts an empty
// cell beside it, taking one column of its span when it has more than one. The table part of the editor's snapshot (VisualEditorScript.js)
// says which of these can act at the selection by the same rules: the two change together.
const char tableEditScript[] = R"JS(
(function (edit) {
    const selection = document.getSelection();
    if (!selection || !selection.rangeCount)
        return false;
    const range = selection.getRangeAt(0);
    const cellOf = (node) => {
        let element = node && node.nodeType === Node.ELEMENT_NODE ? node : node && node.parentElement;
        return element ? element.closest('td, th') : null;
    };
    const cell = cellOf(range.startContainer);
    if (!cell)
        return false;
    const row = cell.parentElement;
    const table = cell.closest('table');
    const emptyLike = (model) => document.createElement(model.tagName);
    // The table's grid: which cell covers each row and column, counting the cells' row and
    // column spans (a row span of 0 reaches to the end of its row group).
    const gridOf = (table) => {
        const rows = Array.from(table.rows).filter((r) => r.closest('table') === table);
        const slots = rows.map(() => []);
        const starts = new Map();
        const startRows = new Map();
        rows.forEach((each, r) => {
            let c = 0;
            for (const at of Array.from(each.cells)) {
                while (slots[r][c])
                    ++c;
                starts.set(at, c);
                startRows.set(at, r);
                const group = each.parentElement;
                const groupEnd = rows.findIndex((other, i) => i > r && other.parentElement !== group);
                const last = at.rowSpan === 0 ? (groupEnd < 0 ? rows.length : groupEnd) - 1
                                              : Math.min(rows.length - 1, r + Math.max(1, at.rowSpan) - 1);
                for (let rr = r; rr <= last; ++rr)
                    for (let cc = c; cc < c + Math.max(1, at.colSpan); ++cc)
                        slots[rr][cc] = at;
                c += Math.max(1, at.colSpan);
            }
        });
        return {
            rows: rows,
            width: Math.max(0, ...slots.map((s) => s.length)),
            at: (r, c) => slots[r][c] || null,
            columnOf: (at) => starts.get(at),
            rowOf: (at) => startRows.get(at),
            // The cells that cover row R, each once, in column order.
            cellsAcross: (r) => slots[r].filter((at, c) => at && slots[r].indexOf(at) === c),
        };
    };
    // One row fewer for a cell that spans more than one.
    const shorten = (at) => {
        if (at.rowSpan > 1) {
            at.rowSpan = at.rowSpan - 1;
            if (at.rowSpan === 1)
                at.removeAttribute('rowspan');
        }
    };
    // A row goes with the white space that led up to it (the first of its group, with that after it).
    const isSpace = (node) => node && node.nodeType === Node.TEXT_NODE && !/[^ \t\r\n\f]/.test(node.data);
    const removeRow = (each) => {
        const space = isSpace(each.previousSibling) ? each.previousSibling
                      : !each.previousSibling && isSpace(each.nextSibling) ? each.nextSibling : null;
        if (space)
            space.remove();
        each.remove();
    };
    switch (edit) {
    case 'insertRow': {
        // Above the caret's row on the table's grid: a cell that starts in that row gets an empty
        // one above it, as wide as it is; a cell that reaches down into it from above grows by one
        // row instead.
        const grid = gridOf(table);
        const r = grid.rows.indexOf(row);
        const added = row.cloneNode(false);
        for (const at of grid.cellsAcross(r)) {
            if (grid.rowOf(at) < r) {
                if (at.rowSpan > 1)
                    at.rowSpan = at.rowSpan + 1;
                continue;
            }
            const fresh = emptyLike(at);
            if (at.colSpan > 1)
                fresh.colSpan = at.colSpan;
            added.appendChild(fresh);
        }
        row.parentNode.insertBefore(added, row);
        return true;
    }
    case 'insertColumn': {
        // Left of the caret's column on the table's grid: a cell that starts there gets a new
        // one before it, as tall as it is; a cell spanning across it grows by one column; a row
        // the column misses gets its cell where the column falls.
        const grid = gridOf(table);
        const column = grid.columnOf(cell);
        const done = new Set();
        grid.rows.forEach((each, r) => {
            const at = grid.at(r, column);
            if (at && done.has(at))
                return;
            if (at && grid.columnOf(at) < column) {
                done.add(at);
                at.colSpan = at.colSpan + 1;
                return;
            }
            const fresh = at ? emptyLike(at) : document.createElement(each.cells.length ? each.cells[0].tagName : 'td');
            if (at) {
                done.add(at);
                if (at.rowSpan > 1)
                    fresh.rowSpan = at.rowSpan;
            }
            const next = Array.from(each.cells).find((c) => grid.columnOf(c) >= column) || null;
            each.insertBefore(fresh, next);
        });
        return true;
    }
    case 'deleteColumn': {
        // The caret's column on the table's grid: its cells go, a cell that spans more columns
        // gets one fewer; a row left without cells goes too, and the cells that reached down
        // into it reach one row less.
        const grid = gridOf(table);
        const column = grid.columnOf(cell);
        const hadCells = grid.rows.map((each) => each.cells.length > 0);
        const done = new Set();
        grid.rows.forEach((each, r) => {
            const at = grid.at(r, column);
            if (!at || done.has(at))
                return;
            done.add(at);
            if (at.colSpan > 1) {
                at.colSpan = at.colSpan - 1;
                if (at.colSpan === 1)
                    at.removeAttribute('colspan');
            } else {
                at.remove();
            }
        });
        grid.rows.forEach((each, r) => {
            if (each.cells.length || !hadCells[r])
                return;
            const above = new Set();
            for (let c = 0; c < grid.width; ++c) {
                const at = grid.at(r, c);
                if (at && at.isConnected && at.rowSpan > 1 && !above.has(at)) {
                    above.add(at);
                    shorten(at);
                }
            }
            removeRow(each);
        });
        if (table.rows.length === 0)
            table.remove();
        return true;
    }
    case 'deleteRow': {
        // The caret's row on the table's grid: a cell that reaches down into it from above gets
        // one row fewer; one of its own that reaches further down moves into the next row, with
        // one row fewer, at its column.
        const grid = gridOf(table);
        const r = grid.rows.indexOf(row);
        const next = grid.rows[r + 1] || null;
        for (const at of grid.cellsAcross(r)) {
            const c = grid.columnOf(at);
            if (grid.rowOf(at) < r) {
                shorten(at);
            } else if (at.rowSpan > 1 && next && grid.at(r + 1, c) === at) {
                shorten(at);
                next.insertBefore(at, Array.from(next.cells).find((other) => grid.columnOf(other) > c) || null);
            }
        }
        removeRow(row);
        if (table.rows.length === 0)
            table.remove();
        return true;
    }
    case 'mergeCells': {
        let last = cellOf(range.endContainer);
        if (!last || last.parentElement !== row || last.cellIndex <= cell.cellIndex)
            last = cell.nextElementSibling;
        if (!last)
            return false;
        while (cell.nextElementSibling && cell.cellIndex < last.cellIndex) {
            const next = cell.nextElementSibling;
            cell.colSpan = cell.colSpan + next.colSpan;
            while (next.firstChild)
                cell.appendChild(next.firstChild);
            next.remove();
            if (next === last)
                break;
        }
        return true;
    }
    case 'splitCell': {
        const column = cell.cellIndex;
        const fresh = emptyLike(cell);
        if (cell.colSpan > 1) {
            cell.colSpan = cell.colSpan - 1;
            if (cell.colSpan === 1)
                cell.removeAttribute('colspan');
        } else {
            // The other rows widen the cell of the same column so that the grid stays whole.
            for (const each of Array.from(table.rows)) {
                if (each === row || each.closest('table') !== table || !each.cells[column])
                    continue;
                each.cells[column].colSpan = each.cells[column].colSpan + 1;
            }
        }
        cell.after(fresh);
        return true;
    }
    }
    return false;
})
)JS";

// Maps each edit to the case name the script's switch tests, so the two lists must stay spelled
// alike; a name the switch does not know reaches the script's final return false and leaves the
// page unchanged.
QString editName(TableEdit edit)
{
    switch (edit) {
    case TableEdit::InsertColumn: return QStringLiteral("insertColumn");
    case TableEdit::InsertRow: return QStringLiteral("insertRow");
    case TableEdit::DeleteColumn: return QStringLiteral("deleteColumn");
    case TableEdit::DeleteRow: return QStringLiteral("deleteRow");
    case TableEdit::MergeCells: return QStringLiteral("mergeCells");
    case TableEdit::SplitCell: return QStringLiteral("splitCell");
    }
    // Reached only for a value outside the enum; the empty name then matches no case in the
    // script, which answers false.
    return {};
}

} // namespace

// Returns true only when the script reports a change; an evaluation that gives no value counts as
// none. Example for deleteRow: a first row of A (rowspan 2) and B, and a second row of C. With the
// caret in B, the first row is removed. A reached into the second row, so it loses its rowspan and
// moves into that row before C, and the table ends as the one row A, C. A table left with no rows
// is removed whole, in deleteColumn as well.
bool EditTable(TVisualEditor &editor, TableEdit edit)
{
    // A cell may hold the part of a big page that has not come in yet.
    editor.BringInWholePage();
    bool changed = false;
    {
        // The step lives only for this block, so its destructor ends it right after the script has
        // run and before the modified flag and snapshot are touched; everything the script changed
        // is taken back by one Undo.
        const VisualUndoStep step(editor);
        // The script is a parenthesised function expression; trimmed drops the raw string's
        // leading and trailing newlines, and the appended call passes the edit's name through
        // ScriptString. Example for insertColumn: a first row of A (colspan 2) and B, and a second
        // of C, D and E, give grid rows A, A, B and C, D, E. With the caret in D (column 1), A
        // starts at column 0, so it widens to colspan 3, and an empty cell goes before D. With the
        // caret in E (column 2), new cells go before B and before E.
        const std::optional<QVariant> done = editor.Evaluate(
            QString::fromUtf8(tableEditScript).trimmed()
            + QStringLiteral("(%1)").arg(TVisualEditor::ScriptString(editName(edit))));
        // A true comes only from a case that ran to its end. Example for mergeCells: in a row A,
        // B, C with the selection from A into C, the contents of B and then C move into A, whose
        // colspan becomes 3. With the caret in A alone, only B is joined, and with no cell after
        // the caret's the answer is false. For splitCell, a cell of colspan 3 drops to 2 and gains
        // an empty neighbour. A cell of colspan 1 instead widens the cell at the same index in
        // each other row.
        changed = done && done->toBool();
    }
    // Both run only after the undo step has closed; the refreshed snapshot carries the table part
    // that says which table edits can act at the new selection.
    if (changed) {
        editor.SetModified(true);
        editor.RefreshSnapshot();
    }
    return changed;
}
