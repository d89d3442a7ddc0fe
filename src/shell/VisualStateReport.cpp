/*
 * Turns the visual editor's command states and its last snapshot into a VisualEditorReport for the
 * window's command-state rules. Each basic edit and formatting field is the enabled flag of one
 * named editor command. The table, move and selection fields come from the snapshot. Positioning
 * is worked out by a helper.
 */
#include "shell/VisualStateReport.h"

#include "visual/VisualEditor.h"
#include "visual/VisualEditorHelpers.h"

VisualEditorReport VisualStateReport(TVisualEditor &editor)
{
    VisualEditorReport report;
    // With no document, the report goes back as it was constructed.
    if (!editor.HasDocument())
        return report;
    // Only the enabled part of each command's state is used; any other parts the state carries are
    // ignored.
    const auto enabled = [&editor](const char *command) { return editor.CommandState(QLatin1String(command)).enabled; };
    const VisualSnapshot &snapshot = editor.Snapshot();
    report.undo = enabled("undo");
    report.redo = enabled("redo");
    report.cut = enabled("cut");
    report.copy = enabled("copy");
    report.paste = enabled("paste");
    report.indent = enabled("indent");
    report.outdent = enabled("outdent");
    report.setFont = enabled("fontName");
    report.setFontSize = enabled("fontSize");
    report.bold = enabled("bold");
    report.italic = enabled("italic");
    report.underline = enabled("underline");
    report.justifyLeft = enabled("justifyLeft");
    report.justifyCenter = enabled("justifyCenter");
    report.justifyRight = enabled("justifyRight");
    report.justifyFull = enabled("justifyFull");
    report.paragraph = enabled("formatBlock");
    report.lineBreak = enabled("insertLineBreak");
    // The table edits all start from the cell that holds the selection.
    report.insertColumn = report.insertRow = report.deleteColumn = report.deleteRow = report.splitCell =
        snapshot.inTableCell;
    // Merging is not tied to inTableCell; it has its own snapshot flag.
    report.mergeCells = snapshot.canMergeCells;
    report.canMoveSelection = snapshot.canMoveSelection;
    // The selection counts as empty when the snapshot's selected text is empty.
    report.selectionEmpty = snapshot.selectedText.isEmpty();
    report.selectedTagName = snapshot.elementTag;
    report.positioned = VisualEditorHelpers::IsSelectionPositioned(&editor);
    return report;
}
