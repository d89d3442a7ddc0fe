#include "commands/CommandStates.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace CommandStateRules;

namespace {

CommandStateSnapshot noDocument()
{
    return {};
}

CommandStateSnapshot codeView()
{
    CommandStateSnapshot s;
    s.documentOpen = true;
    s.page = EditorPage::CodeEditor;
    return s;
}

CommandStateSnapshot modifiedWithSelection()
{
    CommandStateSnapshot s = codeView();
    s.modified = true;
    s.hasSelection = true;
    s.codeCanUndo = true;
    return s;
}

CommandStateSnapshot previewPage()
{
    CommandStateSnapshot s = codeView();
    s.page = EditorPage::Preview;
    s.hasSelection = true;
    return s;
}

CommandStateSnapshot visualPage()
{
    CommandStateSnapshot s = codeView();
    s.page = EditorPage::VisualEditor;
    s.viewModeNotCode = true;
    s.visual.copy = true;
    s.visual.bold = true;
    s.visual.selectionEmpty = false;
    s.visual.canMoveSelection = true;
    s.visual.selectedTagName = QStringLiteral("div");
    s.visual.positioned = true;
    return s;
}

// A registry with a command for every number of the table but the ones named: what the rules see
// when those are the commands nobody has built yet.
CommandRegistry registryWithout(std::initializer_list<int> missing)
{
    CommandRegistry registry;
    for (const CommandTable::CommandInfo &command : CommandTable::Commands())
        if (command.number != 0 && std::find(missing.begin(), missing.end(), command.number) == missing.end())
            registry.Register(command.number, {[](const CommandCall &) {}});
    return registry;
}

const CommandRegistry &registry()
{
    static const CommandRegistry registry = registryWithout({Cmd::Print, Cmd::DocWeight, Cmd::Link, Cmd::Bold,
                                                             Cmd::TestFavorite, Cmd::About, Cmd::MergeCells,
                                                             Cmd::PreviewRefresh, Cmd::InsertDateTime});
    return registry;
}

// Enabled state of the item carrying the number; nullopt when no rule set it.
std::optional<bool> enabledOf(const CommandStates &states, int number)
{
    const std::optional<ItemState> state = states.itemOfCommand(number);
    return state ? state->enabled : std::nullopt;
}

std::optional<ItemVisibility> visibilityOf(const CommandStates &states, const char *name)
{
    const std::optional<ItemState> state = states.item(QLatin1String(name));
    return state ? state->visible : std::nullopt;
}

} // namespace

TEST(CommandStates, EnabledStatesByDocumentAndPage)
{
    const CommandStates none = UpdateCommandStates(noDocument(), registry());
    const CommandStates code = UpdateCommandStates(codeView(), registry());
    const CommandStates modified = UpdateCommandStates(modifiedWithSelection(), registry());
    const CommandStates preview = UpdateCommandStates(previewPage(), registry());
    const CommandStates visual = UpdateCommandStates(visualPage(), registry());

    // Items no rule touches stay as the window made them: enabled.
    constexpr std::optional<bool> keep = std::nullopt;
    struct Case {
        int number;
        std::optional<bool> none, code, modified, preview, visual;
    };
    const Case cases[] = {
        // number    no document  code view  modified+sel  preview  visual
        {20101 /*Exit*/, keep, keep, keep, keep, keep},
        {20103 /*Open*/, keep, keep, keep, keep, keep},
        {20113 /*New Blank*/, keep, keep, keep, keep, keep},
        {20102 /*Close*/, false, true, true, true, true},
        {20104 /*Save*/, false, true, true, true, true},
        {20105 /*Save As*/, false, true, true, true, true},
        {20106 /*Save All*/, false, true, true, true, true},
        {20122 /*Save As Template*/, false, true, true, false, true},
        {20107 /*Print: not registered*/, false, false, false, false, false},
        {20201 /*Undo*/, false, false, true, false, false},
        {20202 /*Redo*/, false, false, false, false, false},
        {20210 /*Cut*/, false, false, true, false, false},
        {20211 /*Copy*/, false, false, true, false, true},
        {20212 /*Paste*/, false, true, true, false, false},
        {20213 /*Delete*/, false, true, true, false, true},
        {20214 /*Select All*/, false, true, true, false, true},
        {20221 /*UPPERCASE*/, false, false, true, false, keep},
        {20232 /*Proper Case*/, false, false, true, false, keep},
        {20235 /*Indent*/, false, true, true, false, false},
        {20237 /*Insert Date/Time*/, false, true, true, false, true},
        {20240 /*Paste Lines as Table*/, false, true, true, false, true},
        {20313 /*Toggle Gutter*/, false, true, true, false, false},
        {20315 /*Toggle Line Numbers*/, false, true, true, false, false},
        {21007 /*Set Bookmark*/, false, true, true, false, false},
        {21009 /*Clear All Bookmarks*/, false, true, true, false, false},
        {21011 /*Convert to XHTML*/, false, true, true, false, false},
        {21001 /*Document Weight: not registered*/, false, false, false, false, false},
        // Commands nobody registered stay disabled whatever the state (submenus are opened, not run).
        {20401 /*Link*/, false, false, false, false, false},
        {20501 /*Bold*/, false, false, false, false, false},
        {20602 /*Test with Favorite Browser*/, false, false, false, false, false},
        {20712 /*About*/, false, false, false, false, false},
        {22005 /*Merge Cells*/, false, false, false, false, false},
        {23004 /*Refresh*/, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(enabledOf(none, c.number), c.none) << "no document, " << c.number;
        EXPECT_EQ(enabledOf(code, c.number), c.code) << "code view, " << c.number;
        EXPECT_EQ(enabledOf(modified, c.number), c.modified) << "modified, " << c.number;
        EXPECT_EQ(enabledOf(preview, c.number), c.preview) << "preview, " << c.number;
        EXPECT_EQ(enabledOf(visual, c.number), c.visual) << "visual, " << c.number;
    }
}

TEST(CommandStates, WithNoDocumentEveryItemTheFileEditAndDocumentRulesNameIsDisabled)
{
    CommandStates states;
    const CommandStateSnapshot s = noDocument();
    UpdateFileStates(s, states);
    UpdateEditStates(s, states);
    UpdateInsertStates(s, states);
    UpdateFormatStates(s, states);
    UpdateDocumentStates(s, states);
    ASSERT_FALSE(states.items().isEmpty());
    for (auto it = states.items().constBegin(); it != states.items().constEnd(); ++it)
        if (it->enabled) {
            EXPECT_FALSE(*it->enabled) << it.key().toStdString();
        }
}

TEST(CommandStates, CaseItemsHideInTheVisualEditorAndComeBackInCode)
{
    const CommandStates visual = UpdateCommandStates(visualPage(), registry());
    const CommandStates code = UpdateCommandStates(codeView(), registry());
    const CommandStates preview = UpdateCommandStates(previewPage(), registry());
    for (const char *name : {"miStripHTML", "miUppercase", "miLowercase", "miProperCase"}) {
        EXPECT_EQ(visibilityOf(visual, name), ItemVisibility::WhileCustomizing) << name;
        EXPECT_EQ(visibilityOf(code, name), ItemVisibility::Always) << name;
        // Visible on the Preview page, though disabled.
        EXPECT_EQ(visibilityOf(preview, name), ItemVisibility::Always) << name;
    }
}

TEST(CommandStates, BookmarkAndHighlighterItemsShowOnlyInCodeAndKeepTheirStateWithoutADocument)
{
    const char *const codeOnly[] = {"miBookmarkSet", "miBookmarkGoto", "miClearBookmarks", "miCurrentParser"};
    const CommandStates code = UpdateCommandStates(codeView(), registry());
    const CommandStates preview = UpdateCommandStates(previewPage(), registry());
    const CommandStates none = UpdateCommandStates(noDocument(), registry());
    for (const char *name : codeOnly) {
        EXPECT_EQ(visibilityOf(code, name), ItemVisibility::Always) << name;
        EXPECT_EQ(visibilityOf(preview, name), ItemVisibility::WhileCustomizing) << name;
        EXPECT_EQ(visibilityOf(none, name), std::nullopt) << name;
    }
    // The two code-only tools, likewise (their family comes later, so they stay disabled).
    EXPECT_EQ(visibilityOf(code, "miFrameDesigner"), ItemVisibility::Always);
    EXPECT_EQ(visibilityOf(none, "miFrameDesigner"), ItemVisibility::WhileCustomizing);
}

TEST(CommandStates, RulesFollowTheVisualEditorReport)
{
    // The rules themselves, before the families that are not built yet are switched off.
    CommandStateSnapshot s = visualPage();
    CommandStates states;
    UpdateFormatStates(s, states);
    UpdateDesignerStates(s, states);
    EXPECT_EQ(states.item(QStringLiteral("miBold"))->enabled, true);
    EXPECT_EQ(states.item(QStringLiteral("miItalic"))->enabled, false);
    EXPECT_EQ(states.item(QStringLiteral("miMoveUnlock"))->enabled, true);
    EXPECT_EQ(states.item(QStringLiteral("miLayerUp"))->enabled, true);
    EXPECT_EQ(states.item(QStringLiteral("miMoveText"))->enabled, true);

    // Text inside a paragraph cannot be positioned.
    s.visual.selectedTagName = QStringLiteral("P");
    CommandStates paragraph;
    UpdateDesignerStates(s, paragraph);
    EXPECT_EQ(paragraph.item(QStringLiteral("miMoveUnlock"))->enabled, false);
    EXPECT_EQ(paragraph.item(QStringLiteral("miLayerDown"))->enabled, false);

    // In the code view every format item follows the Code Editor page.
    CommandStates code;
    UpdateFormatStates(codeView(), code);
    EXPECT_EQ(code.item(QStringLiteral("miFontSizePlus"))->enabled, true);
    EXPECT_EQ(code.item(QStringLiteral("miFont"))->enabled, true);
    CommandStates preview;
    UpdateFormatStates(previewPage(), preview);
    EXPECT_EQ(preview.item(QStringLiteral("miBold"))->enabled, false);
}

TEST(CommandStates, MergeKeepsPartsTheLaterStateLeavesOpen)
{
    CommandStates first;
    first.setEnabled(QStringLiteral("miSave"), true);
    first.setVisible(QStringLiteral("miSave"), ItemVisibility::Never);
    CommandStates second;
    second.setEnabled(QStringLiteral("miSave"), false);
    first.merge(second);
    EXPECT_EQ(first.item(QStringLiteral("miSave"))->enabled, false);
    EXPECT_EQ(first.item(QStringLiteral("miSave"))->visible, ItemVisibility::Never);
}

TEST(CommandStates, TheEnabledRuleOfARegisteredCommandDecidesItsItems)
{
    CommandRegistry registry = registryWithout({});
    // Only with a selection in a modified document, whatever the table's rules say.
    registry.Register(Cmd::Link, {[](const CommandCall &) {},
                                  [](const CommandStateSnapshot &s) { return s.modified && s.hasSelection; }});
    EXPECT_EQ(enabledOf(UpdateCommandStates(codeView(), registry), Cmd::Link), false);
    EXPECT_EQ(enabledOf(UpdateCommandStates(modifiedWithSelection(), registry), Cmd::Link), true);
    // Without a rule of its own the table's rule holds: Link needs an editing page.
    registry.Register(Cmd::Link, {[](const CommandCall &) {}});
    EXPECT_EQ(enabledOf(UpdateCommandStates(codeView(), registry), Cmd::Link), true);
    EXPECT_EQ(enabledOf(UpdateCommandStates(previewPage(), registry), Cmd::Link), false);
}
