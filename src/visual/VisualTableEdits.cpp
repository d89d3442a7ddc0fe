#include "visual/VisualTableEdits.h"

#include "visual/VisualEditor.h"
#include "visual/VisualUndoStep.h"

namespace {

// Runs in the editor's own script world on the page being edited. A new row goes above the
// caret's row with as many cells as it has; a new column goes left of the caret's column; merging
// joins the caret's cell with the cells the selection reaches in its row (the next one when the
// selection stays in one cell); splitting puts an empty cell beside it, taking one column of its
// span when it has more than one. The table part of the editor's snapshot (VisualEditorScript.js)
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
    const column = cell.cellIndex;
    const emptyLike = (model) => document.createElement(model.tagName);
    switch (edit) {
    case 'insertRow': {
        const added = row.cloneNode(false);
        for (const model of Array.from(row.cells)) {
            const fresh = emptyLike(model);
            if (model.colSpan > 1)
                fresh.colSpan = model.colSpan;
            added.appendChild(fresh);
        }
        row.parentNode.insertBefore(added, row);
        return true;
    }
    case 'insertColumn':
        for (const each of Array.from(table.rows)) {
            if (each.closest('table') !== table)
                continue;
            const at = each.cells[Math.min(column, each.cells.length - 1)];
            const fresh = at ? emptyLike(at) : document.createElement('td');
            each.insertBefore(fresh, column < each.cells.length ? each.cells[column] : null);
        }
        return true;
    case 'deleteColumn':
        for (const each of Array.from(table.rows)) {
            if (each.closest('table') === table && each.cells[column])
                each.cells[column].remove();
            if (each.closest('table') === table && each.cells.length === 0)
                each.remove();
        }
        if (table.rows.length === 0)
            table.remove();
        return true;
    case 'deleteRow':
        row.remove();
        if (table.rows.length === 0)
            table.remove();
        return true;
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
    return {};
}

} // namespace

bool EditTable(TVisualEditor &editor, TableEdit edit)
{
    // A cell may hold the part of a big page that has not come in yet.
    editor.BringInWholePage();
    bool changed = false;
    {
        const VisualUndoStep step(editor);
        const std::optional<QVariant> done = editor.Evaluate(
            QString::fromUtf8(tableEditScript).trimmed()
            + QStringLiteral("(%1)").arg(TVisualEditor::ScriptString(editName(edit))));
        changed = done && done->toBool();
    }
    if (changed) {
        editor.SetModified(true);
        editor.RefreshSnapshot();
    }
    return changed;
}
