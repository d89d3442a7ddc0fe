/*
 * Tests the Ini_Unit calls, which each take a file path, a section and a key and read or write one
 * value. A read goes to the file as it is on disk at that call, and section and key names match in
 * any case. A failed write returns false and leaves the file as it was, or leaves no file.
 */
#include "common/IniUnit.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace Ini_Unit;

namespace {

TEST(IniUnitTest, EveryCallReadsTheFileAnew)
{
    TempTree tree;
    const QString path = tree.write("brisk.ini", "[General]\r\nFileTypeIndex=3\r\n");
    EXPECT_EQ(IniReadInteger(path, "General", "FileTypeIndex", 0), 3);
    // No wait follows this rewrite, so the expected 4 holds only if the next read looks at the
    // file again rather than at anything kept from the first call.
    tree.write("brisk.ini", "[General]\r\nFileTypeIndex=4\r\n");
    EXPECT_EQ(IniReadInteger(path, "general", "filetypeindex", 0), 4);
}

// A settings file whose section holds a million keys another program put there, its own settings
// read and written one call at a time, as the program's windows do: each call once searched the
// whole section for its key (a minute for these calls). The bound only catches that.
TEST(IniUnitTest, ManyCallsOnOneBigSectionTakeAMoment)
{
    // Tens of megabytes in one section, with the known keys last, so a call that scanned the
    // section from its start would pass a million lines each time.
    QByteArray text = "[General]\r\n";
    for (int n = 0; n < 1'000'000; ++n)
        text += "Unknown" + QByteArray::number(n) + "=a value of another program\r\n";
    for (int k = 0; k < 400; ++k)
        text += "Known" + QByteArray::number(k) + "=" + QByteArray::number(k) + "\r\n";
    TempTree tree;
    const QString path = tree.write("brisk.ini", text);
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < 400; ++k)
        ASSERT_EQ(IniReadInteger(path, "General", "Known" + QString::number(k), -1), k);
    // Mixed-case names still find Unknown999999, the last of the unknown keys.
    EXPECT_EQ(IniReadString(path, "general", "UNKNOWN999999", {}), QStringLiteral("a value of another program"));
    ASSERT_TRUE(IniWriteInteger(path, "General", "Known7", 70));
    // Added is a new key, so it goes at the section's end after Known399, as the check on the
    // file's last bytes shows.
    ASSERT_TRUE(IniWriteInteger(path, "General", "Added", 1));
    for (int k = 0; k < 400; ++k)
        ASSERT_EQ(IniReadInteger(path, "General", "Known" + QString::number(k), -1), k == 7 ? 70 : k);
    EXPECT_EQ(IniReadInteger(path, "General", "Added", -1), 1);
    // Ten seconds is far above a fast run and far below the old per-call search, so only that
    // slowness trips it.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(tree.read("brisk.ini").endsWith("Known398=398\r\nKnown399=399\r\nAdded=1\r\n"));
}

TEST(IniUnitTest, StringsFallBackForMissingAndEmptyValues)
{
    TempTree tree;
    // Empty= and Quoted="" both hold an empty value, which IniReadString treats like a missing key
    // and answers with the default.
    const QString path = tree.write("a.ini", "[S]\nEmpty=\nQuoted=\"\"\nSet=x\n");
    EXPECT_EQ(IniReadString(path, "S", "Empty", "d"), QStringLiteral("d"));
    EXPECT_EQ(IniReadString(path, "S", "Quoted", "d"), QStringLiteral("d"));
    EXPECT_EQ(IniReadString(path, "S", "Missing", "d"), QStringLiteral("d"));
    EXPECT_EQ(IniReadString(path, "S", "Set", "d"), QStringLiteral("x"));
    EXPECT_EQ(IniReadString(tree.path("none.ini"), "S", "Set", "d"), QStringLiteral("d"));
}

TEST(IniUnitTest, WrittenValuesReadBackInEveryForm)
{
    TempTree tree;
    const QString path = tree.path("a.ini");
    // Leading and trailing spaces and inner quotes must come back exactly, so the writer must
    // protect them on disk.
    const QString text = QStringLiteral("  C:/Sites/Caf\u00e9 \u2013 \"draft\"  ");
    // Five bytes that are not valid UTF-8 and hold a NUL, so IniWriteBytes must store them in a
    // form that reads back unchanged.
    const QByteArray bytes("\xE9t\xE9\0!", 5);
    ASSERT_TRUE(IniWriteString(path, "S", "Text", text));
    ASSERT_TRUE(IniWriteInteger(path, "S", "Number", -42));
    ASSERT_TRUE(IniWriteBytes(path, "S", "Bytes", bytes));
    ASSERT_TRUE(IniWriteBool(path, "S", "On", true));
    ASSERT_TRUE(IniWriteBool(path, "S", "Off", false));

    EXPECT_EQ(IniReadString(path, "S", "Text", {}), text);
    EXPECT_EQ(IniReadInteger(path, "S", "Number", 0), -42);
    EXPECT_EQ(IniReadBytes(path, "S", "Bytes", {}), bytes);
    EXPECT_TRUE(IniReadBool(path, "S", "On", false));
    EXPECT_FALSE(IniReadBool(path, "S", "Off", true));
    // A new file gets CRLF line ends, and booleans are stored as 1 and 0.
    EXPECT_TRUE(tree.read("a.ini").contains("\r\nOn=1\r\nOff=0\r\n"));
}

TEST(IniUnitTest, BooleansAreTrueOnlyForOne)
{
    TempTree tree;
    // LineNumbers=2 and B=-1 are false despite a true default, while the empty C falls back to its
    // default.
    const QString path = tree.write("a.ini", "[General]\nLineNumbers=2\nA=1\nB=-1\nC=\n");
    EXPECT_FALSE(IniReadBool(path, "General", "LineNumbers", true));
    EXPECT_TRUE(IniReadBool(path, "General", "A", false));
    EXPECT_FALSE(IniReadBool(path, "General", "B", true));
    EXPECT_TRUE(IniReadBool(path, "General", "C", true));
}

TEST(IniUnitTest, FailuresComeBackAsFalse)
{
    TempTree tree;
    const QString missingFolder = tree.path("gone/a.ini");
    EXPECT_FALSE(IniWriteString(missingFolder, "S", "K", "v"));
    EXPECT_FALSE(IniWriteInteger(missingFolder, "S", "K", 1));
    const QString folder = tree.makeDir("folder.ini");
    EXPECT_FALSE(IniEraseSection(folder, "S"));
    // A value holding a line break is refused, and the refused write creates no file.
    EXPECT_FALSE(IniWriteString(tree.path("a.ini"), "S", "K", "two\nlines"));
    EXPECT_FALSE(tree.exists("a.ini"));
}

TEST(IniUnitTest, EraseSectionRemovesItsKeysAndNothingElse)
{
    TempTree tree;
    const QString path = tree.write("a.ini", "[Links]\r\nLinkCount=1\r\nURL1=x\r\n[Other]\r\nK=1\r\n");
    EXPECT_TRUE(IniEraseSection(path, "links"));
    EXPECT_EQ(tree.read("a.ini"), QByteArray("[Other]\r\nK=1\r\n"));
    // Erasing again after the section is gone still succeeds, and erasing in a missing file
    // succeeds without creating it.
    EXPECT_TRUE(IniEraseSection(path, "Links")) << "a missing section is no error";
    EXPECT_TRUE(IniEraseSection(tree.path("none.ini"), "Links"));
    EXPECT_FALSE(tree.exists("none.ini"));
}

} // namespace
