#include "platform/AppPaths.h"
#include "support/TempTree.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(AppPaths, VelvorHomeOverridesEverything)
{
    TempTree tree;
    EXPECT_EQ(
        ResolveUserFolder(tree.path(), QStringLiteral("/some/home"), QStringLiteral("/xdg"), QStringLiteral("/h")),
        QStringLiteral("/some/home/"));
}

TEST(AppPaths, WritableProgramFolderIsTheUserFolder)
{
    TempTree tree;
    const QString program = tree.path() + QStringLiteral("/");
    EXPECT_EQ(ResolveUserFolder(program, {}, QStringLiteral("/xdg"), QStringLiteral("/h")), program);
}

// A program folder that cannot be written (here: one that does not exist, which also holds for
// root, who may write into read-only folders) sends the user's files to the XDG config folder.
TEST(AppPaths, UnwritableProgramFolderFallsBackToXdgConfig)
{
    TempTree tree;
    const QString program = tree.path(QStringLiteral("missing/"));
    EXPECT_EQ(ResolveUserFolder(program, {}, QStringLiteral("/xdg/"), QStringLiteral("/h")),
              QStringLiteral("/xdg/velvor-html-editor/"));
    EXPECT_EQ(ResolveUserFolder(program, {}, {}, QStringLiteral("/h")),
              QStringLiteral("/h/.config/velvor-html-editor/"));
}

TEST(AppPaths, InitUsesTheEnvironmentAndCreatesTheFolder)
{
    TempTree tree;
    const QString home = tree.path(QStringLiteral("user/home"));
    qputenv("VELVOR_HOME", home.toLocal8Bit());
    InitAppPaths();
    EXPECT_EQ(Globals().UserFolder, home + "/");
    EXPECT_EQ(Globals().IniPath, home + "/brisk.ini");
    EXPECT_TRUE(QFileInfo(home).isDir());
    EXPECT_TRUE(Globals().ProgramFolder.endsWith('/'));
}
