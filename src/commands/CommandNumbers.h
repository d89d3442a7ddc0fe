#pragma once
// Names for the command numbers of the command table (CommandTable.cpp), so that code says which
// command it means. The name is the item's name without its "mi" or "btn" prefix; numbers carried
// by entries built at run time end in "Entry".
namespace Cmd {

// Run-time entries outside the families.
inline constexpr int WindowEntry = 20028;

// File.
inline constexpr int New = 20100;          // New...
inline constexpr int Exit = 20101;         // Exit
inline constexpr int Close = 20102;        // Close
inline constexpr int Open = 20103;         // Open...
inline constexpr int Save = 20104;         // Save
inline constexpr int SaveAs = 20105;       // Save As...
inline constexpr int SaveAll = 20106;      // Save All
inline constexpr int Print = 20107;        // Print...
inline constexpr int PrinterSetup = 20108; // Printer Setup...
inline constexpr int PrintPreview = 20109; // Print Preview...
inline constexpr int RecentFileEntry = 20110;
inline constexpr int CloseAll = 20111;        // Close All
inline constexpr int NewQuickStart = 20112;   // New From Quick Start...
inline constexpr int NewBlank = 20113;        // New Blank Page
inline constexpr int SaveSnippet = 20115;     // Save Selected Text as Snippet...
inline constexpr int OpenFromWeb = 20116;     // Open From Web...
inline constexpr int EditServers = 20117;     // Add or Edit Servers...
inline constexpr int NewAgain = 20118;        // New...
inline constexpr int SaveAgain = 20119;       // Save
inline constexpr int NewFromTemplate = 20121; // New From Template...
inline constexpr int SaveAsTemplate = 20122;  // Save As Template...
inline constexpr int QuickPost = 20123;       // QuickPost...
inline constexpr int CloseTab = 20125;        // Close
inline constexpr int CreateSiteMap = 20127;   // Create Site Map...

// Edit.
inline constexpr int Undo = 20201;           // Undo
inline constexpr int Redo = 20202;           // Redo
inline constexpr int Cut = 20210;            // Cut
inline constexpr int Copy = 20211;           // Copy
inline constexpr int Paste = 20212;          // Paste
inline constexpr int Delete = 20213;         // Delete
inline constexpr int SelectAll = 20214;      // Select All
inline constexpr int Uppercase = 20221;      // Convert to UPPERCASE
inline constexpr int Lowercase = 20222;      // Convert to lowercase
inline constexpr int StripHTML = 20224;      // Strip HTML from Selected Text
inline constexpr int ProperCase = 20232;     // Convert to Proper Case
inline constexpr int Find = 20233;           // Find...
inline constexpr int Replace = 20234;        // Replace...
inline constexpr int Indent = 20235;         // Indent
inline constexpr int Outdent = 20236;        // Un-Indent
inline constexpr int InsertDateTime = 20237; // Insert Date/Time
inline constexpr int DateTimeEntry = 20238;
inline constexpr int FindNext = 20239;     // Find Next
inline constexpr int PasteAsTable = 20240; // Paste Lines as Table

// View.
inline constexpr int FilesTab = 20301;            // Files Tab
inline constexpr int JavaScriptsTab = 20302;      // Java Scripts Tab
inline constexpr int DHTMLTab = 20303;            // DHTML Tab
inline constexpr int PHPTagsTab = 20304;          // PHP Tags Tab
inline constexpr int ProjectsTab = 20305;         // Projects Tab
inline constexpr int SnippetsTab = 20306;         // Snippets Tab
inline constexpr int SpecialCharsTab = 20307;     // Special Characters Tab
inline constexpr int HTMLTagsTab = 20308;         // HTML Tags Tab
inline constexpr int ExtendedFindResults = 20310; // Extended Find Results
inline constexpr int XHTMLTagsTab = 20311;        // XHTML Tags Tab
inline constexpr int ToggleQuickView = 20312;     // Split Screen Preview
inline constexpr int ToggleGutter = 20313;        // Toggle Gutter
inline constexpr int ToggleWordWrap = 20314;      // Toggle Word Wrap
inline constexpr int ToggleLineNumbers = 20315;   // Toggle Line Numbers

// Insert.
inline constexpr int Link = 20401;              // Link...
inline constexpr int Image = 20402;             // Image...
inline constexpr int Sound = 20403;             // Sound...
inline constexpr int List = 20404;              // List...
inline constexpr int Comment = 20405;           // Comment...
inline constexpr int HorizontalRule = 20406;    // Horizontal Rule...
inline constexpr int Head = 20407;              // Head
inline constexpr int Title = 20408;             // Title
inline constexpr int Color = 20409;             // Color...
inline constexpr int EmailLink = 20410;         // E-Mail Link...
inline constexpr int HeaderSizes = 20411;       // Header Sizes
inline constexpr int Header1 = 20412;           // Header Size 1
inline constexpr int Header2 = 20413;           // Header Size 2
inline constexpr int Header3 = 20414;           // Header Size 3
inline constexpr int Header4 = 20415;           // Header Size 4
inline constexpr int Header5 = 20416;           // Header Size 5
inline constexpr int Header6 = 20417;           // Header Size 6
inline constexpr int MetaDescription = 20418;   // Meta Description
inline constexpr int MetaKeywords = 20419;      // Meta Keywords
inline constexpr int InsertForm = 20420;        // Insert Form...
inline constexpr int DropDownList = 20421;      // Drop Down List...
inline constexpr int RadioGroup = 20422;        // Radio Button Group...
inline constexpr int Listbox = 20423;           // Listbox...
inline constexpr int Checkbox = 20424;          // Checkbox
inline constexpr int RadioButton = 20425;       // Radio Button
inline constexpr int FormImage = 20426;         // Image
inline constexpr int Textbox = 20427;           // Textbox
inline constexpr int PasswordTextbox = 20428;   // Password Textbox
inline constexpr int HiddenText = 20429;        // Hidden Text
inline constexpr int FileBrowseTextbox = 20430; // File Browse Textbox
inline constexpr int TextArea = 20431;          // Text Area
inline constexpr int Button = 20432;            // Button
inline constexpr int SubmitButton = 20433;      // Submit Button
inline constexpr int ResetButton = 20434;       // Reset Button
inline constexpr int FormItems = 20435;         // Form Items
inline constexpr int TableDesigner = 20436;     // Table Designer...
inline constexpr int QuickTable = 20437;        // Quick Table...
inline constexpr int UpOneFolderEntry = 20440;
inline constexpr int LinkTargetEntry = 20442;
inline constexpr int QuickLinkOpen = 20443;    // Quick Link to Open Document
inline constexpr int PageTransition = 20444;   // Page Transition Effect...
inline constexpr int Target = 20445;           // Target...
inline constexpr int StyleSheetWizard = 20446; // Style Sheet Wizard...
inline constexpr int NewStyleClass = 20447;
inline constexpr int NewStyleID = 20448;
inline constexpr int StyleBlock = 20449;
inline constexpr int StyleSheetItems = 20450;      // Style Sheet Items
inline constexpr int StyleAttributeWizard = 20451; // Style Sheet Attribute Wizard...
inline constexpr int InsertFlashTag = 20452;       // Insert Flash Tag...
inline constexpr int FlashTextWizard = 20453;      // Flash Text Wizard...
inline constexpr int FlashAnimations = 20454;      // Flash Animations
inline constexpr int AnimatedGifToFlash = 20455;   // Animated GIF to Flash...
inline constexpr int DHTMLMenuDesigner = 20456;    // DHTML Menu Designer...
inline constexpr int DHTMLWindowDesigner = 20457;  // DHTML Window Designer...

// Run-time entries outside the families.
inline constexpr int OpenDocumentEntry = 77777;
inline constexpr int UntitledDocumentEntry = 88888;
inline constexpr int NoAnchorsEntry = 99999; // (No Anchors)

// Format.
inline constexpr int Bold = 20501;          // Bold
inline constexpr int Italic = 20502;        // Italic
inline constexpr int Underline = 20503;     // Underline
inline constexpr int StrikeThrough = 20504; // StrikeThrough
inline constexpr int Center = 20505;        // Center
inline constexpr int Left = 20506;          // Left
inline constexpr int Right = 20507;         // Right
inline constexpr int Paragraph = 20508;     // Paragraph
inline constexpr int Break = 20509;         // Break
inline constexpr int Font = 20510;          // Font
inline constexpr int FontSize1 = 20512;     // Font Size 1
inline constexpr int FontSize2 = 20513;     // Font Size 2
inline constexpr int FontSize3 = 20514;     // Font Size 3
inline constexpr int FontSize4 = 20515;     // Font Size 4
inline constexpr int FontSize5 = 20516;     // Font Size 5
inline constexpr int FontSize6 = 20517;     // Font Size 6
inline constexpr int FontSize7 = 20518;     // Font Size 7
inline constexpr int FontColor = 20519;     // Font Color...
inline constexpr int FontSizePlus = 20520;  // Font Size +1
inline constexpr int FontSizeMinus = 20521; // Font Size -1
inline constexpr int FontWizard = 20522;    // Font Wizard...
inline constexpr int Subscript = 20523;     // Subscript
inline constexpr int Superscript = 20524;   // Superscript
inline constexpr int Strong = 20525;        // Strong
inline constexpr int Emphasis = 20526;      // Emphasis
inline constexpr int Preformatted = 20527;  // Preformatted
inline constexpr int Justify = 20528;       // Justify

// Tools.
inline constexpr int Preferences = 20601;           // Preferences...
inline constexpr int TestFavorite = 20602;          // Test with Favorite Browser
inline constexpr int TestDefault = 20603;           // Test with Default Browser
inline constexpr int Applications = 20604;          // Applications
inline constexpr int ApplicationEntryFirst = 20605; // the user's applications
inline constexpr int ApplicationEntryLast = 20609;
inline constexpr int ToolbarsMenu = 20610;   // Toolbars and Menus
inline constexpr int Customize = 20611;      // Customize...
inline constexpr int SaveToolbarAs = 20612;  // Save Current Configuration As...
inline constexpr int ToolbarDefault = 20613; // Default
inline constexpr int ToolbarEntry = 20614;
inline constexpr int ToolButton = 20615;      // Tool Button
inline constexpr int PictureDesk = 20616;     // Picture Desk
inline constexpr int SpecCharCheck = 20617;   // Search for Undocumented Characters...
inline constexpr int FrameDesigner = 20618;   // Frame Designer...
inline constexpr int MoreGraphics = 20619;    // More Graphics...
inline constexpr int ImageMap = 20620;        // Image Map...
inline constexpr int FTPUpload = 20622;       // FTP Upload and Download...
inline constexpr int CheckSpelling = 20623;   // Check Spelling...
inline constexpr int AutoSpellCheck = 20624;  // Auto Spell Check
inline constexpr int GetMoreSoftware = 20625; // Get more website software...
inline constexpr int Thesaurus = 20626;       // Thesaurus...
inline constexpr int CodeCleaner = 20627;     // Code Cleaner...
inline constexpr int LauncherHidden = 20628;  // Velvor Launcher
inline constexpr int LauncherFirst = 20629;   // the launcher entries for the maker's other programs
inline constexpr int AreaWrightLauncher = 20635;
inline constexpr int LauncherLast = 20660;
inline constexpr int HighlighterSettings = 20670; // Highlighter Settings...
inline constexpr int Browser1 = 20671;            // Test with Additional Browser 1
inline constexpr int Browser2 = 20672;            // Test with Additional Browser 2
inline constexpr int Browser3 = 20673;            // Test with Additional Browser 3
inline constexpr int Browser4 = 20674;            // Test with Additional Browser 4
inline constexpr int WebsiteSoftware = 20695;     // Website Software
inline constexpr int StatisticsService = 20696;
inline constexpr int WebsiteExtras = 20697;      // Web Site Extras (Internet)
inline constexpr int SearchEngineSubmit = 20698; // Submit to Search Engines (Internet)
inline constexpr int DocDisplayProps = 20699;    // Document Display Properties

// Help.
inline constexpr int HTMLHelp = 20701;   // HTML Help...
inline constexpr int HelpOnline = 20704; // HTML Editor Help Online...
inline constexpr int ScriptArchive = 20705;
inline constexpr int DeveloperSite = 20706;
inline constexpr int ProductPage1 = 20708; // Sitewalker Home Page...
inline constexpr int ProductPage2 = 20709; // Areawright Home Page...
inline constexpr int ContactUs = 20710;    // Contact Us...
inline constexpr int Hosting = 20711;      // Need a Place to Host Your Web Site? (Internet)
inline constexpr int About = 20712;        // About this Software...
inline constexpr int WdgHtml = 20714;
inline constexpr int CheckUpdates = 20715; // Check for Updates (Internet)
inline constexpr int HtmlFaq = 20716;
inline constexpr int LiveHelp = 20717;      // Live Help (Internet)
inline constexpr int Affiliate = 20718;     // Join our Affiliate Program!
inline constexpr int ProductPage3 = 20719;  // Velvor FTP Commander Home Page...
inline constexpr int QuickGuide = 20720;    // Quick Guide to HTML...
inline constexpr int MoreAboutHTML = 20721; // More About HTML...
inline constexpr int TipOfTheDay = 20722;   // Tip of the Day...
inline constexpr int DownloadHelp = 20723;  // Download Help File...

// Side-panel popup.
inline constexpr int InsertPanelItem = 20801; // Insert Item Into Current Document
inline constexpr int OpenPanelItem = 20802;   // Open In New Window

// File-browser popup.
inline constexpr int FileOpenAssociated = 20901; // Open In Associated Application
inline constexpr int FileOpenInEditor = 20902;   // Open In Editor
inline constexpr int FileInsertLink = 20903;     // Insert As Link Into Current Document
inline constexpr int FileInsertImage = 20904;    // Insert Image Into Current Document
inline constexpr int ServerProfileEntry = 20905;
inline constexpr int ServerFolderEntry = 20906;
inline constexpr int NewSnippet = 20907;    // New Snippet
inline constexpr int DeleteSnippet = 20908; // Delete Snippet
inline constexpr int EditPictureAndInsert = 20909;
inline constexpr int ConvertImage = 20910;       // Convert Image Format...
inline constexpr int FileInsertSound = 20911;    // Insert Sound Into Current Document
inline constexpr int FormProductLink = 20912;    // Velvor Form Builder Home Page...
inline constexpr int FileViewPopup = 20913;      // Views
inline constexpr int FileViewIcons = 20914;      // Icons
inline constexpr int FileViewList = 20915;       // List
inline constexpr int FileViewReport = 20916;     // Details
inline constexpr int FileViewSmallIcons = 20917; // Small Icons
inline constexpr int FileViewThumbnails = 20918; // Thumbnails

// Document.
inline constexpr int DocWeight = 21001;       // Document Weight...
inline constexpr int DocDependencies = 21002; // Document Dependencies...
inline constexpr int DocProperties = 21003;   // Document Properties...
inline constexpr int BookmarkSet = 21007;     // Set Bookmark
inline constexpr int BookmarkGoto = 21008;    // Go To Bookmark
inline constexpr int ClearBookmarks = 21009;  // Clear All Bookmarks
inline constexpr int HighlighterEntry = 21010;
inline constexpr int ConvertXHTML = 21011; // Convert to XHTML and Lowercase
inline constexpr int Validate = 21012;     // Validate HTML...

// Visual editor.
inline constexpr int InsertColumn = 22001;    // Insert Column
inline constexpr int InsertRow = 22002;       // Insert Row
inline constexpr int DeleteColumn = 22003;    // Delete Column
inline constexpr int DeleteRow = 22004;       // Delete Row
inline constexpr int MergeCells = 22005;      // Merge Cells
inline constexpr int SplitCell = 22006;       // Split Cell
inline constexpr int ToggleGridLines = 22007; // Toggle Invisible Grid Lines
inline constexpr int ToggleDetails = 22008;   // Toggle Details
inline constexpr int ToggleBR = 22009;        // Toggle <BR>
inline constexpr int ToggleDragDrop = 22010;  // Toggle Drag and Drop
inline constexpr int MoveText = 22011;        // Move Text
inline constexpr int LayerDown = 22012;       // Move Down One Layer
inline constexpr int LayerUp = 22013;         // Move Up One Layer
inline constexpr int InsertMoveText = 22014;  // Insert and Move Text

// Preview.
inline constexpr int PreviewBack = 23001;    // Back
inline constexpr int PreviewForward = 23002; // Forward
inline constexpr int PreviewStop = 23003;    // Stop
inline constexpr int PreviewRefresh = 23004; // Refresh

} // namespace Cmd
