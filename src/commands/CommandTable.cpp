/*
 * Keeps every command row of the main window and the number ranges of the command families in
 * constant arrays, and answers lookups over them by item name, by command number and by family.
 * Commands and CodeShortcuts hand out spans over static storage, so the spans and the row pointers
 * returned by the Find functions stay valid for the whole run, and nothing is allocated or copied.
 * FindCommand and FindCommandByName scan the rows linearly in the order written, so row order
 * decides the result wherever two rows share a number. FamilyOf works from the number alone,
 * without looking at the rows, and EffectiveShortcut lays the shortcuts set in code over the one
 * written in a row.
 */
#include "commands/CommandTable.h"

#include <array>

namespace CommandTable {

namespace {

// Short aliases of the flags keep each row on one line; a row combines them with "|", so H | NA
// sets both Hidden and NoAction, and 0 means no flag at all.
constexpr unsigned S = Submenu;
constexpr unsigned H = Hidden;
constexpr unsigned NA = NoAction;
constexpr unsigned CK = Check;
constexpr unsigned NC = NoClickHandler;
constexpr unsigned RT = RunTime;
constexpr unsigned NI = NoItem;
constexpr unsigned CO = CustomizeOnly;

// clang-format off
constexpr CommandInfo commandRows[] = {
    // Menus and submenus that only group other items.
    {"mnuFile", 0, "&File", "", "", S},
    {"mnuEdit", 0, "&Edit", "", "", S},
    {"mnuView", 0, "&View", "", "", S},
    {"mnuInsert", 0, "&Insert", "", "", S},
    {"mnuFormat", 0, "F&ormat", "", "", S},
    {"mnuDocument", 0, "&Document", "", "", S},
    {"mnuTools", 0, "&Tools", "", "", S},
    {"mnuWindow", 0, "&Window", "", "", S},
    {"mnuHelp", 0, "&Help", "", "", S},
    {"miSaveMenu", 0, "Save Spec&ial", "", "", S},
    {"miRecentFiles", 0, "&Recent Files", "", "", S},
    {"miUploadToServer", 0, "&Upload File To Server", "", "", S},
    {"miQuickLinkRelative", 0, "Quick Link to Relative File", "", "", S},
    {"miTableMenu", 0, "&Tables", "", "", S},
    {"miDHTMLMenu", 0, "D&HTML", "", "", S},
    {"miCurrentParser", 0, "Set Highlighter File Type", "", "", S | CO},
    {"miTestInBrowsers", 0, "Test In Browser", "", "", S},
    {"pumEditor", 0, "Editor", "", "", S},
    {"pumDesign", 0, "Visual Editor", "", "", S},
    {"pumFilesTab", 0, "Document Tab", "", "", S},
    {"pumGeneral", 0, "Side Panel", "", "", S},
    {"pumFiles", 0, "Files", "", "", S},

    // Window list (handled by the click handler itself, never dispatched).
    {"miWindowEntry", 20028, "", "", "", RT},

    // File.
    {"miNew", 20100, "&New...", "", "", H},
    {"miExit", 20101, "E&xit", "", "", 0},
    {"miClose", 20102, "&Close", "", "", 0},
    {"miOpen", 20103, "&Open...", "", "", 0},
    {"miSave", 20104, "&Save", "", "", 0},
    {"miSaveAs", 20105, "Save &As...", "", "", 0},
    {"miSaveAll", 20106, "Sa&ve All", "", "", 0},
    {"miPrint", 20107, "&Print...", "", "", 0},
    {"miPrinterSetup", 20108, "Printer Setup...", "", "", 0},
    {"miPrintPreview", 20109, "Print Preview...", "", "", 0},
    {"miRecentFileEntry", 20110, "", "", "", RT},
    {"miCloseAll", 20111, "Close All", "", "", 0},
    {"miNewQuickStart", 20112, "New From &Quick Start...", "", "", 0},
    {"miNewBlank", 20113, "New &Blank Page", "", "", 0},
    {"miSaveSnippet", 20115, "Save Selecte&d Text as Snippet...", "", "", 0},
    {"miOpenFromWeb", 20116, "Open From &Web...", "", "", 0},
    {"miEditServers", 20117, "Add or Edit Servers...", "", "", 0},
    {"miNewAgain", 20118, "&New...", "", "", NI},
    {"miSaveAgain", 20119, "&Save", "", "", NI},
    {"miNewFromTemplate", 20121, "New From T&emplate...", "", "", 0},
    {"miSaveAsTemplate", 20122, "Save As &Template...", "", "", 0},
    {"miQuickPost", 20123, "Quic&kPost...", "", "", H | NA},
    {"miCloseTab", 20125, "&Close", "", "", 0},
    {"miCreateSiteMap", 20127, "Create Site Map...", "", "", 0},

    // Edit.
    {"miUndo", 20201, "U&ndo", "", "Ctrl+Z", 0},
    {"miRedo", 20202, "&Redo", "", "Ctrl+Q", 0},
    {"miCut", 20210, "C&ut", "", "Ctrl+X", 0},
    {"miCopy", 20211, "C&opy", "", "Ctrl+C", 0},
    {"miPaste", 20212, "&Paste", "", "Ctrl+V", 0},
    {"miDelete", 20213, "De&lete", "", "", 0},
    {"miSelectAll", 20214, "Select &All", "", "Ctrl+A", 0},
    {"miUppercase", 20221, "Convert to UPPERCASE", "", "", 0},
    {"miLowercase", 20222, "Convert to lowercase", "", "", 0},
    {"miStripHTML", 20224, "&Strip HTML from Selected Text", "", "", 0},
    {"miProperCase", 20232, "Convert to Proper Case", "", "", 0},
    {"miFind", 20233, "&Find...", "", "Ctrl+F", 0},
    {"miReplace", 20234, "R&eplace...", "", "Ctrl+H", 0},
    {"miIndent", 20235, "&Indent", "", "", 0},
    {"miOutdent", 20236, "Un-In&dent", "", "", 0},
    {"miInsertDateTime", 20237, "Insert Date/Time", "", "", S},
    {"miDateTimeEntry", 20238, "", "", "", RT},
    {"miFindNext", 20239, "Find Next", "", "", 0},
    {"miPasteAsTable", 20240, "Pas&te Lines as Table", "", "", 0},

    // View.
    {"miFilesTab", 20301, "&Files Tab", "", "", 0},
    {"miJavaScriptsTab", 20302, "&Java Scripts Tab", "", "", 0},
    {"miDHTMLTab", 20303, "&DHTML Tab", "", "", 0},
    {"miPHPTagsTab", 20304, "PHP &Tags Tab", "", "", 0},
    {"miProjectsTab", 20305, "&Projects Tab", "", "", 0},
    {"miSnippetsTab", 20306, "&Snippets Tab", "", "", 0},
    {"miSpecialCharsTab", 20307, "Special Cha&racters Tab", "", "", 0},
    {"miHTMLTagsTab", 20308, "&HTML Tags Tab", "", "", H},
    {"miExtendedFindResults", 20310, "&Extended Find Results", "", "", 0},
    {"miXHTMLTagsTab", 20311, "XHTML Tags Tab", "", "", 0},
    {"miToggleQuickView", 20312, "Split Screen Preview", "", "", 0},
    {"miToggleGutter", 20313, "Toggle Gutter", "", "", 0},
    {"miToggleWordWrap", 20314, "Toggle Word Wrap", "", "", 0},
    {"miToggleLineNumbers", 20315, "Toggle Line Numbers", "", "", 0},

    // Insert.
    {"miLink", 20401, "&Link...", "", "Ctrl+L", 0},
    {"miImage", 20402, "&Image...", "", "Ctrl+M", 0},
    {"miSound", 20403, "&Sound...", "", "", 0},
    {"miList", 20404, "List...", "", "", 0},
    {"miComment", 20405, "Co&mment...", "", "Ctrl+Shift+C", 0},
    {"miHorizontalRule", 20406, "Horizontal &Rule...", "", "", 0},
    {"miHead", 20407, "Head", "", "", 0},
    {"miTitle", 20408, "Title", "", "", 0},
    {"miColor", 20409, "&Color...", "", "", 0},
    {"miEmailLink", 20410, "&E-Mail Link...", "", "Ctrl+E", 0},
    {"miHeaderSizes", 20411, "&Header Sizes", "", "", S},
    {"miHeader1", 20412, "Header Size &1", "", "", 0},
    {"miHeader2", 20413, "Header Size &2", "", "", 0},
    {"miHeader3", 20414, "Header Size &3", "", "", 0},
    {"miHeader4", 20415, "Header Size &4", "", "", 0},
    {"miHeader5", 20416, "Header Size &5", "", "", 0},
    {"miHeader6", 20417, "Header Size &6", "", "", 0},
    {"miMetaDescription", 20418, "Meta &Description", "", "", 0},
    {"miMetaKeywords", 20419, "Meta &Keywords", "", "", 0},
    {"miInsertForm", 20420, "Insert Form...", "", "", 0},
    {"miDropDownList", 20421, "Drop Down List...", "", "", 0},
    {"miRadioGroup", 20422, "Radio Button Group...", "", "", 0},
    {"miListbox", 20423, "Listbox...", "", "", 0},
    {"miCheckbox", 20424, "Checkbox", "", "", 0},
    {"miRadioButton", 20425, "Radio Button", "", "", 0},
    {"miFormImage", 20426, "Image", "", "", 0},
    {"miTextbox", 20427, "Textbox", "", "", 0},
    {"miPasswordTextbox", 20428, "Password Textbox", "", "", 0},
    {"miHiddenText", 20429, "Hidden Text", "", "", 0},
    {"miFileBrowseTextbox", 20430, "File Browse Textbox", "", "", 0},
    {"miTextArea", 20431, "Text Area", "", "", 0},
    {"miButton", 20432, "Button", "", "", 0},
    {"miSubmitButton", 20433, "Submit Button", "", "", 0},
    {"miResetButton", 20434, "Reset Button", "", "", 0},
    {"miFormItems", 20435, "F&orm Items", "", "", S},
    {"miTableDesigner", 20436, "T&able Designer...", "", "", 0},
    {"miQuickTable", 20437, "&Quick Table...", "", "", 0},
    {"miUpOneFolderEntry", 20440, "", "", "", RT},
    {"miLinkTargetEntry", 20442, "", "", "", RT},
    {"miQuickLinkOpen", 20443, "Quick Link to Open Document", "", "", S},
    {"miPageTransition", 20444, "&Page Transition Effect...", "", "", 0},
    {"miTarget", 20445, "&Target...", "", "Ctrl+T", 0},
    {"miStyleSheetWizard", 20446, "Style Sheet Wizard...", "", "", 0},
    {"miNewStyleClass", 20447, "", "", "", NI},
    {"miNewStyleID", 20448, "", "", "", NI},
    {"miStyleBlock", 20449, "", "", "", NI},
    {"miStyleSheetItems", 20450, "St&yle Sheet Items", "", "", S},
    {"miStyleAttributeWizard", 20451, "Style Sheet Attribute Wizard...", "", "", 0},
    {"miInsertFlashTag", 20452, "Insert Flash Tag...", "", "", 0},
    {"miFlashTextWizard", 20453, "Flash Text Wizard...", "", "", 0},
    {"miFlashAnimations", 20454, "Flash Animations", "", "", S},
    {"miAnimatedGifToFlash", 20455, "Animated GIF to Flash...", "", "", H | NA},
    {"miDHTMLMenuDesigner", 20456, "DHTML Menu Designer...", "", "", 0},
    {"miDHTMLWindowDesigner", 20457, "DHTML Window Designer...", "", "", 0},
    {"miOpenDocumentEntry", 77777, "", "", "", RT},
    {"miUntitledDocumentEntry", 88888, "", "", "", RT},
    {"miNoAnchorsEntry", 99999, "(No Anchors)", "", "", RT},

    // Format.
    {"miBold", 20501, "&Bold", "", "Ctrl+B", 0},
    {"miItalic", 20502, "&Italic", "", "Ctrl+I", 0},
    {"miUnderline", 20503, "&Underline", "", "Ctrl+U", 0},
    {"miStrikeThrough", 20504, "&StrikeThrough", "", "", 0},
    {"miCenter", 20505, "&Center", "", "", 0},
    {"miLeft", 20506, "&Left", "", "", 0},
    {"miRight", 20507, "&Right", "", "", 0},
    {"miParagraph", 20508, "&Paragraph", "", "", 0},
    {"miBreak", 20509, "Brea&k", "", "", 0},
    {"miFont", 20510, "&Font", "", "", S},
    {"miFontSize1", 20512, "Font Size 1", "", "", 0},
    {"miFontSize2", 20513, "Font Size 2", "", "", 0},
    {"miFontSize3", 20514, "Font Size 3", "", "", 0},
    {"miFontSize4", 20515, "Font Size 4", "", "", 0},
    {"miFontSize5", 20516, "Font Size 5", "", "", 0},
    {"miFontSize6", 20517, "Font Size 6", "", "", 0},
    {"miFontSize7", 20518, "Font Size 7", "", "", 0},
    {"miFontColor", 20519, "Font Color...", "", "", 0},
    {"miFontSizePlus", 20520, "Font Size +1", "", "", 0},
    {"miFontSizeMinus", 20521, "Font Size -1", "", "", 0},
    {"miFontWizard", 20522, "Font Wizard...", "", "", 0},
    {"miSubscript", 20523, "Subscript", "", "", 0},
    {"miSuperscript", 20524, "Superscript", "", "", 0},
    {"miStrong", 20525, "Strong", "", "", 0},
    {"miEmphasis", 20526, "Emphasis", "", "", 0},
    {"miPreformatted", 20527, "Preformatted", "", "", 0},
    {"miJustify", 20528, "Justify", "", "", 0},

    // Tools.
    {"miPreferences", 20601, "&Preferences...", "", "", 0},
    {"miTestFavorite", 20602, "&Test with Favorite Browser", "", "Ctrl+F5", 0},
    {"miTestDefault", 20603, "Test with &Default Browser", "", "Ctrl+F9", 0},
    {"miApplications", 20604, "&Applications", "", "", S},
    {"miApplicationEntry1", 20605, "", "", "", RT},
    {"miApplicationEntry2", 20606, "", "", "", RT},
    {"miApplicationEntry3", 20607, "", "", "", RT},
    {"miApplicationEntry4", 20608, "", "", "", RT},
    {"miApplicationEntry5", 20609, "", "", "", RT},
    {"miToolbarsMenu", 20610, "Tool&bars and Menus", "", "", S},
    {"miCustomize", 20611, "&Customize...", "", "", 0},
    {"miSaveToolbarAs", 20612, "&Save Current Configuration As...", "", "", 0},
    {"miToolbarDefault", 20613, "&Default", "", "", 0},
    {"miToolbarEntry", 20614, "", "", "", RT},
    {"miToolButton", 20615, "Tool Button", "", "", NA | NC},
    {"miPictureDesk", 20616, "&Picture Desk", "", "", H | NA},
    {"miSpecCharCheck", 20617, "&Search for Undocumented Characters...", "", "", 0},
    {"miFrameDesigner", 20618, "&Frame Designer...", "", "", 0},
    {"miMoreGraphics", 20619, "More Graphics...", "", "", 0},
    {"miImageMap", 20620, "Image Map...", "", "", 0},
    {"miFTPUpload", 20622, "&FTP Upload and Download...", "", "", H | NA},
    {"miCheckSpelling", 20623, "&Check Spelling...", "", "", 0},
    {"miAutoSpellCheck", 20624, "A&uto Spell Check", "", "", CK},
    {"miGetMoreSoftware", 20625, "Get more website software...", "", "", 0},
    {"miGetMoreSoftware2", 20625, "Get more website software...", "", "", 0},
    {"miThesaurus", 20626, "Th&esaurus...", "", "", 0},
    {"miCodeCleaner", 20627, "&Code Cleaner...", "", "", 0},
    {"miLauncherHidden", 20628, "Velvor Launcher", "", "", H | NA},
    {"miLauncher20629", 20629, "Velvor FTP Commander", "", "", 0},
    {"miLauncher20630", 20630, "Velvor Web Gallery", "", "", 0},
    {"miLauncher20631", 20631, "Velvor Link Checker", "", "", 0},
    {"miLauncher20632", 20632, "Velvor Button Maker", "", "", 0},
    {"miLauncher20633", 20633, "Velvor Banner Maker", "", "", 0},
    {"miLauncher20634", 20634, "Velvor Meta Tag Builder", "", "", 0},
    {"miLauncher20635", 20635, "Area Wright", "", "", 0},
    {"miLauncher20636", 20636, "Velvor Site Search", "", "", H},
    {"miLauncher20637", 20637, "Velvor Form Builder", "", "", 0},
    {"miLauncher20638", 20638, "Velvor Color Picker", "", "", 0},
    {"miLauncher20639", 20639, "Velvor Image Optimizer", "", "", 0},
    {"miLauncher20640", 20640, "Velvor Thumbnail Maker", "", "", 0},
    {"miLauncher20641", 20641, "Velvor Slide Show", "", "", 0},
    {"miLauncher20642", 20642, "Velvor Popup Maker", "", "", 0},
    {"miLauncher20643", 20643, "Velvor Rollover Maker", "", "", 0},
    {"miLauncher20644", 20644, "Velvor Web Statistics", "", "", H | NC},
    {"miLauncher20645", 20645, "Velvor Guest Book", "", "", 0},
    {"miLauncher20646", 20646, "Velvor Counter Maker", "", "", 0},
    {"miLauncher20647", 20647, "Velvor Script Library", "", "", 0},
    {"miLauncher20648", 20648, "Velvor Text Effects", "", "", 0},
    {"miLauncher20649", 20649, "Velvor Icon Maker", "", "", 0},
    {"miLauncher20650", 20650, "Velvor Screen Capture", "", "", 0},
    {"miLauncher20651", 20651, "Velvor Page Spider", "", "", 0},
    {"miLauncher20652", 20652, "Velvor Sitewalker", "", "", 0},
    {"miLauncher20653", 20653, "Velvor Site Backup", "", "", 0},
    {"miLauncher20654", 20654, "Velvor Password Keeper", "", "", 0},
    {"miLauncher20655", 20655, "Velvor Mail Form", "", "", 0},
    {"miLauncher20656", 20656, "Velvor News Feed", "", "", 0},
    {"miLauncher20657", 20657, "Velvor Calendar Maker", "", "", 0},
    {"miLauncher20658", 20658, "Velvor Map Maker", "", "", 0},
    {"miLauncher20659", 20659, "Velvor Photo Album", "", "", 0},
    {"miLauncher20660", 20660, "Velvor Web Publisher", "", "", 0},
    {"miHighlighterSettings", 20670, "Highlighter Settings...", "", "", NA},
    {"miBrowser1", 20671, "Test with Additional Browser 1", "", "", 0},
    {"miBrowser2", 20672, "Test with Additional Browser 2", "", "", 0},
    {"miBrowser3", 20673, "Test with Additional Browser 3", "", "", 0},
    {"miBrowser4", 20674, "Test with Additional Browser 4", "", "", 0},
    {"miWebsiteSoftware", 20695, "&Website Software", "", "", S},
    {"miStatisticsService", 20696, "", "", "", NI},
    {"miWebsiteExtras", 20697, "Web Site Extras (Internet)", "", "", 0},
    {"miSearchEngineSubmit", 20698, "Submit to Search Engines (Internet)", "", "", 0},
    {"miDocDisplayProps", 20699, "Document Display Properties", "", "", 0},

    // Help.
    {"miHTMLHelp", 20701, "&HTML Help...", "", "", 0},
    {"miHelpOnline", 20704, "HTML Editor Help Online...", "", "", 0},
    {"miScriptArchive", 20705, "", "", "", NI},
    {"miDeveloperSite", 20706, "", "", "", NI},
    {"miProductPage1", 20708, "Sitewalker Home Page...", "", "", NC},
    {"miProductPage2", 20709, "Areawright Home Page...", "", "", NC},
    {"miContactUs", 20710, "&Contact Us...", "", "", NC},
    {"miHosting", 20711, "Need a Place to Host Your Web Site? (Internet)", "", "", 0},
    {"miAbout", 20712, "About this Software...", "", "", 0},
    {"miWdgHtml", 20714, "", "", "", NI},
    {"miCheckUpdates", 20715, "Check for Updates (Internet)", "", "", 0},
    {"miHtmlFaq", 20716, "", "", "", NI},
    {"miLiveHelp", 20717, "Live Help (Internet)", "", "", 0},
    {"miAffiliate", 20718, "Join our Affiliate Program!", "", "", 0},
    {"miProductPage3", 20719, "Velvor FTP Commander Home Page...", "", "", 0},
    {"miQuickGuide", 20720, "Quick Guide to HTML...", "", "", 0},
    {"miMoreAboutHTML", 20721, "More About HTML...", "", "", 0},
    {"miTipOfTheDay", 20722, "Tip of the Day...", "", "", 0},
    {"miDownloadHelp", 20723, "Download Help File...", "", "", 0},

    // Side-panel pop-up.
    {"miInsertPanelItem", 20801, "Insert Item Into Current Document", "", "", 0},
    {"miOpenPanelItem", 20802, "Open In New Window", "", "", 0},

    // File-browser pop-up.
    {"miFileOpenAssociated", 20901, "Open In Associated Application", "", "", 0},
    {"miFileOpenInEditor", 20902, "Open In Editor", "", "", 0},
    {"miFileInsertLink", 20903, "Insert As Link Into Current Document", "", "", 0},
    {"miFileInsertImage", 20904, "Insert Image Into Current Document", "", "", 0},
    {"miServerProfileEntry", 20905, "", "", "", RT | S},
    {"miServerFolderEntry", 20906, "", "", "", RT},
    {"miNewSnippet", 20907, "New Snippet", "", "", 0},
    {"miDeleteSnippet", 20908, "Delete Snippet", "", "", 0},
    {"miEditPictureAndInsert", 20909, "", "", "", NI},
    {"miConvertImage", 20910, "Convert Image Format...", "", "", 0},
    {"miFileInsertSound", 20911, "Insert Sound Into Current Document", "", "", 0},
    {"miFormProductLink", 20912, "Velvor Form Builder Home Page...", "", "", 0},
    {"miFileViewPopup", 20913, "Views", "", "", S},
    {"miFileViewIcons", 20914, "Icons", "", "", 0},
    {"miFileViewList", 20915, "List", "", "", 0},
    {"miFileViewReport", 20916, "Details", "", "", 0},
    {"miFileViewSmallIcons", 20917, "Small Icons", "", "", 0},
    {"miFileViewThumbnails", 20918, "Thumbnails", "", "", 0},

    // Document.
    {"miDocWeight", 21001, "Document &Weight...", "", "", 0},
    {"miDocDependencies", 21002, "Document &Dependencies...", "", "", 0},
    {"miDocProperties", 21003, "Document &Properties...", "", "", 0},
    {"miBookmarkSet", 21007, "&Set Bookmark", "", "", S},
    {"miBookmarkGoto", 21008, "&Go To Bookmark", "", "", S},
    {"miClearBookmarks", 21009, "&Clear All Bookmarks", "", "", 0},
    {"miHighlighterEntry", 21010, "", "", "", RT},
    {"miConvertXHTML", 21011, "Convert to XHTML and Lowercase", "", "", 0},
    {"miValidate", 21012, "Validate HTML...", "", "", 0},

    // Visual editor.
    {"miInsertColumn", 22001, "Insert Column", "", "", 0},
    {"miInsertRow", 22002, "Insert Row", "", "", 0},
    {"miDeleteColumn", 22003, "Delete Column", "", "", 0},
    {"miDeleteRow", 22004, "Delete Row", "", "", 0},
    {"miMergeCells", 22005, "Merge Cells", "", "", 0},
    {"miSplitCell", 22006, "Split Cell", "", "", 0},
    {"miToggleGridLines", 22007, "Toggle Invisible Grid Lines", "", "", 0},
    {"miToggleDetails", 22008, "Toggle Details", "", "", CK},
    {"miToggleBR", 22009, "Toggle <BR>", "", "", CK},
    {"miToggleDragDrop", 22010, "Toggle Drag and Drop", "", "", 0},
    {"miMoveUnlock", 22010, "Move && Unlock Object", "", "", 0},
    {"miMoveText", 22011, "Move Text", "", "", 0},
    {"miLayerDown", 22012, "Move Down One Layer", "", "", 0},
    {"miLayerUp", 22013, "Move Up One Layer", "", "", 0},
    {"miInsertMoveText", 22014, "Insert and Move Text", "", "", 0},

    // Preview.
    {"miPreviewBack", 23001, "Back", "", "", 0},
    {"miPreviewForward", 23002, "Forward", "", "", 0},
    {"miPreviewStop", 23003, "Stop", "", "", 0},
    {"miPreviewRefresh", 23004, "Refresh", "", "", 0},
};

// Ctrl+Shift+digit and Ctrl+digit belong to the Set Bookmark and Go To Bookmark entries, built with
// their submenus: a key given to two items reachable at once would run neither.
constexpr CodeShortcut codeShortcutRows[] = {
    {"miNew", "Ctrl+N"},
    {"miNewBlank", "Ctrl+Shift+N"},
    {"miOpen", "Ctrl+O"},
    {"miSave", "Ctrl+S"},
    {"miSaveAs", "Ctrl+Shift+S"},
    {"miPrint", "Ctrl+P"},
    {"miIndent", "Ctrl+Shift+."},
    {"miOutdent", "Ctrl+Shift+,"},
    {"miLowercase", "Ctrl+Shift+L"},
    {"miUppercase", "Ctrl+Shift+U"},
    {"miFindNext", "F3"},
    {"miToggleQuickView", "F12"},
    {"miParagraph", "Ctrl+Return"},
    {"miFileViewIcons", "Ctrl+Shift+F4"},
    {"miFileViewList", "Ctrl+Shift+F5"},
    {"miFileViewReport", "Ctrl+Shift+F7"},
    {"miFileViewSmallIcons", "Ctrl+Shift+F8"},
    {"miFileViewThumbnails", "Ctrl+Shift+F9"},
};
// clang-format on

struct Range {
    // Lowest number of the range, inclusive.
    int first;
    // Highest number of the range, also inclusive, so 20100 to 20127 holds 28 numbers.
    int last;
    // What FamilyOf returns for every number from first to last.
    Family family;
};

// The ranges do not overlap and are listed in ascending order, so the first match FamilyOf finds
// is the only one. Numbers in the gaps, such as 20128 to 20200, belong to no family. Several
// ranges reach past their highest row: VisualEditor ends at 22099 while its rows stop at 22014, so
// a new number up to 22099 already routes there without a change to this table. Entries built at
// run time route like fixed items: the recent-file entry 20110 is in File.
constexpr Range familyRanges[] = {
    {20100, 20127, Family::File},     {20201, 20240, Family::Edit},         {20301, 20315, Family::View},
    {20401, 20457, Family::Insert},   {20501, 20528, Family::Format},       {20601, 20699, Family::Tools},
    {20701, 20723, Family::Help},     {20801, 20802, Family::SidePanel},    {20901, 20918, Family::FileBrowser},
    {21001, 21012, Family::Document}, {22001, 22099, Family::VisualEditor}, {23001, 23099, Family::Preview},
};

} // namespace

// Scans familyRanges in order and returns the family of the first range with first <= number <=
// last. For example, 20237 lies in 20201 to 20240 and gives Edit, 22010 gives VisualEditor, and
// 20700, between the end of Tools at 20699 and the start of Help at 20701, gives None.
Family FamilyOf(int number)
{
    // A linear scan over the twelve ranges, with no sorting or lookup structure needed at this
    // size.
    for (const Range &range : familyRanges)
        if (number >= range.first && number <= range.last)
            return range.family;
    // Reached for every number outside all ranges, including 0, negative numbers and the gaps
    // between ranges, such as 21013 to 22000.
    return Family::None;
}

// Gives each family a fixed lowercase label, with a space in the two-word names such as "side
// panel"; the labels are independent of the menu captions.
QString FamilyName(Family family)
{
    // With no default label, each enumerator needs its own case here; one without a case falls
    // through to the empty string below.
    switch (family) {
    case Family::None: return QStringLiteral("none");
    case Family::File: return QStringLiteral("file");
    case Family::Edit: return QStringLiteral("edit");
    case Family::View: return QStringLiteral("view");
    case Family::Insert: return QStringLiteral("insert");
    case Family::Format: return QStringLiteral("format");
    case Family::Tools: return QStringLiteral("tools");
    case Family::Help: return QStringLiteral("help");
    case Family::SidePanel: return QStringLiteral("side panel");
    case Family::FileBrowser: return QStringLiteral("file browser");
    case Family::Document: return QStringLiteral("document");
    case Family::VisualEditor: return QStringLiteral("visual editor");
    case Family::Preview: return QStringLiteral("preview");
    }
    // Reached only for a value that is none of the enumerators above, such as an arbitrary integer
    // cast to Family; the caller then gets an empty QString.
    return QString();
}

// The span covers every row in the order written: first the grouping rows with number 0, then the
// window-list entry, then the families. It refers to the static array, so it never dangles.
std::span<const CommandInfo> Commands()
{
    return commandRows;
}

// Compares the name with each row's name in table order and returns the first equal row. The
// comparison is exact and case-sensitive, so "misave" finds nothing and yields null. The row names
// are Latin-1 literals, hence QLatin1String.
const CommandInfo *FindCommandByName(QStringView name)
{
    // Each call walks the rows from the top, so a caller that looks up many names pays one scan of
    // the table per lookup.
    for (const CommandInfo &command : commandRows)
        if (name == QLatin1String(command.name))
            return &command;
    // Also the result for an empty name, since every row has a non-empty name.
    return nullptr;
}

// Worked examples: 20110 has only the RunTime recent-file row, so that row comes back as the
// fallback. 20625 has two fixed rows, and the first, miGetMoreSoftware, wins because the loop
// returns at the first fixed row. 22010 likewise gives miToggleDragDrop rather than miMoveUnlock.
// 0 matches every grouping row and gives the first of them, mnuFile.
const CommandInfo *FindCommand(int number)
{
    // Holds the first match that is not a fixed item (RunTime or NoItem), in case no fixed row
    // with the number follows; it stays null while nothing has matched.
    const CommandInfo *found = nullptr;
    // The scan goes on past a non-fixed match, because a fixed row later in the table must still
    // take precedence.
    for (const CommandInfo &command : commandRows) {
        if (command.number != number)
            continue;
        // A fixed row ends the search at once, even when a RunTime or NoItem row with the same
        // number came earlier.
        if (command.isFixedItem())
            return &command;
        // Only the first non-fixed match is kept; later ones with the same number are ignored.
        if (!found)
            found = &command;
    }
    // Null when no row carries the number, for example 20114, which lies inside the File range but
    // has no row.
    return found;
}

// A span over the static code-shortcut rows, valid for the whole run; the rows are unique by name.
std::span<const CodeShortcut> CodeShortcuts()
{
    return codeShortcutRows;
}

// Looks the item up in codeShortcutRows by the content of its name, compared with qstrcmp, so any
// CommandInfo with that name matches. For example, miNew has an empty shortcut in its row and gets
// "Ctrl+N", miParagraph gets "Ctrl+Return", and miFind has no code row and keeps its row's
// "Ctrl+F".
QString EffectiveShortcut(const CommandInfo &command)
{
    // A code row wins whatever the item's own row holds, empty or not; each name appears once, so
    // the first match is the only one.
    for (const CodeShortcut &fixed : codeShortcutRows)
        if (qstrcmp(fixed.name, command.name) == 0)
            return QLatin1String(fixed.shortcut);
    // Without a code row, the row's text comes back as it is, which is an empty string for items
    // with no shortcut, such as miDelete.
    return QLatin1String(command.shortcut);
}

} // namespace CommandTable
