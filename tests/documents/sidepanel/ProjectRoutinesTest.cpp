// The Projects page's actions on a real project file.
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include "documents/sidepanel/ProjectRoutines.h"

class ProjectRoutinesTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // ProgramFolder must be a real folder because a later check expects ListFolder to fall
        // back to it when a project's root folder does not exist.
        Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        // A marker value that lets the tests see which WorkingFolder LoadProject saved before
        // replacing it.
        Globals().WorkingFolder = QStringLiteral("/before/");
        root = tree.makeDir(QStringLiteral("site"));
        a = tree.write(QStringLiteral("site/a.html"), "x");
        b = tree.write(QStringLiteral("site/img/b.gif"), "x");
        // The folder name "siteold" starts with the root's name "site", yet the tests expect
        // c.html to be treated as lying outside the project.
        outside = tree.write(QStringLiteral("siteold/c.html"), "x");
        // The project file is written with CRLF line endings: name, "Version=1", the root folder
        // without a trailing slash, and a reserved line; added files are expected after these
        // lines.
        file = tree.write(QStringLiteral("site.vpf"), ("Site\r\nVersion=1\r\n" + root + "\r\nReserved\r\n").toUtf8());
        other = tree.write(QStringLiteral("other.vpf"), "Other\r\nVersion=1\r\n/nowhere\r\nReserved\r\n");
    }
    // Reads site.vpf back from disk, so checks see what the routines saved rather than the
    // in-memory state.
    QString saved() { return QString::fromUtf8(tree.read(QStringLiteral("site.vpf"))); }

    // Every prompt is answered Yes unless queueAnswer sets a different answer for a coming prompt.
    PromptRecorder prompts{PromptButton::Yes};
    ProjectPanelState state;
    QString root, a, b, outside, file, other;
};

TEST_F(ProjectRoutinesTest, LoadingHandsTheWorkingFolderOverOnce)
{
    // On the first load, WorkingFolder becomes the root with a slash added, and the earlier
    // "/before/" is kept in FSavedWorkingFolder.
    ASSERT_TRUE(LoadProject(state, file));
    EXPECT_TRUE(state.FProjectFilter);
    EXPECT_EQ(Globals().WorkingFolder, root + QLatin1Char('/'));
    EXPECT_EQ(state.FSavedWorkingFolder, QStringLiteral("/before/"));
    EXPECT_EQ(state.FProjectFolder, root + QLatin1Char('/'));
    EXPECT_EQ(state.ListFolder, root + QLatin1Char('/'));

    // A second load changes WorkingFolder again, but FSavedWorkingFolder still holds the value
    // from before the first load.
    ASSERT_TRUE(LoadProject(state, other));
    EXPECT_EQ(Globals().WorkingFolder, QStringLiteral("/nowhere/"));
    EXPECT_EQ(state.FSavedWorkingFolder, QStringLiteral("/before/")) << "the folder from before the first load";
    EXPECT_EQ(state.ListFolder, Globals().ProgramFolder) << "a root folder that does not exist";

    // A missing project file gives exactly one error prompt naming the path, and WorkingFolder
    // keeps the previous project's value.
    EXPECT_FALSE(LoadProject(state, tree.path(QStringLiteral("gone.vpf"))));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].text, "Project File Not Found:\n\n" + tree.path(QStringLiteral("gone.vpf")));
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Error);
    EXPECT_EQ(Globals().WorkingFolder, QStringLiteral("/nowhere/"));
}

TEST_F(ProjectRoutinesTest, FilesFromOutsideTheRootAreRefused)
{
    ASSERT_TRUE(LoadProject(state, file));
    EXPECT_EQ(AddFilesStartFolder(state), root + QLatin1Char('/'));
    EXPECT_FALSE(AddFilesToProject(state, {outside}));
    // A list with even one outside file is refused whole: a is not added either, and each refused
    // call shows one prompt, which gives the two identical texts below.
    EXPECT_FALSE(AddFilesToProject(state, {a, outside}));
    EXPECT_EQ(
        prompts.texts(),
        QStringList(2, "Files added to a Project must be from the Project Folder or a sub-folder of the Project."));
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Cannot Add File"));
    EXPECT_TRUE(state.FProjectMan.Files().isEmpty());
    EXPECT_FALSE(saved().contains(QLatin1String("html")));

    // Files keep the order they were given and are appended to the saved file as full paths, each
    // ending in CRLF.
    ASSERT_TRUE(AddFilesToProject(state, {a, b}));
    EXPECT_EQ(state.FProjectMan.Files(), (QStringList{a, b}));
    EXPECT_TRUE(saved().endsWith(a + "\r\n" + b + "\r\n"));
}

TEST_F(ProjectRoutinesTest, RemovingFilesAsksFirst)
{
    ASSERT_TRUE(LoadProject(state, file));
    ASSERT_TRUE(AddFilesToProject(state, {a, b}));
    // Answering No to the confirmation removes nothing and returns an empty list.
    prompts.queueAnswer(PromptButton::No);
    // Names are passed relative to the project root ("a.html"), while Files() holds full paths.
    EXPECT_TRUE(RemoveProjectFiles(state, {QStringLiteral("a.html")}).isEmpty());
    EXPECT_EQ(state.FProjectMan.Files(), (QStringList{a, b}));
    EXPECT_EQ(prompts.prompts().last().caption, QStringLiteral("Confirm Removal"));

    // With the default Yes answer, the removed names are returned and the file is saved again
    // without a's path.
    EXPECT_EQ(RemoveProjectFiles(state, {QStringLiteral("a.html")}), QStringList{"a.html"});
    EXPECT_EQ(state.FProjectMan.Files(), QStringList{b});
    EXPECT_FALSE(saved().contains(a));
}
