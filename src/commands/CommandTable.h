#pragma once
// The command items of the main window: every menu entry, toolbar button and pop-up entry with its
// command number, caption, description and shortcut, and the ranges that route a number to its
// family of commands. Items built at run time (recent files, bookmarks, ...) are listed with the
// number they carry, so that the whole numbering sits in one place.
#include <QString>
#include <QStringView>

#include <span>

namespace CommandTable {

// The families of commands, each owning a range of numbers.
enum class Family {
    None,
    File,         // 20100-20127
    Edit,         // 20201-20240
    View,         // 20301-20315
    Insert,       // 20401-20457
    Format,       // 20501-20528
    Tools,        // 20601-20699
    Help,         // 20701-20723
    SidePanel,    // 20801-20802
    FileBrowser,  // 20901-20918
    Document,     // 21001-21012
    VisualEditor, // 22001-22099
    Preview,      // 23001-23099
};

// The family whose range holds the number; None outside every range (the window-list entry 20028
// and the marker numbers 77777, 88888 and 99999 among them).
Family FamilyOf(int number);
QString FamilyName(Family family);

enum Flag : unsigned {
    Plain = 0,
    Submenu = 1u << 0,        // opens a submenu (a top-level menu has number 0)
    Hidden = 1u << 1,         // never shown
    NoAction = 1u << 2,       // no family acts on the number: a click only runs the steps after a command
    Check = 1u << 3,          // a check item
    NoClickHandler = 1u << 4, // the item exists but a click does nothing at all
    RunTime = 1u << 5,        // not a fixed item: entries built at run time carry this number
    NoItem = 1u << 6,         // a family acts on the number but no item carries it
    CustomizeOnly = 1u << 7,  // shown only while the bars are being customised
};

struct CommandInfo {
    const char *name;        // the item's name, e.g. "miSave"; unique
    int number;              // the command number; 0 for items that only group others
    const char *caption;     // the menu text, "&" before the access key, "&&" for a plain "&"
    const char *description; // the second text
    const char *shortcut;    // in QKeySequence's portable form; empty for none
    unsigned flags;

    bool has(Flag flag) const { return (flags & flag) != 0; }
    // A fixed item of the window: neither an entry built at run time nor a number without an item.
    bool isFixedItem() const { return !has(RunTime) && !has(NoItem); }
};

// Every row, in the order of the families.
std::span<const CommandInfo> Commands();
// The row of that item name; null when there is none.
const CommandInfo *FindCommandByName(QStringView name);
// The first fixed item carrying the number, else the first row of it; null when none.
const CommandInfo *FindCommand(int number);

// Shortcuts that the main window sets in code at start-up, replacing those of the rows.
struct CodeShortcut {
    const char *name;
    const char *shortcut;
};
std::span<const CodeShortcut> CodeShortcuts();
// The shortcut an item ends up with: the code shortcut when there is one, else the row's.
QString EffectiveShortcut(const CommandInfo &command);

} // namespace CommandTable
