/*
 * Holds the fixed tables that place each command item by name: the menus of the menu bar, the rows
 * of each menu, submenu and pop-up menu, and the toolbars, with "-" marking a separator. The three
 * accessors return spans over static arrays, so the data lasts for the whole program and callers
 * read it without copying. CommandBars fills every menu from Menus() in its constructor, and reads
 * MenuBar() and Toolbars() in PlaceBars. Array order is the order on screen.
 */
#include "shell/bars/MenuLayout.h"

namespace MenuLayout {

namespace {

// clang-format off
constexpr const char *menuBar[] = {
    "mnuFile", "mnuEdit", "mnuView", "mnuInsert", "mnuFormat", "mnuDocument", "mnuTools", "mnuWindow", "mnuHelp",
};

// An item whose name also heads a row of menus, here miSaveMenu and miUploadToServer, is a
// submenu: fillMenu finds its QMenu by name and nests it, and that row fills it. Each name maps to
// one QAction, so an item listed in several places is the same object in each.
constexpr const char *fileMenu[] = {
    "miNewBlank", "miNewQuickStart", "miNewFromTemplate", "miNew", "-",
    "miOpen", "miOpenFromWeb", "miRecentFiles", "-",
    "miClose", "miCloseAll", "-",
    "miSave", "miSaveAs", "miSaveAll", "miSaveMenu", "-",
    "miUploadToServer", "-",
    "miPrint", "miPrintPreview", "miPrinterSetup", "-",
    "miCreateSiteMap", "miQuickPost", "-",
    "miExit",
};
// Fills the File menu's miSaveMenu submenu through its row in menus.
constexpr const char *saveMenu[] = {"miSaveAsTemplate", "miSaveSnippet"};
constexpr const char *uploadMenu[] = {"miEditServers"};

// Shares most of its items with editorPopup, and both hold the same QAction for each name, so a
// state ApplyStates puts on miUndo shows in the menu and in the pop-up at once.
constexpr const char *editMenu[] = {
    "miUndo", "miRedo", "-",
    "miCut", "miCopy", "miPaste", "miDelete", "miSelectAll", "miPasteAsTable", "-",
    "miFind", "miReplace", "miFindNext", "-",
    "miUppercase", "miLowercase", "miProperCase", "miStripHTML", "-",
    "miIndent", "miOutdent", "-",
    "miInsertDateTime",
};

constexpr const char *viewMenu[] = {
    "miFilesTab", "miHTMLTagsTab", "miXHTMLTagsTab", "miPHPTagsTab", "miJavaScriptsTab", "miDHTMLTab",
    "miSnippetsTab", "miProjectsTab", "miSpecialCharsTab", "-",
    "miExtendedFindResults", "-",
    "miToggleQuickView", "miToggleGutter", "miToggleWordWrap", "miToggleLineNumbers",
};

// Six of these names head rows below (miHeaderSizes, miTableMenu, miFormItems, miStyleSheetItems,
// miFlashAnimations, miDHTMLMenu), so they open as submenus filled from headerSizesMenu through
// dhtmlMenu.
constexpr const char *insertMenu[] = {
    "miLink", "miEmailLink", "miTarget", "miQuickLinkOpen", "miQuickLinkRelative", "-",
    "miImage", "miImageMap", "miSound", "-",
    "miList", "miHorizontalRule", "miComment", "miColor", "miHeaderSizes", "-",
    "miTableMenu", "miFormItems", "-",
    "miHead", "miTitle", "miMetaDescription", "miMetaKeywords", "-",
    "miStyleSheetItems", "miFlashAnimations", "miDHTMLMenu", "miPageTransition",
};
constexpr const char *headerSizesMenu[] = {"miHeader1", "miHeader2", "miHeader3", "miHeader4", "miHeader5", "miHeader6"};
constexpr const char *tableMenu[] = {"miTableDesigner", "miQuickTable"};
// A "-" inside a row becomes a separator in whichever menu that row fills; here it splits the form
// items into two groups.
constexpr const char *formItemsMenu[] = {
    "miInsertForm", "miDropDownList", "miRadioGroup", "miListbox", "-",
    "miCheckbox", "miRadioButton", "miFormImage", "miTextbox", "miPasswordTextbox", "miHiddenText",
    "miFileBrowseTextbox", "miTextArea", "miButton", "miSubmitButton", "miResetButton",
};
constexpr const char *styleSheetMenu[] = {"miStyleSheetWizard", "miStyleAttributeWizard"};
constexpr const char *flashMenu[] = {"miInsertFlashTag", "miFlashTextWizard", "miAnimatedGifToFlash"};
constexpr const char *dhtmlMenu[] = {"miDHTMLMenuDesigner", "miDHTMLWindowDesigner"};

// Its last item, miFont, heads the fontMenu row and opens as a submenu.
constexpr const char *formatMenu[] = {
    "miBold", "miItalic", "miUnderline", "miStrikeThrough", "miStrong", "miEmphasis", "miSubscript",
    "miSuperscript", "miPreformatted", "-",
    "miLeft", "miCenter", "miRight", "miJustify", "-",
    "miParagraph", "miBreak", "-",
    "miFont",
};
constexpr const char *fontMenu[] = {
    "miFontWizard", "miFontColor", "-",
    "miFontSize1", "miFontSize2", "miFontSize3", "miFontSize4", "miFontSize5", "miFontSize6", "miFontSize7", "-",
    "miFontSizePlus", "miFontSizeMinus",
};

constexpr const char *documentMenu[] = {
    "miDocProperties", "miDocWeight", "miDocDependencies", "-",
    "miBookmarkSet", "miBookmarkGoto", "miClearBookmarks", "-",
    "miCurrentParser", "-",
    "miConvertXHTML", "miValidate",
};

// miTestInBrowsers, miToolbarsMenu and miWebsiteSoftware head rows below and open as submenus of
// Tools.
constexpr const char *toolsMenu[] = {
    "miTestFavorite", "miTestDefault", "miTestInBrowsers", "-",
    "miCheckSpelling", "miAutoSpellCheck", "miThesaurus", "-",
    "miCodeCleaner", "miSpecCharCheck", "miFrameDesigner", "miMoreGraphics", "miPictureDesk", "miFTPUpload", "-",
    "miApplications", "miToolbarsMenu", "-",
    "miWebsiteSoftware", "miGetMoreSoftware", "-",
    "miHighlighterSettings", "miDocDisplayProps", "miPreferences",
};
constexpr const char *browsersMenu[] = {"miBrowser1", "miBrowser2", "miBrowser3", "miBrowser4"};
constexpr const char *toolbarsMenu[] = {"miCustomize", "miSaveToolbarAs", "-", "miToolbarDefault"};
// "miGetMoreSoftware2" is a different name from the Tools menu's "miGetMoreSoftware", so it maps
// to a QAction of its own.
constexpr const char *websiteSoftwareMenu[] = {
    "miLauncher20629", "miLauncher20630", "miLauncher20631", "miLauncher20632", "miLauncher20633",
    "miLauncher20634", "miLauncher20635", "miLauncher20636", "miLauncher20637", "miLauncher20638",
    "miLauncher20639", "miLauncher20640", "miLauncher20641", "miLauncher20642", "miLauncher20643",
    "miLauncher20644", "miLauncher20645", "miLauncher20646", "miLauncher20647", "miLauncher20648",
    "miLauncher20649", "miLauncher20650", "miLauncher20651", "miLauncher20652", "miLauncher20653",
    "miLauncher20654", "miLauncher20655", "miLauncher20656", "miLauncher20657", "miLauncher20658",
    "miLauncher20659", "miLauncher20660", "miLauncherHidden", "-",
    "miWebsiteExtras", "miSearchEngineSubmit", "miGetMoreSoftware2",
};

constexpr const char *helpMenu[] = {
    "miHTMLHelp", "miQuickGuide", "miMoreAboutHTML", "miHelpOnline", "miDownloadHelp", "miTipOfTheDay", "-",
    "miLiveHelp", "miContactUs", "miCheckUpdates", "-",
    "miHosting", "miAffiliate", "miProductPage1", "miProductPage2", "miProductPage3", "-",
    "miAbout",
};

// Its name starts with "pum", so where designPopup lists "pumEditor", fillMenu copies these items
// into place instead of nesting a submenu.
constexpr const char *editorPopup[] = {
    "miUndo", "miRedo", "-",
    "miCut", "miCopy", "miPaste", "miDelete", "miSelectAll", "-",
    "miUppercase", "miLowercase", "miProperCase", "miStripHTML", "-",
    "miIndent", "miOutdent",
};
// The right-click menu of the visual view: the editor's own items, then what acts on the table
// and the layers under the caret.
constexpr const char *designPopup[] = {
    "pumEditor", "-",
    "miInsertRow", "miInsertColumn", "miDeleteRow", "miDeleteColumn", "miMergeCells", "miSplitCell", "-",
    "miMoveText", "miInsertMoveText", "miMoveUnlock", "miLayerUp", "miLayerDown",
};
constexpr const char *filesTabPopup[] = {"miCloseTab"};
constexpr const char *sidePanelPopup[] = {"miNewSnippet", "miDeleteSnippet", "miInsertPanelItem", "miOpenPanelItem"};
// Ends with miFileViewPopup, which has no "pum" prefix, so it is nested as a submenu and filled
// from fileViewsMenu rather than spliced in. miNewSnippet and miDeleteSnippet are the same
// QActions as in sidePanelPopup.
constexpr const char *filesPopup[] = {
    "miFileOpenInEditor", "miFileOpenAssociated", "-",
    "miFileInsertLink", "miFileInsertImage", "miFileInsertSound", "-",
    "miNewSnippet", "miDeleteSnippet", "-",
    "miConvertImage", "miFormProductLink", "-",
    "miFileViewPopup",
};
constexpr const char *fileViewsMenu[] = {
    "miFileViewIcons", "miFileViewList", "miFileViewReport", "miFileViewSmallIcons", "miFileViewThumbnails",
};

// Lookup is by exact, case-sensitive name: popupLayout scans this array for the first row with a
// given name, and the CommandBars constructor fills each row's own menu, so the order of rows does
// not change what any menu holds.
constexpr MenuContent menus[] = {
    {"mnuFile", fileMenu},             {"miSaveMenu", saveMenu},          {"miUploadToServer", uploadMenu},
    {"mnuEdit", editMenu},             {"mnuView", viewMenu},             {"mnuInsert", insertMenu},
    {"miHeaderSizes", headerSizesMenu}, {"miTableMenu", tableMenu},       {"miFormItems", formItemsMenu},
    {"miStyleSheetItems", styleSheetMenu}, {"miFlashAnimations", flashMenu}, {"miDHTMLMenu", dhtmlMenu},
    {"mnuFormat", formatMenu},         {"miFont", fontMenu},              {"mnuDocument", documentMenu},
    {"mnuTools", toolsMenu},           {"miTestInBrowsers", browsersMenu}, {"miToolbarsMenu", toolbarsMenu},
    {"miWebsiteSoftware", websiteSoftwareMenu}, {"mnuHelp", helpMenu},
    {"pumEditor", editorPopup},        {"pumDesign", designPopup},        {"pumFilesTab", filesTabPopup},
    {"pumGeneral", sidePanelPopup},    {"pumFiles", filesPopup},          {"miFileViewPopup", fileViewsMenu},
};

constexpr const char *mainToolbar[] = {
    "miNewBlank", "miOpen", "miSave", "miSaveAll", "miClose", "-",
    "miPrint", "-",
    "miCut", "miCopy", "miPaste", "-",
    "miUndo", "miRedo", "-",
    "miFind", "-",
    "miTestFavorite", "miTestDefault",
};
constexpr const char *formatToolbar[] = {
    "miBold", "miItalic", "miUnderline", "-",
    "miLeft", "miCenter", "miRight", "-",
    "miParagraph", "miBreak",
};
// Repeats the table items of designPopup; each is the same QAction as in the pop-up, so enabling
// one enables both.
constexpr const char *designToolbar[] = {
    "miToggleGridLines", "miToggleDetails", "miToggleBR", "-",
    "miInsertRow", "miInsertColumn", "miDeleteRow", "miDeleteColumn", "miMergeCells", "miSplitCell", "-",
    "miToggleDragDrop", "miMoveText", "miInsertMoveText", "miLayerUp", "miLayerDown",
};
constexpr const char *previewToolbar[] = {"miPreviewBack", "miPreviewForward", "miPreviewStop", "miPreviewRefresh"};

// The first field is the object name a saved bar layout refers to, the second the title shown;
// PlaceBars adds the bars to the window's top area in this order.
constexpr ToolbarContent toolbars[] = {
    {"tbMain", "Main", mainToolbar},
    {"tbFormat", "Format", formatToolbar},
    {"tbDesign", "Visual Editor", designToolbar},
    {"tbPreview", "Preview", previewToolbar},
};
// clang-format on

} // namespace

// The span views a static array, so it stays valid after the call for the life of the program, as
// do the spans of Menus() and Toolbars().
std::span<const char *const> MenuBar()
{
    return menuBar;
}

std::span<const MenuContent> Menus()
{
    return menus;
}

std::span<const ToolbarContent> Toolbars()
{
    return toolbars;
}

} // namespace MenuLayout
