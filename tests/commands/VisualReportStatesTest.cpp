// The items whose state follows the visual editor's report: each part of the report enables
// exactly its items in the visual view, and none of them outside it.
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "commands/CommandTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace CommandStateRules;

namespace {

// Every item that some part of the report decides.
const std::set<std::string> reportItems = {
    "miUndo",         "miRedo",      "miCopy",         "miCut",        "miPaste",          "miOutdent",
    "miIndent",       "miFont",      "miFontWizard",   "miFontColor",  "miStrikeThrough",  "miStrong",
    "miEmphasis",     "miSubscript", "miSuperscript",  "miFontSize1",  "miFontSize2",      "miFontSize3",
    "miFontSize4",    "miFontSize5", "miFontSize6",    "miFontSize7",  "miBold",           "miItalic",
    "miUnderline",    "miLeft",      "miCenter",       "miRight",      "miJustify",        "miParagraph",
    "miPreformatted", "miBreak",     "miInsertColumn", "miInsertRow",  "miDeleteColumn",   "miDeleteRow",
    "miMergeCells",   "miSplitCell", "miMoveText",     "miMoveUnlock", "miToggleDragDrop", "miLayerUp",
    "miLayerDown"};

// Every numbered command is registered, so no report item is disabled merely for lacking a
// command. Row 0 is skipped because it has no command. The static is built once and shared by both
// tests.
const CommandRegistry &everyCommandRegistered()
{
    static const CommandRegistry registry = [] {
        CommandRegistry all;
        for (const CommandTable::CommandInfo &command : CommandTable::Commands())
            if (command.number != 0)
                all.Register(command.number, {[](const CommandCall &) {}});
        return all;
    }();
    return registry;
}

// Opens a document on the visual page with viewModeNotCode set and every other field left at its
// default. The callback then sets only the parts of the report that a row names.
CommandStateSnapshot visualViewReporting(const std::function<void(VisualEditorReport &)> &report)
{
    CommandStateSnapshot s;
    s.documentOpen = true;
    s.page = EditorPage::VisualEditor;
    s.viewModeNotCode = true;
    report(s.visual);
    return s;
}

std::set<std::string> enabledReportItems(const CommandStates &states)
{
    std::set<std::string> enabled;
    for (const std::string &name : reportItems) {
        const std::optional<ItemState> state = states.item(QString::fromStdString(name));
        // An item can be missing, or have no enabled value set; only an explicit true counts as
        // enabled.
        if (state && state->enabled && *state->enabled)
            enabled.insert(name);
    }
    return enabled;
}

// Puts a trailing space after each name; this is used only to list the enabled items in a failure
// message.
std::string joined(const std::set<std::string> &names)
{
    std::string text;
    for (const std::string &name : names)
        text += name + ' ';
    return text;
}

// name labels the row through SCOPED_TRACE; report sets its parts of the visual editor report;
// enabled is the exact set of report items expected on.
struct ReportRow {
    const char *name;
    std::function<void(VisualEditorReport &)> report;
    std::set<std::string> enabled;
};

} // namespace

TEST(VisualReportStates, EachPartOfTheReportEnablesExactlyItsItems)
{
    // The first row sets nothing, so every report item must be off. Each later row sets one part,
    // and any report item not in its set must stay off.
    const std::vector<ReportRow> rows = {
        {"nothing possible", [](VisualEditorReport &) {}, {}},
        {"undo", [](VisualEditorReport &r) { r.undo = true; }, {"miUndo"}},
        {"redo", [](VisualEditorReport &r) { r.redo = true; }, {"miRedo"}},
        {"copy", [](VisualEditorReport &r) { r.copy = true; }, {"miCopy"}},
        {"cut", [](VisualEditorReport &r) { r.cut = true; }, {"miCut"}},
        {"paste", [](VisualEditorReport &r) { r.paste = true; }, {"miPaste"}},
        {"indent", [](VisualEditorReport &r) { r.indent = true; }, {"miIndent"}},
        {"outdent", [](VisualEditorReport &r) { r.outdent = true; }, {"miOutdent"}},
        {"font",
         [](VisualEditorReport &r) { r.setFont = true; },
         {"miFont", "miFontWizard", "miFontColor", "miStrikeThrough", "miStrong", "miEmphasis", "miSubscript",
          "miSuperscript"}},
        {"font size",
         [](VisualEditorReport &r) { r.setFontSize = true; },
         {"miFontSize1", "miFontSize2", "miFontSize3", "miFontSize4", "miFontSize5", "miFontSize6", "miFontSize7"}},
        {"bold", [](VisualEditorReport &r) { r.bold = true; }, {"miBold"}},
        {"italic", [](VisualEditorReport &r) { r.italic = true; }, {"miItalic"}},
        {"underline", [](VisualEditorReport &r) { r.underline = true; }, {"miUnderline"}},
        {"left", [](VisualEditorReport &r) { r.justifyLeft = true; }, {"miLeft"}},
        {"center", [](VisualEditorReport &r) { r.justifyCenter = true; }, {"miCenter"}},
        {"right", [](VisualEditorReport &r) { r.justifyRight = true; }, {"miRight"}},
        {"justify", [](VisualEditorReport &r) { r.justifyFull = true; }, {"miJustify"}},
        // Preformatted goes by the paragraph report.
        {"paragraph", [](VisualEditorReport &r) { r.paragraph = true; }, {"miParagraph", "miPreformatted"}},
        {"line break", [](VisualEditorReport &r) { r.lineBreak = true; }, {"miBreak"}},
        {"insert column", [](VisualEditorReport &r) { r.insertColumn = true; }, {"miInsertColumn"}},
        {"insert row", [](VisualEditorReport &r) { r.insertRow = true; }, {"miInsertRow"}},
        {"delete column", [](VisualEditorReport &r) { r.deleteColumn = true; }, {"miDeleteColumn"}},
        {"delete row", [](VisualEditorReport &r) { r.deleteRow = true; }, {"miDeleteRow"}},
        {"merge", [](VisualEditorReport &r) { r.mergeCells = true; }, {"miMergeCells"}},
        {"split", [](VisualEditorReport &r) { r.splitCell = true; }, {"miSplitCell"}},
        {"movable selected text",
         [](VisualEditorReport &r) {
             // Both conditions are set; the next two rows set only one each and expect nothing
             // enabled.
             r.canMoveSelection = true;
             r.selectionEmpty = false;
         },
         {"miMoveText"}},
        // Move Text needs both: something selected, and the editor saying it can move it.
        {"movable but nothing selected", [](VisualEditorReport &r) { r.canMoveSelection = true; }, {}},
        {"selected text that cannot move", [](VisualEditorReport &r) { r.selectionEmpty = false; }, {}},
        {"a div in the flow",
         [](VisualEditorReport &r) { r.selectedTagName = QStringLiteral("DIV"); },
         {"miMoveUnlock", "miToggleDragDrop"}},
        {"a picture, named in lower case",
         [](VisualEditorReport &r) { r.selectedTagName = QStringLiteral("img"); },
         {"miMoveUnlock", "miToggleDragDrop"}},
        {"a positioned div",
         [](VisualEditorReport &r) {
             // The tag names "DIV", "img" and "Div" across these rows all enable the move items,
             // so the tag is matched regardless of case.
             r.selectedTagName = QStringLiteral("Div");
             r.positioned = true;
         },
         {"miMoveUnlock", "miToggleDragDrop", "miLayerUp", "miLayerDown"}},
        // A paragraph is not among the elements that take a position, whatever its style says.
        {"a positioned paragraph",
         [](VisualEditorReport &r) {
             // Being positioned does not help a tag that cannot take a position, so the layer
             // items stay off too.
             r.selectedTagName = QStringLiteral("P");
             r.positioned = true;
         },
         {}},
        {"text in a cell", [](VisualEditorReport &r) { r.selectedTagName = QStringLiteral("TD"); }, {}},
    };
    for (const ReportRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row builds a fresh snapshot and state set, so no row's result carries over to the
        // next.
        const CommandStates states = UpdateCommandStates(visualViewReporting(row.report), everyCommandRegistered());
        const std::set<std::string> enabled = enabledReportItems(states);
        // Comparing whole sets catches extra enabled items as well as missing ones.
        EXPECT_EQ(enabled, row.enabled) << "enabled: " << joined(enabled);
        // What the visual view enables whatever the editor reports.
        for (const char *always : {"miDelete", "miSelectAll", "miInsertDateTime", "miPasteAsTable", "miFindNext",
                                   "miInsertMoveText", "miToggleGridLines", "miToggleDetails", "miToggleBR"})
            EXPECT_EQ(states.item(QLatin1String(always))->enabled, true) << always;
    }
}

// Sets every part of the report and then moves the snapshot off the visual view, to show which
// rules still read the report.
TEST(VisualReportStates, TheReportCountsOnlyWhereTheRulesSayTheVisualViewIs)
{
    // Switches on every boolean part, then gives a non-empty selection and a DIV tag, so any
    // report item could be enabled if the page allowed it.
    const auto everything = [](VisualEditorReport &r) {
        for (bool *part : {&r.undo,         &r.redo,      &r.cut,         &r.copy,          &r.paste,
                           &r.indent,       &r.outdent,   &r.setFont,     &r.setFontSize,   &r.bold,
                           &r.italic,       &r.underline, &r.justifyLeft, &r.justifyCenter, &r.justifyRight,
                           &r.justifyFull,  &r.paragraph, &r.lineBreak,   &r.insertColumn,  &r.insertRow,
                           &r.deleteColumn, &r.deleteRow, &r.mergeCells,  &r.splitCell,     &r.canMoveSelection,
                           &r.positioned})
            *part = true;
        r.selectionEmpty = false;
        r.selectedTagName = QStringLiteral("DIV");
    };
    // The code view: edit and format items by the code editor's rules, the designer's off.
    CommandStateSnapshot code = visualViewReporting(everything);
    // Both the page and viewModeNotCode must change to describe the code view; the report itself
    // is left full.
    code.page = EditorPage::CodeEditor;
    code.viewModeNotCode = false;
    const CommandStates inCode = UpdateCommandStates(code, everyCommandRegistered());
    // Undo and Copy follow the code editor's own flags here (codeCanUndo and hasSelection, both
    // false by default), not the report.
    EXPECT_EQ(inCode.item(QStringLiteral("miUndo"))->enabled, false);
    EXPECT_EQ(inCode.item(QStringLiteral("miCopy"))->enabled, false);
    // Bold is on in the code view even though no code flag is set, because format items follow the
    // Code Editor page rather than the report.
    EXPECT_EQ(inCode.item(QStringLiteral("miBold"))->enabled, true);
    for (const char *designer : {"miInsertRow", "miMergeCells", "miMoveText", "miMoveUnlock", "miLayerUp"})
        EXPECT_EQ(inCode.item(QLatin1String(designer))->enabled, false) << designer;

    // No document: nothing the report names.
    CommandStateSnapshot none = visualViewReporting(everything);
    // Only documentOpen changes; even with the visual page and a full report, no report item may
    // be enabled.
    none.documentOpen = false;
    EXPECT_TRUE(enabledReportItems(UpdateCommandStates(none, everyCommandRegistered())).empty());

    // The Preview page of a document last edited visually: no edit or format item, while the
    // table and layer items still follow the report of the page the document is in.
    CommandStateSnapshot preview = visualViewReporting(everything);
    // viewModeNotCode stays true, so the document still counts as visual while the Preview page
    // shows.
    preview.page = EditorPage::Preview;
    const CommandStates inPreview = UpdateCommandStates(preview, everyCommandRegistered());
    for (const char *name : {"miUndo", "miPaste", "miBold", "miFontSize3", "miParagraph"})
        EXPECT_EQ(inPreview.item(QLatin1String(name))->enabled, false) << name;
    // Merge Cells stays on from the report even on the Preview page, unlike the edit and format
    // items checked just above.
    EXPECT_EQ(inPreview.item(QStringLiteral("miMergeCells"))->enabled, true);
}
