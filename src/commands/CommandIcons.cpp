/*
 * Maps item names to icon names through one fixed table and hands out icons whose theme lookup
 * waits for first use. Icon asks IconName for the name, calls IconThemes::InstallIconThemes, and
 * wraps the name in a ThemeIconOnFirstUse engine. That engine calls QIcon::fromTheme the first
 * time it is painted or asked anything, then forwards every question to the result. A second
 * table, read by BorrowedGlyphOf, maps command numbers of run-time entries to the fixed item whose
 * picture they take. Both lookups are linear scans in table order.
 */
#include "commands/CommandIcons.h"

#include "commands/CommandNumbers.h"
#include "platform/IconThemes.h"

#include <QIconEngine>

namespace CommandIcons {

namespace {

// clang-format off
constexpr ItemIcon itemIcons[] = {
    // Picture holders, never shown themselves.
    {"miFolder", "folder"},
    {"miServer", "network-server"},
    {"miServerItem", "folder-remote"},
    {"miFolderOpen", "folder-open"},
    {"miProjectNode", "package-x-generic"},
    {"miFile", "text-x-generic"},

    // File.
    {"miNew", "document-new"},
    {"miNewBlank", "document-new"},
    {"miNewQuickStart", "text-html"},
    {"miNewFromTemplate", "x-office-document-template"},
    {"miOpen", "document-open"},
    {"miOpenFromWeb", "applications-internet"},
    {"miClose", "window-close"},
    {"miCloseTab", "window-close"},
    {"miSave", "document-save"},
    {"miSaveAs", "document-save-as"},
    {"miSaveAll", "velvor-document-save-all"},
    {"miSaveAsTemplate", "x-office-document-template"},
    {"miUploadToServer", "network-server"},
    {"miEditServers", "network-server"},
    {"miPrint", "document-print"},
    {"miPrintPreview", "document-print-preview"},
    {"miPrinterSetup", "printer"},
    {"miExit", "application-exit"},

    // Edit.
    {"miUndo", "edit-undo"},
    {"miRedo", "edit-redo"},
    {"miCut", "edit-cut"},
    {"miCopy", "edit-copy"},
    {"miPaste", "edit-paste"},
    {"miDelete", "edit-delete"},
    {"miSelectAll", "edit-select-all"},
    {"miPasteAsTable", "velvor-table"},
    {"miFind", "edit-find"},
    {"miReplace", "edit-find-replace"},
    {"miStripHTML", "edit-clear"},
    {"miIndent", "format-indent-more"},
    {"miOutdent", "format-indent-less"},
    {"miInsertDateTime", "x-office-calendar"},

    // View.
    {"miFilesTab", "system-file-manager"},
    {"miHTMLTagsTab", "text-html"},
    {"miXHTMLTagsTab", "text-html"},
    {"miPHPTagsTab", "text-x-script"},
    {"miJavaScriptsTab", "text-x-script"},
    {"miDHTMLTab", "velvor-dhtml"},
    {"miSnippetsTab", "text-x-generic-template"},
    {"miProjectsTab", "folder"},
    {"miSpecialCharsTab", "accessories-character-map"},
    {"miExtendedFindResults", "system-search"},
    {"miToggleQuickView", "velvor-split-preview"},
    {"miToggleGutter", "velvor-gutter"},
    {"miToggleWordWrap", "velvor-word-wrap"},
    {"miToggleLineNumbers", "velvor-line-numbers"},

    // Insert.
    {"miLink", "insert-link"},
    {"miEmailLink", "mail-message-new"},
    {"miTarget", "velvor-target"},
    {"miQuickLinkOpen", "insert-link"},
    {"miQuickLinkRelative", "insert-link"},
    {"miImage", "image-x-generic"},
    {"miImageMap", "applications-graphics"},
    {"miSound", "audio-x-generic"},
    {"miList", "velvor-list"},
    {"miHorizontalRule", "velvor-horizontal-rule"},
    {"miComment", "velvor-comment"},
    {"miColor", "velvor-color"},
    {"miHeaderSizes", "velvor-heading"},
    {"miTableMenu", "velvor-table"},
    {"miTableDesigner", "velvor-table"},
    {"miQuickTable", "velvor-table"},
    {"miFormItems", "velvor-form"},
    {"miInsertForm", "velvor-form"},
    {"miStyleSheetItems", "velvor-style-sheet"},
    {"miStyleSheetWizard", "velvor-style-sheet"},
    {"miStyleAttributeWizard", "velvor-style-sheet"},
    {"miFlashAnimations", "velvor-flash"},
    {"miInsertFlashTag", "velvor-flash"},
    {"miFlashTextWizard", "velvor-flash"},
    {"miDHTMLMenu", "velvor-dhtml"},
    {"miDHTMLMenuDesigner", "velvor-dhtml"},
    {"miDHTMLWindowDesigner", "velvor-dhtml"},
    {"miPageTransition", "velvor-page-transition"},

    // Format.
    {"miBold", "format-text-bold"},
    {"miItalic", "format-text-italic"},
    {"miUnderline", "format-text-underline"},
    {"miStrikeThrough", "format-text-strikethrough"},
    {"miLeft", "format-justify-left"},
    {"miCenter", "format-justify-center"},
    {"miRight", "format-justify-right"},
    {"miJustify", "format-justify-fill"},
    {"miParagraph", "velvor-paragraph"},
    {"miBreak", "velvor-line-break"},
    {"miFont", "preferences-desktop-font"},
    {"miFontWizard", "preferences-desktop-font"},
    {"miFontColor", "velvor-font-color"},
    {"miFontSizePlus", "velvor-font-size-larger"},
    {"miFontSizeMinus", "velvor-font-size-smaller"},
    {"miSubscript", "velvor-subscript"},
    {"miSuperscript", "velvor-superscript"},

    // Document.
    {"miDocProperties", "document-properties"},
    {"miBookmarkSet", "bookmark-new"},
    {"miBookmarkGoto", "go-jump"},
    {"miClearBookmarks", "edit-clear"},
    {"miValidate", "velvor-validate"},

    // Tools.
    {"miPreferences", "preferences-system"},
    {"miTestFavorite", "internet-web-browser"},
    {"miTestDefault", "applications-internet"},
    {"miCheckSpelling", "tools-check-spelling"},
    {"miThesaurus", "accessories-dictionary"},
    {"miCodeCleaner", "velvor-code-cleaner"},
    {"miFrameDesigner", "velvor-frames"},
    {"miSpecCharCheck", "accessories-character-map"},
    {"miMoreGraphics", "applications-graphics"},
    {"miApplications", "applications-other"},

    // Help.
    {"miHTMLHelp", "help-browser"},
    {"miQuickGuide", "help-browser"},
    {"miMoreAboutHTML", "help-browser"},
    {"miHelpOnline", "help-browser"},
    {"miTipOfTheDay", "dialog-information"},
    {"miContactUs", "mail-message-new"},
    {"miCheckUpdates", "system-software-update"},
    {"miAbout", "help-about"},

    // Side-panel and file-browser pop-ups.
    {"miInsertPanelItem", "edit-paste"},
    {"miOpenPanelItem", "document-open"},
    {"miFileOpenInEditor", "accessories-text-editor"},
    {"miFileInsertLink", "insert-link"},
    {"miFileInsertImage", "image-x-generic"},
    {"miFileInsertSound", "audio-x-generic"},
    {"miConvertImage", "image-x-generic"},
    {"miNewSnippet", "document-new"},
    {"miDeleteSnippet", "edit-delete"},

    // Visual editor.
    {"miInsertRow", "velvor-table-insert-row"},
    {"miInsertColumn", "velvor-table-insert-column"},
    {"miDeleteRow", "velvor-table-delete-row"},
    {"miDeleteColumn", "velvor-table-delete-column"},
    {"miMergeCells", "velvor-table-merge-cells"},
    {"miSplitCell", "velvor-table-split-cell"},
    {"miToggleGridLines", "velvor-grid-lines"},
    {"miToggleDetails", "velvor-details"},
    {"miToggleBR", "velvor-show-breaks"},
    {"miToggleDragDrop", "velvor-drag-drop"},
    {"miMoveUnlock", "velvor-drag-drop"},
    {"miMoveText", "velvor-move-text"},
    {"miInsertMoveText", "velvor-move-text"},
    {"miLayerUp", "go-up"},
    {"miLayerDown", "go-down"},

    // Preview.
    {"miPreviewBack", "go-previous"},
    {"miPreviewForward", "go-next"},
    {"miPreviewStop", "process-stop"},
    {"miPreviewRefresh", "view-refresh"},
};
// clang-format on

struct BorrowedGlyph {
    // The command number BorrowedGlyphOf matches.
    int number;
    // An item name of itemIcons whose picture the number's entries take.
    const char *item;
};

// Entries whose pictures never differ: documents and pages show the page, folders and servers
// their holders, bookmark and date entries the picture of their submenu.
constexpr BorrowedGlyph borrowedGlyphs[] = {
    {Cmd::RecentFileEntry, "miNew"},          {Cmd::OpenDocumentEntry, "miNew"},
    {Cmd::UntitledDocumentEntry, "miNew"},    {Cmd::UpOneFolderEntry, "miFolder"},
    {Cmd::ServerProfileEntry, "miServer"},    {Cmd::ServerFolderEntry, "miServerItem"},
    {Cmd::DateTimeEntry, "miInsertDateTime"}, {Cmd::BookmarkSet, "miBookmarkSet"},
    {Cmd::BookmarkGoto, "miBookmarkGoto"},
};

// A theme icon looked up when it is first drawn or asked about rather than when an item gets it:
// the window gives every item its picture while it is built, but at first it draws only the
// toolbars'. It answers exactly as the theme icon of its name does.
class ThemeIconOnFirstUse : public QIconEngine
{
public:
    // Construction only stores the name; no theme is searched until the first call that reaches
    // icon().
    explicit ThemeIconOnFirstUse(const QString &name) : m_name(name) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Delegates to QIcon::paint, which centres the chosen picture in rect when it is smaller
        // than rect.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    // The sizes asked of an engine are in device pixels already.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Ratio 1.0 returns exactly the requested pixels; any other ratio would multiply them.
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // For a scale above 1 the size is turned back into logical units. For example, 48×48 at
        // scale 2 asks for 24×24 at ratio 2 and gets a 48×48-pixel pixmap; a scale of 1 or less
        // takes the plain pixmap path.
        return scale > 1.0 ? icon().pixmap(size / scale, scale, mode, state) : pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // These also trigger the lookup, so asking whether the icon is null searches the themes and
    // answers for the found icon.
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("ThemeIconOnFirstUse"); }
    // The clone copies the name, the found icon and the looked flag. A copy made after the lookup
    // reuses the result, and one made before does its own single lookup.
    QIconEngine *clone() const override { return new ThemeIconOnFirstUse(*this); }

private:
    // Private, so only clone copies the engine.
    ThemeIconOnFirstUse(const ThemeIconOnFirstUse &other) = default;

    // Non-const because it fills the cache. m_looked is set whether or not the theme has the name,
    // so a missing icon stays null without any further search.
    const QIcon &icon()
    {
        if (!m_looked) {
            m_looked = true;
            m_icon = QIcon::fromTheme(m_name);
        }
        return m_icon;
    }

    QString m_name;
    QIcon m_icon;
    // m_icon means nothing until this is true; it starts false in a new engine, while clones carry
    // it over.
    bool m_looked = false;
};

} // namespace

// The span covers the whole static table in its order, so it stays valid for the program's life.
std::span<const ItemIcon> ItemIcons()
{
    return itemIcons;
}

QString IconName(const QString &item)
{
    // Exact, case-sensitive comparison in table order, where the first matching row wins. "miBold"
    // gives "format-text-bold", and an unknown item gives an empty string.
    for (const ItemIcon &row : itemIcons)
        if (item == QLatin1String(row.item))
            return QLatin1String(row.iconName);
    return QString();
}

QIcon Icon(const QString &item)
{
    const QString name = IconName(item);
    // An item without a name returns a null icon without installing the themes.
    if (name.isEmpty())
        return QIcon();
    // Runs on every named lookup before the engine exists, so the themes are installed before any
    // engine searches them.
    IconThemes::InstallIconThemes();
    // QIcon takes ownership of the new engine. Each call makes its own engine, so two icons for
    // one item each search the theme once.
    return QIcon(new ThemeIconOnFirstUse(name));
}

const char *BorrowedGlyphOf(int number)
{
    // A linear scan by number: Cmd::ServerFolderEntry gives "miServerItem", and unlisted numbers
    // give nullptr. The result points into a string literal, so it stays valid.
    for (const BorrowedGlyph &row : borrowedGlyphs)
        if (row.number == number)
            return row.item;
    return nullptr;
}

} // namespace CommandIcons
