/*
 * Tests the command table, which maps each number to a family by numeric range and holds each
 * item's name, caption, flags and shortcut. The tests check the borders of each range, that every
 * name is unique and found again by name lookup, a sample of captions, that every listed number
 * has a row, and that each effective shortcut parses and is unused by any other item.
 * PlainCaption, from CommandAvailability, is tested here too, because captions carry the "&"
 * access-key markers it strips.
 */
#include "commands/CommandTable.h"
#include "commands/CommandAvailability.h"
#include "commands/CommandNumbers.h"

#include <QKeySequence>
#include <QSet>
#include <gtest/gtest.h>

using CommandTable::Family;

// Cases sit on both sides of each range border: for example, 20127 is File but 20128 is None,
// 20315 is View but 20316 is None, and 21012 is Document but 21013 is None.
TEST(CommandTable, NumbersRouteToTheFamilyOfTheirRange)
{
    struct Case {
        int number;
        Family family;
    };
    // 20028, 77777, 88888 and 99999 have rows in the table (see the list in
    // EveryNumberOfTheFamiliesIsListed) but still route to no family.
    const Case cases[] = {
        {20099, Family::None},         {20100, Family::File},    {20127, Family::File},
        {20128, Family::None},         {20200, Family::None},    {20201, Family::Edit},
        {20240, Family::Edit},         {20300, Family::None},    {20301, Family::View},
        {20315, Family::View},         {20316, Family::None},    {20401, Family::Insert},
        {20457, Family::Insert},       {20501, Family::Format},  {20528, Family::Format},
        {20601, Family::Tools},        {20699, Family::Tools},   {20700, Family::None},
        {20701, Family::Help},         {20723, Family::Help},    {20801, Family::SidePanel},
        {20802, Family::SidePanel},    {20803, Family::None},    {20901, Family::FileBrowser},
        {20918, Family::FileBrowser},  {21000, Family::None},    {21001, Family::Document},
        {21012, Family::Document},     {21013, Family::None},    {22001, Family::VisualEditor},
        {22099, Family::VisualEditor}, {23001, Family::Preview}, {23099, Family::Preview},
        {20028, Family::None},         {77777, Family::None},    {88888, Family::None},
        {99999, Family::None},         {0, Family::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommandTable::FamilyOf(c.number), c.family) << c.number;
}

TEST(CommandTable, ItemNamesAreUniqueAndEveryNumberedItemHasAFamilyOrIsAMarker)
{
    QSet<QString> names;
    // Rows carrying these numbers are exempt from the family check; 0 is included because items
    // without a command number share it.
    const QSet<int> unrouted = {0, 20028, 77777, 88888, 99999};
    for (const CommandTable::CommandInfo &command : CommandTable::Commands()) {
        const QString name = QLatin1String(command.name);
        EXPECT_FALSE(names.contains(name)) << command.name;
        names.insert(name);
        if (!unrouted.contains(command.number)) {
            EXPECT_NE(CommandTable::FamilyOf(command.number), Family::None) << command.name;
        }
        // The pointer comparison also catches duplicates: for a repeated name the lookup returns
        // the earlier row, so the later row would fail here.
        EXPECT_EQ(CommandTable::FindCommandByName(name), &command);
    }
}

TEST(CommandTable, KeepsTheCaptionsAndNumbersOfTheCommands)
{
    struct Case {
        int number;
        const char *caption;
    };
    const Case cases[] = {
        {20100, "&New..."},
        {20101, "E&xit"},
        {20105, "Save &As..."},
        {20113, "New &Blank Page"},
        {20125, "&Close"},
        {20127, "Create Site Map..."},
        {20224, "&Strip HTML from Selected Text"},
        {20236, "Un-In&dent"},
        {20240, "Pas&te Lines as Table"},
        {20307, "Special Cha&racters Tab"},
        {20315, "Toggle Line Numbers"},
        {20435, "F&orm Items"},
        {20457, "DHTML Window Designer..."},
        {20528, "Justify"},
        {20624, "A&uto Spell Check"},
        {20635, "Area Wright"},
        {20674, "Test with Additional Browser 4"},
        {20711, "Need a Place to Host Your Web Site? (Internet)"},
        {20802, "Open In New Window"},
        {20918, "Thumbnails"},
        {21011, "Convert to XHTML and Lowercase"},
        {22009, "Toggle <BR>"},
        {22014, "Insert and Move Text"},
        {23004, "Refresh"},
    };
    for (const Case &c : cases) {
        // ASSERT ends the whole test on an unknown number, since dereferencing a null row below
        // would crash.
        const CommandTable::CommandInfo *command = CommandTable::FindCommand(c.number);
        ASSERT_NE(command, nullptr) << c.number;
        EXPECT_STREQ(command->caption, c.caption) << c.number;
    }
    // One number, two items.
    int items = 0;
    // Rows are counted directly because FindCommand returns a single row and so cannot show that
    // two items share 22010.
    for (const CommandTable::CommandInfo &command : CommandTable::Commands())
        if (command.number == 22010)
            ++items;
    EXPECT_EQ(items, 2);
    // Looks the item up by name with a UTF-16 literal. The stored caption keeps "&&", which
    // PlainCaption later turns into one literal "&".
    EXPECT_STREQ(CommandTable::FindCommandByName(u"miMoveUnlock")->caption, "Move && Unlock Object");
}

// The ranges 20401–20437 and 22001–22014 are checked number by number, so they must have no gaps;
// the other families are covered by the explicit list.
TEST(CommandTable, EveryNumberOfTheFamiliesIsListed)
{
    // Each listed number has a row: fixed items, entries built at run time and numbers without an item.
    const int numbers[] = {
        20100, 20101, 20102, 20103, 20104, 20105, 20106, 20107, 20108, 20109, 20110, 20111, 20112, 20113, 20115,
        20116, 20117, 20118, 20119, 20121, 20122, 20123, 20125, 20127, 20201, 20202, 20210, 20211, 20212, 20213,
        20214, 20221, 20222, 20224, 20232, 20233, 20234, 20235, 20236, 20237, 20238, 20239, 20240, 20301, 20302,
        20303, 20304, 20305, 20306, 20307, 20308, 20310, 20311, 20312, 20313, 20314, 20315, 20447, 20448, 20449,
        20440, 20442, 20443, 20454, 20455, 20456, 20512, 20518, 20519, 20520, 20521, 20604, 20605, 20609, 20610,
        20614, 20615, 20616, 20622, 20628, 20629, 20636, 20644, 20660, 20670, 20695, 20696, 20697, 20698, 20699,
        20704, 20705, 20706, 20708, 20709, 20710, 20714, 20716, 20719, 20723, 20905, 20906, 20909, 20912, 20913,
        21007, 21008, 21009, 21010, 21012, 20028, 77777, 88888, 99999,
    };
    for (int number : numbers)
        EXPECT_NE(CommandTable::FindCommand(number), nullptr) << number;
    for (int number = 20401; number <= 20437; ++number)
        EXPECT_NE(CommandTable::FindCommand(number), nullptr) << number;
    for (int number = 22001; number <= 22014; ++number)
        EXPECT_NE(CommandTable::FindCommand(number), nullptr) << number;
    // Each flag is checked on one representative row: NoItem, RunTime, Hidden and NoAction.
    EXPECT_TRUE(CommandTable::FindCommand(Cmd::NewAgain)->has(CommandTable::NoItem));
    EXPECT_TRUE(CommandTable::FindCommand(Cmd::RecentFileEntry)->has(CommandTable::RunTime));
    EXPECT_TRUE(CommandTable::FindCommand(Cmd::New)->has(CommandTable::Hidden));
    EXPECT_TRUE(CommandTable::FindCommand(Cmd::QuickPost)->has(CommandTable::NoAction));
}

TEST(CommandTable, ShortcutsOfTheFormAndThoseSetInCode)
{
    struct Case {
        int number;
        const char *shortcut;
    };
    const Case cases[] = {
        {20201, "Ctrl+Z"},
        {20202, "Ctrl+Q"},
        {20210, "Ctrl+X"},
        {20211, "Ctrl+C"},
        {20212, "Ctrl+V"},
        {20214, "Ctrl+A"},
        {20233, "Ctrl+F"},
        {20234, "Ctrl+H"},
        {20401, "Ctrl+L"},
        {20402, "Ctrl+M"},
        {20405, "Ctrl+Shift+C"},
        {20410, "Ctrl+E"},
        {20445, "Ctrl+T"},
        {20501, "Ctrl+B"},
        {20502, "Ctrl+I"},
        {20503, "Ctrl+U"},
        {20602, "Ctrl+F5"},
        {20603, "Ctrl+F9"},
        // Set in code at start-up.
        {20100, "Ctrl+N"},
        {20113, "Ctrl+Shift+N"},
        {20103, "Ctrl+O"},
        {20104, "Ctrl+S"},
        {20105, "Ctrl+Shift+S"},
        {20107, "Ctrl+P"},
        {20235, "Ctrl+Shift+."},
        {20236, "Ctrl+Shift+,"},
        {20222, "Ctrl+Shift+L"},
        {20221, "Ctrl+Shift+U"},
        {20239, "F3"},
        {20312, "F12"},
        {20508, "Ctrl+Return"},
        // Ctrl+Shift+1 to 4 set bookmarks; the additional browsers have no key.
        {20671, ""},
        {20674, ""},
        {20914, "Ctrl+Shift+F4"},
        {20915, "Ctrl+Shift+F5"},
        {20916, "Ctrl+Shift+F7"},
        {20917, "Ctrl+Shift+F8"},
        {20918, "Ctrl+Shift+F9"},
    };
    // The comparison is on the exact text EffectiveShortcut returns, so an item without a key must
    // give an empty string, as 20671 and 20674 do.
    for (const Case &c : cases) {
        const CommandTable::CommandInfo *command = CommandTable::FindCommand(c.number);
        ASSERT_NE(command, nullptr) << c.number;
        EXPECT_EQ(CommandTable::EffectiveShortcut(*command), QLatin1String(c.shortcut)) << c.number;
    }
    // Every shortcut is a key Qt understands, and no two items share one.
    QSet<QKeySequence> seen;
    for (const CommandTable::CommandInfo &command : CommandTable::Commands()) {
        const QString text = CommandTable::EffectiveShortcut(command);
        // Items without a key are skipped; otherwise every keyless item would count as a duplicate
        // of the first.
        if (text.isEmpty())
            continue;
        // PortableText parsing gives an empty sequence for text Qt cannot read, which is what the
        // next check detects.
        const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
        EXPECT_FALSE(key.isEmpty()) << command.name;
        // Duplicates are compared as parsed sequences rather than as text, so two spellings of the
        // same key still collide.
        EXPECT_FALSE(seen.contains(key)) << command.name;
        seen.insert(key);
    }
}

// A single "&" is dropped and "&&" becomes a literal "&". In "&&&Open", the leading pair gives "&"
// and the following "&O" drops its marker, leaving "&Open".
TEST(CommandAvailability, CaptionsLoseTheirAccessKeyMarkers)
{
    EXPECT_EQ(PlainCaption(QStringLiteral("Save &As...")), QStringLiteral("Save As..."));
    EXPECT_EQ(PlainCaption(QStringLiteral("Move && Unlock Object")), QStringLiteral("Move & Unlock Object"));
    EXPECT_EQ(PlainCaption(QStringLiteral("&&&Open")), QStringLiteral("&Open"));
}
