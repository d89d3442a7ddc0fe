/*
 * Tests the recent-files list, which holds RecentFileCount slots in RecentFileList. AddRecentFile
 * fills it, InitRecentFiles loads it from mru.ini in the user folder, and SaveRecentFiles writes
 * it there. Every test starts from InitRecentFiles run after the user-folder fixture, so the list
 * reflects whatever mru.ini the temporary folder holds, which at first is none. The cases cover
 * moving a found name to the top, dropping the oldest entry, case-sensitive matching, and how the
 * ini file is read and written.
 */
#include "documents/RecentFiles.h"

#include "support/UserFolderFixture.h"

#include <gtest/gtest.h>

using namespace RecentFiles;

namespace {

class RecentFilesTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the user folder exists before InitRecentFiles looks for
        // mru.ini.
        UserFolderTest::SetUp();
        InitRecentFiles();
    }

    // Fills the list with /f0 .. /f19, /f0 most recent.
    static void fillTwenty()
    {
        // Adding from the highest number down leaves the last one added, /f0, on top. /f19 is
        // added first and ends in the bottom slot.
        for (int n = RecentFileCount - 1; n >= 0; --n)
            AddRecentFile(QStringLiteral("/f%1").arg(n));
    }
};

TEST_F(RecentFilesTest, StartsWithTwentyEmptySlotsWithoutAFile)
{
    // QStringList(RecentFileCount) is that many empty strings, with no mru.ini present.
    EXPECT_EQ(RecentFileList, QStringList(RecentFileCount));
    EXPECT_EQ(RecentFilesPath(), Globals().UserFolder + "mru.ini");
}

TEST_F(RecentFilesTest, FoundEntryMovesToTheTopAndOnlyTheSlotsAboveShift)
{
    fillTwenty();
    const QStringList before = RecentFileList;
    // /f5 sat in slot 5. It moves to slot 0, slots 0 to 4 shift down one, and slots 6 onward keep
    // their entries.
    AddRecentFile(QStringLiteral("/f5"));
    EXPECT_EQ(RecentFileList.mid(0, 6), (QStringList{"/f5", "/f0", "/f1", "/f2", "/f3", "/f4"}));
    EXPECT_EQ(RecentFileList.mid(6), before.mid(6));

    const QStringList unchanged = RecentFileList;
    // Adding the name already on top leaves the whole list as it was.
    AddRecentFile(QStringLiteral("/f5"));
    EXPECT_EQ(RecentFileList, unchanged);
}

TEST_F(RecentFilesTest, NewEntryPushesTheOldestOut)
{
    fillTwenty();
    // A name not in the full list goes on top and the bottom entry, /f19, is dropped, so the size
    // stays RecentFileCount.
    AddRecentFile(QStringLiteral("/new"));
    EXPECT_EQ(RecentFileList.size(), RecentFileCount);
    EXPECT_EQ(RecentFileList.first(), QStringLiteral("/new"));
    EXPECT_EQ(RecentFileList.at(1), QStringLiteral("/f0"));
    EXPECT_EQ(RecentFileList.last(), QStringLiteral("/f18"));
    EXPECT_FALSE(RecentFileList.contains(QStringLiteral("/f19")));
}

TEST_F(RecentFilesTest, NamesDifferingInCaseAreDifferentFiles)
{
    AddRecentFile(QStringLiteral("/site/Index.html"));
    AddRecentFile(QStringLiteral("/site/index.html"));
    // Adding an empty name does not move anything: the two html names stay on top and slot 2 stays
    // empty.
    AddRecentFile(QString());
    EXPECT_EQ(RecentFileList.mid(0, 3), (QStringList{"/site/index.html", "/site/Index.html", ""}));
}

TEST_F(RecentFilesTest, LoadingReadsSlotsUpToCount)
{
    struct Case {
        QByteArray file;
        QStringList firstFive;
    };
    // The cases cover: Count=0 reads no slot; no Count key reads none; Count=2 reads only Recent0
    // and Recent1, keeping an empty value as an empty slot. Section and key names in lower case
    // still match, and there recent3 is read.
    const Case cases[] = {
        {"[RecentFiles]\nCount=0\nRecent0=/a\n", {"", "", "", "", ""}},
        {"[RecentFiles]\nRecent0=/a\n", {"", "", "", "", ""}},
        {"[RecentFiles]\nCount=2\nRecent0=/a\nRecent1=\nRecent2=/c\nRecent3=/d\n", {"/a", "", "/c", "", ""}},
        {"[recentfiles]\ncount=$3\nrecent3=/d\n", {"", "", "", "/d", ""}},
    };
    for (const Case &c : cases) {
        tree.write("mru.ini", c.file);
        InitRecentFiles();
        EXPECT_EQ(RecentFileList.mid(0, 5), c.firstFive) << c.file.constData();
    }
}

TEST_F(RecentFilesTest, LoadingStopsAfterTheLastSlot)
{
    // Count far above the slot count: loading stops at RecentFileCount, so Recent20 to Recent25
    // are ignored.
    QByteArray file = "[RecentFiles]\nCount=500\n";
    for (int n = 0; n <= 25; ++n)
        file += "Recent" + QByteArray::number(n) + "=/f" + QByteArray::number(n) + "\n";
    tree.write("mru.ini", file);
    InitRecentFiles();
    EXPECT_EQ(RecentFileList.size(), RecentFileCount);
    EXPECT_EQ(RecentFileList.last(), QStringLiteral("/f19"));
}

TEST_F(RecentFilesTest, SavingWritesAllTwentySlotsAndLoadsBack)
{
    // Three names are added. The one with a line break is the last, so it is in slot 0.
    AddRecentFile(QStringLiteral("/b.html"));
    AddRecentFile(QStringLiteral("/home/me/Caf\u00e9 page.html"));
    AddRecentFile(QStringLiteral("/odd\nname.html"));
    ASSERT_TRUE(SaveRecentFiles());

    // The expected file has CRLF line ends and UTF-8 names, and every slot is written, empty ones
    // too. The name with a line break is written as an empty value in slot 0.
    QByteArray expected = "[RecentFiles]\r\nCount=19\r\nRecent0=\r\nRecent1=/home/me/Caf\xC3\xA9 page.html\r\n"
                          "Recent2=/b.html\r\n";
    for (int n = 3; n < RecentFileCount; ++n)
        expected += "Recent" + QByteArray::number(n) + "=\r\n";
    EXPECT_EQ(tree.read("mru.ini"), expected);

    // Reading the written file back gives the same first three slots, with slot 0 empty.
    InitRecentFiles();
    EXPECT_EQ(RecentFileList.mid(0, 3), (QStringList{"", "/home/me/Caf\u00e9 page.html", "/b.html"}));
}

} // namespace
