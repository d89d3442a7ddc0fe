/*
 * Tests the colour scheme file format. Four colours are written as 16 bytes and read back. Reading
 * refuses a file of fewer than 16 bytes and then leaves the caller's colours as they were. Scheme
 * names are turned into file names, and the scheme list is built from the .csf files of a folder.
 */
#include "shell/newdocument/ColorScheme.h"
#include "support/TableRows.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorScheme, FileHoldsFourLittleEndianColourValues)
{
    const SchemeColors colors{QColor(0x11, 0x22, 0x33), QColor(0, 0, 0), QColor(0, 0, 0xFF), QColor(0x80, 0, 0x80)};
    const QByteArray bytes = EncodeColorScheme(colors);
    // Each colour takes four bytes: red, green, blue, then a zero byte. So 0x11, 0x22, 0x33 gives
    // 11 22 33 00, and the fourth colour, 0x80, 0, 0x80, gives 80 00 80 00.
    EXPECT_EQ(bytes.toHex(), "11223300000000000000ff0080008000");
    SchemeColors back;
    ASSERT_TRUE(DecodeColorScheme(bytes, back));
    EXPECT_EQ(back.background, colors.background);
    EXPECT_EQ(back.visited, colors.visited);
}

TEST(ColorScheme, ReadingRefusesShortFilesAndLeavesColoursAlone)
{
    TempTree tree;
    const QColor before(1, 2, 3);
    const struct {
        const char *name;
        QByteArray bytes; // null: no file
        SchemeReadResult result;
    } cases[] = {
        {"missing.csf", QByteArray(), SchemeReadResult::Missing},
        {"empty.csf", QByteArray(""), SchemeReadResult::Damaged},
        {"short.csf", QByteArray(15, '\x7f'), SchemeReadResult::Damaged},
        {"long.csf", QByteArray::fromHex("ff0000aa00ff000000000000000000001234"), SchemeReadResult::Read},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // A null byte array stands for no file, so only the path is made and ReadColorScheme finds
        // nothing there.
        const QString file = c.bytes.isNull() ? tree.path(c.name) : tree.write(c.name, c.bytes);
        SchemeColors colors{before, before, before, before};
        QString error;
        EXPECT_EQ(ReadColorScheme(file, colors, &error), c.result) << c.name;
        // long.csf holds 18 bytes and is still read. Its first value, ff 00 00 aa, gives pure red
        // with the fourth byte dropped.
        if (c.result == SchemeReadResult::Read) {
            EXPECT_EQ(colors.background, QColor(0xFF, 0, 0)); // the high byte is ignored
            EXPECT_EQ(colors.text, QColor(0, 0xFF, 0));
        } else {
            EXPECT_EQ(colors.background, before) << c.name;
        }
        // Only a damaged file fills in the error text; a missing file is reported by the result
        // alone.
        EXPECT_EQ(error.isEmpty(), c.result != SchemeReadResult::Damaged) << c.name;
    }
}

TEST(ColorScheme, NamesListAndFileNames)
{
    TempTree tree;
    const SchemeColors colors{Qt::white, Qt::black, Qt::blue, Qt::magenta};
    // The slash and the colon are dropped from the name before .csf is added.
    const QString file = ColorSchemeFileName(tree.path(), QStringLiteral("my/sch:eme"));
    EXPECT_EQ(file, tree.path() + "/myscheme.csf");
    ASSERT_TRUE(WriteColorScheme(file, colors));
    ASSERT_TRUE(WriteColorScheme(ColorSchemeFileName(tree.path(), QStringLiteral("Autumn")), colors));
    tree.write("notes.txt", "x");
    // (Default) comes first. The list is made from the .csf files only, so notes.txt is not in it.
    EXPECT_EQ(LoadSchemeList(tree.path()), (QStringList{"(Default)", "Autumn", "myscheme"}));
    // A name made only of dropped characters leaves just the extension.
    EXPECT_EQ(ColorSchemeFileName(tree.path(), QStringLiteral("<|>")), tree.path() + "/.csf");
}

} // namespace
