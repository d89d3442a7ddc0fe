/*
 * Checks where the site-map settings live and how they are written and read back. Each test points
 * the user folder at a fresh temporary tree through UserFolderScope, so SettingFile() resolves to
 * SiteMap.dat inside it. The saved bytes are compared with a stream built by the Tpf0Bytes
 * helpers. A SettingFile stored in the file does not steer the next save, and a file with a bad
 * property value is reported by name while the settings stay as they were.
 */
#include "publishing/sitemap/SiteMapSettings.h"
#include "platform/AppPaths.h"
#include "support/TempTree.h"
#include "support/Tpf0Bytes.h"

#include <gtest/gtest.h>

using namespace Tpf0Bytes;

namespace {

// Points the user folder at a temporary folder for one test.
class UserFolderScope
{
public:
    // Saves the current user folder before replacing it, so the destructor can put it back even
    // when an assertion ends the test early.
    explicit UserFolderScope(const QString &folder) : m_saved(Globals().UserFolder) { Globals().UserFolder = folder; }
    ~UserFolderScope() { Globals().UserFolder = m_saved; }

private:
    QString m_saved;
};

} // namespace

TEST(SiteMapSettings, LivesInTheUserFolderAndRoundTrips)
{
    TempTree tree;
    UserFolderScope scope(tree.path() + "/");
    TSiteMapSettings settings;
    EXPECT_EQ(settings.SettingFile(), tree.path("SiteMap.dat"));
    EXPECT_TRUE(settings.LastFile().isEmpty());
    EXPECT_FALSE(settings.LoadLast());

    // No file yet: nothing to read, nothing changes.
    EXPECT_TRUE(LoadSiteMapSettings(settings).ok);
    EXPECT_TRUE(settings.LastFile().isEmpty());

    settings.SetLastFile("/sites/a.swk");
    settings.SetLoadLast(true);
    // ASSERT rather than EXPECT: the byte comparison and the re-read below mean nothing if the
    // save failed.
    ASSERT_TRUE(SaveSiteMapSettings(settings).ok);
    // Properties are expected in the order LastFile, LoadLast, SettingFile, and SettingFile holds
    // the full path the file was written to.
    EXPECT_EQ(
        tree.read("SiteMap.dat"),
        Root("TSiteMapSettings", Prop("LastFile", Bytes({6}) + Short("/sites/a.swk")) + Prop("LoadLast", Bytes({9}))
                                     + Prop("SettingFile", Bytes({6}) + Short(tree.path("SiteMap.dat").toUtf8()))));

    TSiteMapSettings read;
    ASSERT_TRUE(LoadSiteMapSettings(read).ok);
    EXPECT_EQ(read.LastFile(), "/sites/a.swk");
    EXPECT_TRUE(read.LoadLast());
}

// The path stored inside the file never redirects the next write.
TEST(SiteMapSettings, WrittenBackWhereTheyWereRead)
{
    TempTree tree;
    UserFolderScope scope(tree.path() + "/");
    const QString elsewhere = tree.path("elsewhere.dat");
    tree.write("SiteMap.dat",
               Root("TSiteMapSettings", Prop("LastFile", Bytes({6}) + Short("/x.swk"))
                                            + Prop("SettingFile", Bytes({6}) + Short(elsewhere.toUtf8()))));
    TSiteMapSettings settings;
    ASSERT_TRUE(LoadSiteMapSettings(settings).ok);
    EXPECT_EQ(settings.LastFile(), "/x.swk");
    EXPECT_EQ(settings.SettingFile(), tree.path("SiteMap.dat"));
    settings.SetLoadLast(true);
    ASSERT_TRUE(SaveSiteMapSettings(settings).ok);
    EXPECT_FALSE(tree.exists("elsewhere.dat"));

    TSiteMapSettings reread;
    ASSERT_TRUE(LoadSiteMapSettings(reread).ok);
    EXPECT_TRUE(reread.LoadLast());
}

TEST(SiteMapSettings, ADamagedFileIsReportedAndChangesNothing)
{
    TempTree tree;
    UserFolderScope scope(tree.path() + "/");
    tree.write("SiteMap.dat", Root("TSiteMapSettings", Prop("LastFile", Bytes({6}) + Short("/x.swk"))
                                                           + Prop("LoadLast", Bytes({6, 1, '1'}))));
    TSiteMapSettings settings;
    const Tpf0::Result result = LoadSiteMapSettings(settings);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains("LoadLast")) << result.error.toStdString();
    // LastFile comes before the bad property in the file, yet it stays empty: a failed load
    // applies none of the values it read.
    EXPECT_TRUE(settings.LastFile().isEmpty());
    EXPECT_EQ(settings.SettingFile(), tree.path("SiteMap.dat"));
}
