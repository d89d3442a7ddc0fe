#pragma once
// Where the command items sit: the menu bar, each menu and submenu, the pop-up menus and the
// toolbars, by item name (CommandTable). "-" separates groups.
#include <span>

namespace MenuLayout {

struct MenuContent {
    const char *menu; // a menu, submenu or pop-up item of the table
    std::span<const char *const> items;
};

struct ToolbarContent {
    const char *name; // object name; the saved bar layout refers to it
    const char *title;
    std::span<const char *const> items;
};

// The menus of the menu bar, in order.
std::span<const char *const> MenuBar();
// The content of every menu, submenu and pop-up menu; a submenu without a row is filled at run time.
// A pop-up menu named among the items of another menu puts its items there, in place.
std::span<const MenuContent> Menus();
std::span<const ToolbarContent> Toolbars();

} // namespace MenuLayout
