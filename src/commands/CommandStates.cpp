/*
 * Turns a snapshot of the window's state into per-item states, keyed by item name, for the command
 * items. Each Update rule writes enabled or visibility entries into one CommandStates, and a later
 * write to the same item and part overwrites an earlier one. UpdateCommandStates therefore runs
 * the rules in a fixed order, with ApplyAvailability last, so that the registry has the final say
 * on whether an item is enabled. The merge method combines two results part by part.
 */
#include "commands/CommandStates.h"

#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "platform/StartupGlobals.h"

#include <QFileInfo>

#include <initializer_list>

QString FlashTextWizardPath()
{
    // The file name is appended as is, so ProgramFolder must end with a path separator for this to
    // name a file inside that folder.
    return Globals().ProgramFolder + QStringLiteral("FlashWizard.exe");
}

std::optional<ItemState> CommandStates::item(const QString &name) const
{
    // Returns a copy of the stored state, or nothing when no rule named the item.
    const auto found = m_items.constFind(name);
    if (found == m_items.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<ItemState> CommandStates::itemOfCommand(int number) const
{
    // Nothing both for a number outside the command table and for a command whose item no rule
    // named.
    const CommandTable::CommandInfo *command = CommandTable::FindCommand(number);
    if (!command)
        return std::nullopt;
    return item(QLatin1String(command->name));
}

void CommandStates::merge(const CommandStates &other)
{
    for (auto it = other.m_items.constBegin(); it != other.m_items.constEnd(); ++it) {
        // Creates the item in this set even when every part of the other state is empty.
        ItemState &mine = m_items[it.key()];
        // These tests check whether the optional holds a value, not what the value is, so an
        // explicit false in the other state still overwrites this one.
        if (it->enabled)
            mine.enabled = it->enabled;
        if (it->visible)
            mine.visible = it->visible;
        if (it->checked)
            mine.checked = it->checked;
    }
}

namespace CommandStateRules {

namespace {

using Names = std::initializer_list<const char *>;

void enable(CommandStates &states, Names names, bool enabled)
{
    for (const char *name : names)
        states.setEnabled(QLatin1String(name), enabled);
}

void show(CommandStates &states, Names names, ItemVisibility visible)
{
    for (const char *name : names)
        states.setVisible(QLatin1String(name), visible);
}

// The same four items are enabled with copy and always shown on the code page, but on the visual
// page they are only shown while customizing.
const Names caseItems = {"miStripHTML", "miUppercase", "miLowercase", "miProperCase"};

// The copy condition governs Copy, Cut and the case items. The paste condition governs the items
// that act without a selection.
void commonEditStates(CommandStates &states, bool copyCondition, bool pasteCondition)
{
    enable(states, {"miCopy", "miCut"}, copyCondition);
    enable(states, caseItems, copyCondition);
    enable(states,
           {"miPaste", "miDelete", "miSelectAll", "miOutdent", "miIndent", "miInsertDateTime", "miPasteAsTable"},
           pasteCondition);
    show(states, caseItems, ItemVisibility::Always);
}

// Elements that can be positioned absolutely and moved between layers.
bool isPositionableTag(const QString &tagName)
{
    static const char *const names[] = {"APPLET", "BUTTON",  "DIV",    "EMBED",  "FIELDSET", "HR",    "IFRAME",  "IMG",
                                        "INPUT",  "MARQUEE", "OBJECT", "SELECT", "SPAN",     "TABLE", "TEXTAREA"};
    // The comparison ignores case, so "div" and "Div" both count. An empty tag name matches
    // nothing.
    for (const char *name : names)
        if (tagName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool D(const CommandStateSnapshot &s)
{
    return s.documentOpen;
}

bool E(const CommandStateSnapshot &s)
{
    // The page defaults to CodeEditor, so the D part is what keeps these conditions false when no
    // document is open.
    return D(s) && (s.page == EditorPage::CodeEditor || s.page == EditorPage::VisualEditor);
}

bool C(const CommandStateSnapshot &s)
{
    return D(s) && s.page == EditorPage::CodeEditor;
}

bool V(const CommandStateSnapshot &s)
{
    // Unlike C, this looks at the document's view mode, not at the active page.
    return D(s) && s.viewModeNotCode;
}

void UpdateFileStates(const CommandStateSnapshot &s, CommandStates &states)
{
    enable(states,
           {"miClose", "miSaveMenu", "miSave", "miSaveAs", "miSaveAll", "miPrint", "miPrintPreview", "miPrinterSetup"},
           D(s));
    // Every page but Preview may be saved as a template.
    enable(states, {"miSaveAsTemplate"}, D(s) && s.page != EditorPage::Preview);
    // Uses the snapshot's selection flag whatever the page is.
    enable(states, {"miSaveSnippet"}, D(s) && s.hasSelection);
}

void UpdateEditStates(const CommandStateSnapshot &s, CommandStates &states)
{
    // Each page branch sets its own items. Items that only another branch names are left absent
    // from the result.
    switch (s.page) {
    case EditorPage::CodeEditor:
        enable(states, {"miUndo"}, D(s) && s.codeCanUndo);
        enable(states, {"miRedo"}, D(s) && s.codeCanRedo);
        enable(states, {"miFindNext"}, D(s));
        commonEditStates(states, D(s) && s.hasSelection, D(s));
        break;
    case EditorPage::VisualEditor: {
        // What the visual editor reports, and only with a document in it.
        const VisualEditorReport &r = s.visual;
        enable(states, {"miUndo"}, D(s) && r.undo);
        enable(states, {"miRedo"}, D(s) && r.redo);
        enable(states, {"miCopy"}, D(s) && r.copy);
        enable(states, {"miCut"}, D(s) && r.cut);
        enable(states, {"miPaste"}, D(s) && r.paste);
        enable(states, {"miOutdent"}, D(s) && r.outdent);
        enable(states, {"miIndent"}, D(s) && r.indent);
        // The report has no flags for these, so they follow only whether a document is open.
        enable(states, {"miDelete", "miSelectAll", "miInsertDateTime", "miPasteAsTable", "miFindNext"}, D(s));
        show(states, caseItems, ItemVisibility::WhileCustomizing);
        break;
    }
    case EditorPage::Preview:
    case EditorPage::Help:
        enable(states, {"miUndo", "miRedo", "miFindNext"}, false);
        // Preview and Help disable all the common edit items and still show the case items.
        commonEditStates(states, false, false);
        break;
    }
}

void UpdateViewStates(const CommandStateSnapshot &s, CommandStates &states)
{
    // These editor toggles act on the code page only.
    enable(states, {"miToggleQuickView", "miToggleGutter", "miToggleWordWrap", "miToggleLineNumbers"}, C(s));
}

void UpdateInsertStates(const CommandStateSnapshot &s, CommandStates &states)
{
    enable(states,
           {"btnInsertSnippet", "miLink", "miEmailLink", "miTarget", "miQuickLinkOpen", "miQuickLinkRelative",
            "miImage", "miImageMap", "miSound", "miList", "miHorizontalRule", "miFrameDesigner", "miTableDesigner",
            "miTableMenu", "miQuickTable", "miHeaderSizes", "miTitle"},
           E(s));
    // These inserts need the code page, while the list above is also allowed on the visual page.
    enable(states,
           {"miComment",
            "miColor",
            "miPageTransition",
            "miFlashAnimations",
            "miFlashTextWizard",
            "miInsertFlashTag",
            "miAnimatedGifToFlash",
            "miFormItems",
            "miInsertForm",
            "miDropDownList",
            "miListbox",
            "miRadioGroup",
            "miCheckbox",
            "miRadioButton",
            "miFormImage",
            "miTextbox",
            "miPasswordTextbox",
            "miHiddenText",
            "miFileBrowseTextbox",
            "miTextArea",
            "miButton",
            "miSubmitButton",
            "miResetButton",
            "miStyleSheetItems",
            "miStyleSheetWizard",
            "miStyleAttributeWizard",
            "miHead",
            "miMetaDescription",
            "miMetaKeywords",
            "miDHTMLMenuDesigner",
            "miDHTMLMenu",
            "miDHTMLWindowDesigner"},
           C(s));
    // The disk is checked on each update, so the item appears or hides as soon as the program is
    // added or removed.
    show(states, {"miFlashTextWizard"},
         QFileInfo(FlashTextWizardPath()).isFile() ? ItemVisibility::Always : ItemVisibility::WhileCustomizing);
}

void UpdateFormatStates(const CommandStateSnapshot &s, CommandStates &states)
{
    // On the visual page with a document, the visual editor's report decides each item, and the
    // return skips the table-wide rule below.
    if (D(s) && s.page == EditorPage::VisualEditor) {
        const VisualEditorReport &r = s.visual;
        enable(states,
               {"miFont", "miFontWizard", "miFontColor", "miStrikeThrough", "miStrong", "miEmphasis", "miSubscript",
                "miSuperscript"},
               r.setFont);
        enable(
            states,
            {"miFontSize1", "miFontSize2", "miFontSize3", "miFontSize4", "miFontSize5", "miFontSize6", "miFontSize7"},
            r.setFontSize);
        enable(states, {"miBold"}, r.bold);
        enable(states, {"miItalic"}, r.italic);
        enable(states, {"miUnderline"}, r.underline);
        enable(states, {"miLeft"}, r.justifyLeft);
        enable(states, {"miCenter"}, r.justifyCenter);
        enable(states, {"miRight"}, r.justifyRight);
        enable(states, {"miJustify"}, r.justifyFull);
        enable(states, {"miParagraph", "miPreformatted"}, r.paragraph);
        enable(states, {"miBreak"}, r.lineBreak);
        return;
    }
    // Otherwise every fixed Format item follows C. For example, on the Preview page or on the
    // visual page with no document, all of them are disabled.
    for (const CommandTable::CommandInfo &command : CommandTable::Commands())
        if (command.isFixedItem() && CommandTable::FamilyOf(command.number) == CommandTable::Family::Format)
            states.setEnabled(QLatin1String(command.name), C(s));
}

void UpdateToolsStates(const CommandStateSnapshot &s, CommandStates &states)
{
    enable(states, {"miTestFavorite", "miTestDefault", "miBrowser1", "miBrowser2", "miBrowser3", "miBrowser4"}, D(s));
    // Decides Frame Designer after the insert rule.
    enable(states, {"miSpecCharCheck", "miFrameDesigner"}, C(s));
    show(states, {"miSpecCharCheck", "miFrameDesigner"},
         C(s) ? ItemVisibility::Always : ItemVisibility::WhileCustomizing);
    enable(states, {"miCheckSpelling", "miAutoSpellCheck", "miThesaurus", "miCodeCleaner"}, E(s));
}

void UpdateDocumentStates(const CommandStateSnapshot &s, CommandStates &states)
{
    enable(states, {"miDocWeight", "miDocDependencies", "miDocProperties", "miValidate"}, E(s));
    enable(states,
           {"miBookmarkSet", "miBookmarkGoto", "miClearBookmarks", "miCurrentParser", "miConvertXHTML", "btnTidyCopy"},
           C(s));
    // With no document the visibility of these items is not set, so they keep the visibility they
    // already have.
    const Names codeOnly = {"miBookmarkSet", "miBookmarkGoto", "miClearBookmarks", "miCurrentParser"};
    if (C(s))
        show(states, codeOnly, ItemVisibility::Always);
    else if (D(s))
        show(states, codeOnly, ItemVisibility::WhileCustomizing);
}

void UpdateDesignerStates(const CommandStateSnapshot &s, CommandStates &states)
{
    const VisualEditorReport &r = s.visual;
    const bool v = V(s);
    enable(states, {"miInsertMoveText"}, v);
    // Outside the visual view the table and positioning commands would act on a hidden page, so
    // they are disabled there too.
    enable(states, {"miInsertColumn"}, v && r.insertColumn);
    enable(states, {"miInsertRow"}, v && r.insertRow);
    enable(states, {"miDeleteColumn"}, v && r.deleteColumn);
    enable(states, {"miDeleteRow"}, v && r.deleteRow);
    enable(states, {"miMergeCells"}, v && r.mergeCells);
    enable(states, {"miSplitCell"}, v && r.splitCell);
    enable(states, {"miToggleGridLines", "miToggleDetails", "miToggleBR"}, v);
    // Moving text needs a non-empty selection that the visual editor allows to be moved.
    enable(states, {"miMoveText"}, v && !r.selectionEmpty && r.canMoveSelection);
    // This is false when nothing is selected, because an empty tag name matches no positionable
    // tag.
    const bool positionable = v && isPositionableTag(r.selectedTagName);
    enable(states, {"miMoveUnlock", "miToggleDragDrop"}, positionable);
    // A layer move changes the z-index of a positioned element; on any other it could do nothing.
    enable(states, {"miLayerUp", "miLayerDown"}, positionable && r.positioned);
}

void ApplyAvailability(const CommandStateSnapshot &s, const CommandRegistry &registry, CommandStates &states)
{
    using CommandTable::CommandInfo;
    for (const CommandInfo &command : CommandTable::Commands()) {
        // Submenus are opened, never run; numbers no family acts on only run the steps after.
        if (!command.isFixedItem() || command.number == 0 || command.has(CommandTable::Submenu)
            || command.has(CommandTable::NoAction)
            || CommandTable::FamilyOf(command.number) == CommandTable::Family::None)
            continue;
        // Because this runs last, an unregistered command is disabled whatever the earlier rules
        // said. A registered command without an enabled rule keeps their result. A rule's answer
        // replaces their result and can even enable an item that they disabled.
        const RegisteredCommand *registered = registry.Find(command.number);
        if (!registered)
            states.setEnabled(QLatin1String(command.name), false);
        else if (registered->enabled)
            states.setEnabled(QLatin1String(command.name), registered->enabled(s));
    }
}

CommandStates UpdateCommandStates(const CommandStateSnapshot &snapshot, const CommandRegistry &registry)
{
    // The order below matters because a later rule overwrites an earlier one on the same item.
    CommandStates states;
    UpdateFileStates(snapshot, states);
    UpdateEditStates(snapshot, states);
    UpdateViewStates(snapshot, states);
    UpdateInsertStates(snapshot, states);
    UpdateFormatStates(snapshot, states);
    UpdateToolsStates(snapshot, states);
    UpdateDocumentStates(snapshot, states);
    UpdateDesignerStates(snapshot, states);
    // Runs last so that availability overrides every family rule.
    ApplyAvailability(snapshot, registry, states);
    return states;
}

} // namespace CommandStateRules
