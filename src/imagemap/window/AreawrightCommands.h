#pragma once
// The commands of the image-map editor window: each menu and toolbar item carries its number as
// its tag, and one handler of the window runs the command of that number.
#include <QKeySequence>
#include <QList>
#include <QString>

namespace AreawrightCmd {
enum : int {
    New = 10100,
    Wizard = 10101,
    OpenFromHTML = 10103,
    Save = 10104,
    SaveAs = 10105,
    ChangeImage = 10106,
    RecentFile = 10107,
    Close = 10108,
    Exit = 10199,
    ZoomIn = 10200,
    ZoomOut = 10201,
    ZoomNormal = 10202,
    Ruler = 10203,
    ViewDesign = 10204,
    ViewPreview = 10205,
    PreviewBack = 10206,
    PreviewForward = 10207,
    PreviewStop = 10208,
    PreviewRefresh = 10209,
    Rectangle = 10300,
    Circle = 10301,
    Polygon = 10302,
    SelectArrow = 10303,
    Cut = 10400,
    Copy = 10401,
    Paste = 10402,
    Delete = 10403,
    AreaProperties = 10404,
    ImageInfo = 10500,
    MapProperties = 10501,
    CopyMap = 10502,
    TestDefault = 10503,
    TestFavorite = 10504,
    InsertToEditor = 10505,
    Options = 10699,
    HelpContents = 10701,
    HelpOnline = 10702,
    About = 10799,
    CopyHtml = 10801,
    HTMLSelectAll = 10802,
};
} // namespace AreawrightCmd

struct AreawrightCommand {
    int tag;
    const char *name;
    const char *caption;
    QKeySequence shortcut;
};

// Every command item with its tag, name, caption and shortcut (the recent-file items are built when
// their menu opens). The area clipboard keys and Del are handled by the window, not as shortcuts.
const QList<AreawrightCommand> &AreawrightCommands();

// The menus: their titles and item tags in order, 0 for a separator, -1 for the recent-files menu.
struct AreawrightMenu {
    const char *title;
    QList<int> tags;
};
const QList<AreawrightMenu> &AreawrightMenus();
