// The project model: project files read into entries and a folder tree, changes saved back to the
// file they came from.
#include "documents/sidepanel/ProjectMan.h"
#include "documents/sidepanel/SidePanelNodeText.h"
#include "support/TempTree.h"

#include <QDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Joins the lines with CRLF and ends the last one too, e.g. {"a", "b"} gives "a\r\nb\r\n", the
// form a saved project file takes.
QByteArray crlf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Which file a name stands for and when it was last written: a rewrite changes one of them.
QByteArray fileIdentity(const QString &path)
{
    struct stat info {
    };
    // A file that cannot be stat'ed gives an empty array, so two missing files compare equal.
    if (::stat(path.toUtf8().constData(), &info) != 0)
        return {};
    // Inode number and modification time to the nanosecond, as "ino:sec.nsec": replacing the file
    // changes the inode, writing it in place changes the time.
    return QByteArray::number(quint64(info.st_ino)) + ':' + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qint64(info.st_mtim.tv_nsec));
}

} // namespace

// Each test gets a fresh temporary tree with a "Site" folder as the project root; the project file
// itself lives in that root as "My Project.VPF", with an upper-case extension. tree is declared
// before project, so project is destroyed first, while the files still exist.
class ProjectManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // img and images share the prefix "img", which the tests use to check that a name prefix
        // is not a folder boundary.
        root = tree.makeDir(QStringLiteral("Site"));
        tree.write(QStringLiteral("Site/index.html"), "x");
        tree.write(QStringLiteral("Site/img/a.gif"), "x");
        tree.write(QStringLiteral("Site/img/sub/b.gif"), "x");
        tree.write(QStringLiteral("Site/images/c.gif"), "x");
    }
    // Every call writes the same file, replacing what an earlier case wrote.
    QString projectFile(const QByteArray &bytes) { return tree.write(QStringLiteral("Site/My Project.VPF"), bytes); }

    TempTree tree;
    QString root;
    TProjectMan project;
};

TEST_F(ProjectManTest, ProjectFilesGiveTheirEntriesAndFolderTree)
{
    struct Case {
        const char *name;
        QStringList lines; // %R stands for the root folder
        const char *lineEnd;
        QStringList files;
        QStringList treeLines;
    };
    // Tree lines are a node name and, after the bar, a number that is 0 for the project node and 1
    // for every other node here; each level of depth adds two spaces. Under the root, file entries
    // give nodes only for their folders, while an entry outside the root gives a node for every
    // part of its path, file name included. The version value, the fourth line and blank lines do
    // not change the entries, and "%R/new/" is listed though no such folder exists.
    const Case cases[] = {
        {"four lines: an empty project", {"Web", "Version=1", "%R", "Reserved"}, "\r\n", {}, {"Web|0", "  Site|1"}},
        {"LF lines, files and folders, blank lines dropped",
         {"Web", "Version=2.5", "%R", "junk", "%R/index.html", "", "%R/img/a.gif", "%R/img/sub/b.gif", "%R/new/"},
         "\n",
         {"%R/index.html", "%R/img/a.gif", "%R/img/sub/b.gif", "%R/new/"},
         {"Web|0", "  Site|1", "    img|1", "      sub|1", "    new|1"}},
        {"an entry outside the root shows its whole path",
         {"Web", "Version=1", "%R", "Reserved", "/elsewhere/old/x.html"},
         "\r\n",
         {"/elsewhere/old/x.html"},
         {"Web|0", "  Site|1", "    elsewhere|1", "      old|1", "        x.html|1"}},
        {"a path that merely contains the root is not below it",
         {"Web", "Version=1", "%R", "Reserved", "/mirror%R/"},
         "\r\n",
         {"/mirror%R/"},
         {"Web|0", "  Site|1", "%M"}},
        {"folder names keep their letter case",
         {"Web", "Version=1", "%R/", "Reserved", "%R/Img/", "%R/img/a.gif"},
         "\r\n",
         {"%R/Img/", "%R/img/a.gif"},
         {"Web|0", "  Site|1", "    Img|1", "    img|1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = c.lines;
        // Substitutes the real root into every line before the file is written.
        lines.replaceInStrings(QStringLiteral("%R"), root);
        const QString file = projectFile((lines.join(QLatin1String(c.lineEnd)) + QLatin1String(c.lineEnd)).toUtf8());
        QString error;
        ASSERT_TRUE(project.OpenProject(file, &error)) << error.toStdString();
        QStringList files = c.files;
        files.replaceInStrings(QStringLiteral("%R"), root);
        EXPECT_EQ(project.Files(), files);
        EXPECT_EQ(project.ProjectName(), QStringLiteral("Web"));
        QStringList treeLines = c.treeLines;
        // removeAll returns how many "%M" lines it dropped, so the mirror lines are added only for
        // that case. Each is a level deeper than the line before, so its indent is twice the lines
        // already there: after "Web|0" and "  Site|1" the first mirror part gets four spaces.
        if (treeLines.removeAll(QStringLiteral("%M"))) {
            // The whole mirror path, component by component, below the root-folder node.
            for (const QString &part : (QStringLiteral("mirror") + root).split(QLatin1Char('/'), Qt::SkipEmptyParts))
                treeLines << QString(2 * treeLines.size(), QLatin1Char(' ')) + part + QStringLiteral("|1");
        }
        EXPECT_EQ(DescribeNodes(project.Tree()), treeLines);
        // Opening selects the root-folder node below the project node, and the selected folder is
        // the root with one trailing slash, even when the third line already had one.
        EXPECT_EQ(project.SelectedNode(), (QStringList{"Web", "Site"}));
        EXPECT_EQ(project.GetSelectedFolder(), root + QLatin1Char('/'));
    }
}

TEST_F(ProjectManTest, BadFilesAreRefusedAndLeaveNoProjectOpen)
{
    QString error;
    // A missing file is named in the message after two line feeds.
    EXPECT_FALSE(project.OpenProject(tree.path(QStringLiteral("none.vpf")), &error));
    EXPECT_EQ(error, QStringLiteral("Project File Not Found:\n\n") + tree.path(QStringLiteral("none.vpf")));
    // An empty file and a file of three lines both have fewer than the four header lines.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("Web\r\nVersion=1\r\n/site\r\n")}) {
        EXPECT_FALSE(project.OpenProject(projectFile(bytes), &error));
        EXPECT_EQ(error, QStringLiteral("Invalid Project File Format, too few lines!"));
        EXPECT_FALSE(project.IsOpen());
        EXPECT_TRUE(project.Tree().isEmpty());
    }
    // With nothing open, adding fails with a message instead of creating a project.
    EXPECT_FALSE(project.AddItem(root + QStringLiteral("/index.html"), &error));
    EXPECT_EQ(error, QStringLiteral("No Project is Currently Open."));
}

// The tree gets a node a folder name: a path deeper than any real one (a crafted file of 50,000
// names once overflowed the stack freeing the tree) is refused, and one as deep as a real path can
// be opens.
TEST_F(ProjectManTest, PathsDeeperThanAnyRealPathAreRefused)
{
    // Builds a path of exactly names parts: names - 1 folders "a" then "f.html", e.g. names 3
    // gives "/a/a/f.html".
    const auto deepPath = [](int names) {
        return QStringLiteral("/a").repeated(names - 1) + QStringLiteral("/f.html");
    };
    // Follows the first child down from the top and counts the levels until a node has no
    // children.
    const auto depthOf = [](const QList<SidePanelNode> &nodes) {
        int depth = 0;
        for (const QList<SidePanelNode> *level = &nodes; !level->isEmpty(); level = &level->first().children)
            ++depth;
        return depth;
    };
    const QByteArray head = "Web\r\nVersion=1\r\n" + root.toUtf8() + "\r\nReserved\r\n";
    const QString tooDeepMessage = QStringLiteral(
        "Invalid Project File Format, a path has more than 2048 folder levels!");

    // A path of exactly MaxEntryDepth parts opens. It lies outside the root, so every part, f.html
    // included, becomes a node below the project and root-folder nodes, hence 2 + MaxEntryDepth
    // levels.
    const QString deepest = projectFile(head + deepPath(TProjectMan::MaxEntryDepth).toUtf8() + "\r\n");
    QString error;
    ASSERT_TRUE(project.OpenProject(deepest, &error)) << error.toStdString();
    EXPECT_EQ(depthOf(project.Tree()), 2 + TProjectMan::MaxEntryDepth);
    // AddItem keeps the same limit as opening: one part more is refused and the project keeps its
    // single entry.
    EXPECT_FALSE(project.AddItem(deepPath(TProjectMan::MaxEntryDepth + 1), &error));
    EXPECT_EQ(error, tooDeepMessage);
    EXPECT_EQ(project.Files().size(), 1);
    ASSERT_TRUE(project.CloseProject());

    // One part over the limit and a path of 50002 parts are both refused, though an ordinary entry
    // comes first in the file; the refused file is left byte for byte as it was.
    for (const int names : {TProjectMan::MaxEntryDepth + 1, 50002}) {
        SCOPED_TRACE(names);
        const QByteArray bytes = head + "/site/x.html\r\n" + deepPath(names).toUtf8() + "\r\n";
        const QString file = projectFile(bytes);
        EXPECT_FALSE(project.OpenProject(file, &error));
        EXPECT_EQ(error, tooDeepMessage);
        EXPECT_FALSE(project.IsOpen());
        EXPECT_TRUE(project.Tree().isEmpty());
        EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")), bytes);
    }
}

TEST_F(ProjectManTest, SavingWritesTheFileItWasOpenedFrom)
{
    // LF line ends, the key spelled "VERSION" and a fourth line of "whatever".
    const QString file = projectFile("Web\nVERSION=7b\n" + root.toUtf8() + "\nwhatever\n" + root.toUtf8()
                                     + "/index.html\n");
    ASSERT_TRUE(project.OpenProject(file));
    // The version key is matched regardless of case and its value is kept as written.
    EXPECT_EQ(project.Version(), QStringLiteral("7b"));
    ASSERT_TRUE(project.SaveProject());
    // Saving wrote back to the upper-case name it was opened from; no second file with a
    // lower-case extension appears beside it.
    EXPECT_EQ(QDir(tree.path(QStringLiteral("Site"))).entryList({QStringLiteral("*.vpf"), QStringLiteral("*.VPF")}),
              QStringList{"My Project.VPF"});
    // Saving rewrites the header in its standard form: CRLF line ends, "Version=" spelled that way
    // and "Reserved" as the fourth line.
    EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")),
              crlf({"Web", "Version=7b", root, "Reserved", root + "/index.html"}));
    ASSERT_TRUE(project.CloseProject());
    EXPECT_FALSE(project.IsOpen());
}

TEST_F(ProjectManTest, AddingAndRemovingEntries)
{
    struct Step {
        const char *name;
        bool add;
        QString path;        // relative to the root
        QStringList entries; // relative to the root, after the step
    };
    // Steps run in order on one open project, each starting from the entries the step before left.
    // "/./index.html" names the file already listed, so nothing is added; "/img", an existing
    // folder, is stored with its slash; "/INDEX.html" is not the listed index.html and is stored
    // with a trailing slash. Removing "/img/" takes a.gif and sub/b.gif with it but leaves
    // "/images/c.gif", whose folder only begins with the same letters.
    const Step steps[] = {
        {"a file", true, "/index.html", {"/index.html"}},
        {"the same file again", true, "/./index.html", {"/index.html"}},
        {"a folder without its slash", true, "/img", {"/index.html", "/img/"}},
        {"the folder with its slash", true, "/img/", {"/index.html", "/img/"}},
        {"another spelling is another file", true, "/INDEX.html", {"/index.html", "/img/", "/INDEX.html/"}},
        {"files below the folder", true, "/img/a.gif", {"/index.html", "/img/", "/INDEX.html/", "/img/a.gif"}},
        {"", true, "/img/sub/b.gif", {"/index.html", "/img/", "/INDEX.html/", "/img/a.gif", "/img/sub/b.gif"}},
        {"a neighbour with a longer name",
         true,
         "/images/c.gif",
         {"/index.html", "/img/", "/INDEX.html/", "/img/a.gif", "/img/sub/b.gif", "/images/c.gif"}},
        {"removing the folder removes only what lies below it",
         false,
         "/img/",
         {"/index.html", "/INDEX.html/", "/images/c.gif"}},
        {"removing a file", false, "/index.html", {"/INDEX.html/", "/images/c.gif"}},
    };
    ASSERT_TRUE(project.OpenProject(projectFile(crlf({"Web", "Version=1", root, "Reserved"}))));
    int rebuilt = 0;
    // The callback counts tree rebuilds; each add or remove must rebuild exactly once.
    project.OnTreeBuilt = [&] { ++rebuilt; };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const int before = rebuilt;
        ASSERT_TRUE(step.add ? project.AddItem(root + step.path) : project.RemoveItem(root + step.path));
        EXPECT_EQ(rebuilt, before + 1);
        QStringList expected = step.entries;
        for (QString &entry : expected)
            entry.prepend(root);
        EXPECT_EQ(project.Files(), expected);
        // Each step is saved at once: the file on disk always equals the header plus the current
        // entries.
        EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")),
                  crlf(QStringList{"Web", "Version=1", root, "Reserved"} + expected));
    }
    // Lookup normalises doubled slashes and "." parts but not letter case.
    EXPECT_TRUE(project.ContainsItem(root + QStringLiteral("//images/./c.gif")));
    EXPECT_FALSE(project.ContainsItem(root + QStringLiteral("/IMAGES/c.gif")));
}

TEST_F(ProjectManTest, TheUpdateLockHoldsBackTreeAndSave)
{
    ASSERT_TRUE(project.OpenProject(projectFile(crlf({"Web", "Version=1", root, "Reserved"}))));
    const QByteArray saved = tree.read(QStringLiteral("Site/My Project.VPF"));
    int rebuilt = 0;
    project.OnTreeBuilt = [&] { ++rebuilt; };
    // Between BeginUpdate and EndUpdate the adds neither rebuild the tree nor save the file;
    // EndUpdate rebuilds once, with both folders.
    project.BeginUpdate();
    ASSERT_TRUE(project.AddItem(root + QStringLiteral("/img/a.gif")));
    ASSERT_TRUE(project.AddItem(root + QStringLiteral("/images/c.gif")));
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")), saved);
    project.EndUpdate();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(DescribeNodes(project.Tree()), (QStringList{"Web|0", "  Site|1", "    img|1", "    images|1"}));
}

TEST(ProjectFolders, NodePathsGiveFolders)
{
    struct Case {
        const char *rootFolder;
        QStringList node;
        const char *folder;
    };
    // A node path with no parts or only the project's name gives no folder; the project name and
    // root-folder name give the root with one trailing slash, even when the root already ends in
    // one; further names are appended as folders. A root of "/" gives "/" and "/srv/", not "//".
    const Case cases[] = {
        {"/web/site", {}, ""},
        {"/web/site", {"P"}, ""},
        {"/web/site", {"P", "site"}, "/web/site/"},
        {"/web/site/", {"P", "site", "img", "sub"}, "/web/site/img/sub/"},
        {"/", {"P", "/"}, "/"},
        {"/", {"P", "/", "srv"}, "/srv/"},
    };
    TempTree tree;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        TProjectMan project;
        ASSERT_TRUE(project.OpenProject(
            tree.write(QStringLiteral("p.vpf"), crlf({"P", "Version=1", c.rootFolder, "Reserved"}))));
        // SelectNode takes the names from the project node downwards.
        project.SelectNode(c.node);
        EXPECT_EQ(project.GetSelectedFolder(), QLatin1String(c.folder));
    }
    TProjectMan rootProject;
    ASSERT_TRUE(
        rootProject.OpenProject(tree.write(QStringLiteral("r.vpf"), crlf({"P", "Version=1", "/", "Reserved"}))));
    // A root of "/" gets a node named "/".
    EXPECT_EQ(DescribeNodes(rootProject.Tree()), (QStringList{"P|0", "  /|1"}));
}

TEST(ProjectFolders, InsideMeansBelowAFolderBoundary)
{
    struct Case {
        const char *path;
        const char *folder;
        bool inside;
    };
    // The folder may be given with or without its slash; "images" is not inside "img"; the folder
    // must begin the path; letter case counts; a path that climbs out with ".." is not inside; and
    // everything is inside "/".
    const Case cases[] = {
        {"/site/img/a.gif", "/site/img/", true},      {"/site/img/a.gif", "/site/img", true},
        {"/site/img/sub/b.gif", "/site/img", true},   {"/site/images/c.gif", "/site/img", false},
        {"/old/site/img/a.gif", "/site/img/", false}, {"/site/IMG/a.gif", "/site/img/", false},
        {"/site/img/../a.gif", "/site/img/", false},  {"/a.gif", "/", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TProjectMan::IsInsideFolder(QLatin1String(c.path), QLatin1String(c.folder)), c.inside) << c.path;
}

TEST_F(ProjectManTest, OpeningAndClosingWithoutAChangeWritesNothing)
{
    const QByteArray rootBytes = root.toUtf8();
    struct Row {
        const char *name;
        QByteArray bytes;
        bool opens = true; // a file that is no text is refused, and left as it is too
    };
    // Names in Latin-1 bytes that are not valid UTF-8, a LF file with its own fourth line, blank
    // lines between entries, and a binary file that must be refused.
    const Row rows[] = {
        {"Latin-1 names", "Caf\xe9\r\nVersion=1\r\n" + rootBytes + "\r\nReserved\r\n" + rootBytes + "/caf\xe9.html\r\n"
                              + rootBytes + "/\xc9t\xe9/\r\n"},
        {"line feeds and a fourth line of its own",
         "Web\nVersion=2\n" + rootBytes + "\nmine\n" + rootBytes + "/index.html\n"},
        {"blank lines between entries",
         "Web\r\nVersion=1\r\n" + rootBytes + "\r\nReserved\r\n\r\n" + rootBytes + "/index.html\r\n\r\n"},
        {"a binary file", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n\xff\xfe\n\x01\x02\r\n", 24), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = projectFile(row.bytes);
        // Taken before opening, to prove afterwards that the file was neither replaced nor written
        // in place.
        const QByteArray before = fileIdentity(file);
        QString error;
        ASSERT_EQ(project.OpenProject(file, &error), row.opens) << error.toStdString();
        if (!row.opens)
            EXPECT_EQ(error, TProjectMan::NotTextMessage());
        // Building the tree is not a change, so closing must still have nothing to save.
        project.BuildTree();
        EXPECT_TRUE(project.CloseProject());
        // Even a file whose form differs from the saved form, such as LF lines or a fourth line
        // other than "Reserved", is left untouched.
        EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")), row.bytes);
        EXPECT_EQ(fileIdentity(file), before);
    }
}

TEST_F(ProjectManTest, AnEditRewritesTheFileWithNamesKeptAsTheirBytes)
{
    const QByteArray rootBytes = root.toUtf8();
    // The entry is kept as the exact bytes from the file, not converted to another encoding.
    const QByteArray latin1Entry = rootBytes + "/caf\xe9.html";
    const QString file = projectFile("Caf\xe9\nVersion=1\n" + rootBytes + "\nReserved\n" + latin1Entry + "\n");
    ASSERT_TRUE(project.OpenProject(file));
    ASSERT_EQ(project.Files().size(), 1);
    // The string form of the entry that Files() returns is found again by ContainsItem.
    const QString entry = project.Files().first();
    EXPECT_TRUE(project.ContainsItem(entry));
    ASSERT_TRUE(project.AddItem(root + QStringLiteral("/index.html")));
    // An edit rewrites everything in CRLF form, but the Latin-1 name and entry come back as the
    // same bytes.
    const QByteArray written = "Caf\xe9\r\nVersion=1\r\n" + rootBytes + "\r\nReserved\r\n" + latin1Entry + "\r\n"
                               + rootBytes + "/index.html\r\n";
    EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")), written);
    // Closing after the saved edit writes nothing more; removing an entry writes again.
    const QByteArray afterAdd = fileIdentity(file);
    ASSERT_TRUE(project.CloseProject());
    EXPECT_EQ(fileIdentity(file), afterAdd);
    ASSERT_TRUE(project.OpenProject(file));
    // Removing an entry is an edit, so the file is saved again without it.
    ASSERT_TRUE(project.RemoveItem(root + QStringLiteral("/index.html")));
    EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")),
              "Caf\xe9\r\nVersion=1\r\n" + rootBytes + "\r\nReserved\r\n" + latin1Entry + "\r\n");
}

TEST_F(ProjectManTest, AnEditHeldBackByTheLockIsWrittenWhenTheProjectCloses)
{
    const QString file = projectFile(crlf({"Web", "Version=1", root, "Reserved"}));
    ASSERT_TRUE(project.OpenProject(file));
    project.BeginUpdate();
    ASSERT_TRUE(project.AddItem(root + QStringLiteral("/index.html")));
    // EndUpdate does not save: the file still has only its header until CloseProject writes the
    // held-back entry.
    project.EndUpdate();
    EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")), crlf({"Web", "Version=1", root, "Reserved"}));
    ASSERT_TRUE(project.CloseProject());
    EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")),
              crlf({"Web", "Version=1", root, "Reserved", root + "/index.html"}));
}

// Printable bytes of another kind, split by a few line feeds, once opened as a project whose name
// and entries were garbage: each is refused with the reason, and no project is open.
TEST_F(ProjectManTest, TextThatIsNoProjectIsRefused)
{
    const QByteArray head = "Web\r\nVersion=1\r\n" + root.toUtf8() + "\r\nReserved\r\n";
    struct Row {
        const char *name;
        QByteArray bytes;
        QString error;
    };
    // A first line of 600 KiB, an entry of 9000 characters, both over the 8192-character limit,
    // and an entry that is not an absolute path after a valid one.
    const Row rows[] = {
        {"a line longer than any path", QByteArray(600 * 1024, '%') + "\n!\n#\n$",
         QStringLiteral("Invalid Project File Format, a line is longer than 8192 characters!")},
        {"an entry longer than any path", head + "/" + QByteArray(9000, 'a') + "\r\n",
         QStringLiteral("Invalid Project File Format, a line is longer than 8192 characters!")},
        {"an entry that is no path", head + root.toUtf8() + "/index.html\r\nq~w^e]r[t\r\n",
         QStringLiteral("Invalid Project File Format, an entry is not a full path!")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = projectFile(row.bytes);
        QString error;
        EXPECT_FALSE(project.OpenProject(file, &error));
        EXPECT_EQ(error, row.error);
        EXPECT_FALSE(project.IsOpen());
        // A refused file is never rewritten.
        EXPECT_EQ(tree.read(QStringLiteral("Site/My Project.VPF")), row.bytes);
    }
}
