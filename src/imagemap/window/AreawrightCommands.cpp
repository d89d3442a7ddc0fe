/*
 * Builds the two fixed tables the editor window reads to create its commands and menus. One is a
 * list of every command with its tag, object name, caption and shortcut. The other gives the menu
 * layouts, which name commands only by those tag values. Both functions return references to
 * function-local statics, so each list is built on its first call and stays the same until the
 * program ends. A tag placed in a menu therefore needs a matching entry in the command table.
 */
#include "imagemap/window/AreawrightCommands.h"

using namespace AreawrightCmd;

const QList<AreawrightCommand> &AreawrightCommands()
{
    // Each entry is built once, on the first call. An empty brace shortcut means the command has
    // no key sequence. RecentFile has no entry here, since its items are made per file. Ctrl+F5
    // belongs to TestFavorite, while plain F5 is PreviewRefresh.
    static const QList<AreawrightCommand> commands = {
        {New, "miNew", "Open Image for &New Map...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Wizard, "miWizard", "&Map Wizard...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {OpenFromHTML, "miOpenFromHTML", "Open Map From &HTML File...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Save, "miSave", "&Save Map", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {SaveAs, "miSaveAs", "Save Map &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {ChangeImage, "miChangeImage", "C&hange Map Image...", {}},
        {Close, "miClose", "&Close...", {}},
        {Exit, "miExit", "E&xit", {}},
        {ZoomIn, "miZoomIn", "Zoom &In", QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {ZoomOut, "miZoomOut", "Zoom &Out", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {ZoomNormal, "miZoomNormal", "&Normal View", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {Ruler, "miRuler", "&Rulers", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {ViewDesign, "miViewDesign", "&Design Tab", {}},
        {ViewPreview, "miViewPreview", "&Preview Tab", {}},
        {PreviewBack, "miPreviewBack", "Back", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {PreviewForward, "miPreviewForward", "Forward", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {PreviewStop, "miPreviewStop", "Stop", {}},
        {PreviewRefresh, "miPreviewRefresh", "Refresh", QKeySequence(Qt::Key_F5)},
        {Rectangle, "miRectangle", "&Rectangle", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {Circle, "miCircle", "&Circle", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {Polygon, "miPolygon", "&Polygon", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {SelectArrow, "miSelectArrow", "Selection &Arrow", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {Cut, "miCut", "Cu&t Area", {}},
        {Copy, "miCopy", "&Copy Area", {}},
        {Paste, "miPaste", "&Paste Area", {}},
        {Delete, "miDelete", "&Delete Area", {}},
        {AreaProperties, "miAreaProperties", "&Area Properties", {}},
        {ImageInfo, "miImageInfo", "Image &Information", {}},
        {MapProperties, "miMapProperties", "&Map Properties", {}},
        {CopyMap, "miCopyMap", "&Copy Map to Clipboard...", {}},
        {TestDefault, "miTestDefault", "Test in &Default Browser...", QKeySequence(Qt::CTRL | Qt::Key_F9)},
        {TestFavorite, "miTestFavorite", "Test In &Favorite Browser...", QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {InsertToEditor, "miInsertToEditor", "Insert Into HTML Editor", {}},
        {Options, "miOptions", "&Options...", {}},
        {HelpContents, "miHelpContents", "&Help Contents...", {}},
        {HelpOnline, "miHelpOnline", "&Online Help...", {}},
        {About, "miAbout", "&About...", {}},
        {CopyHtml, "miCopyHtml", "&Copy", {}},
        {HTMLSelectAll, "miHTMLSelectAll", "Select &All", {}},
    };
    return commands;
}

const QList<AreawrightMenu> &AreawrightMenus()
{
    // In each tag list, 0 inserts a separator and -1 marks the place of the recent-files submenu,
    // so neither value can serve as a command tag. Every real tag is a five-digit number from
    // 10100 up. The preview commands, CopyHtml and HTMLSelectAll are placed in none of these
    // menus.
    static const QList<AreawrightMenu> menus = {
        {"&File", {New, OpenFromHTML, Wizard, 0, Close, 0, Save, SaveAs, 0, -1, 0, Exit}},
        {"&View", {ViewDesign, ViewPreview, 0, Ruler, 0, ZoomIn, ZoomOut, ZoomNormal}},
        {"&Shapes", {Rectangle, Circle, Polygon, 0, SelectArrow}},
        {"&Areas", {Cut, Copy, Paste, 0, Delete, 0, AreaProperties}},
        {"&Document", {ImageInfo, 0, ChangeImage, 0, CopyMap, 0, InsertToEditor, 0, MapProperties}},
        {"&Tools", {TestDefault, TestFavorite, 0, Options}},
        {"&Help", {HelpContents, HelpOnline, 0, About}},
    };
    return menus;
}
