/*
 * Tests TXRFileFinder against a temporary folder tree. It covers the static MatchesMask and
 * SearchMask helpers, the property setters with their error texts, and whole walks run by Execute.
 * A walk is set up through SetFilename, SetAttributes, SetSubfolders and SetLocation. Execute then
 * calls OnNewFolder on entering each folder and OnFound for each match, passing the folder path
 * with a trailing slash. The FinderTree fixture builds one tree per test, and its find helpers
 * turn the reported entries into sorted paths below the root, so whole lists can be compared.
 * Later tests add links, pipes, odd names and permission changes to that tree.
 */
#include "common/XRFileFinder.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A small site with hidden entries, nested folders and names in several letter cases.
class FinderTree : public ::testing::Test
{
protected:
    // Every file gets the content "x". Names such as ".svn/entries.html" and "sub/deep/b.htm" are
    // how the .svn, sub, sub/deep and other folders come to exist, which later tests rely on.
    void SetUp() override
    {
        for (const char *file :
             {"index.html", "index.htm", "INDEX.HTM", "index", "readme", "notes.txt", ".htaccess", ".svn/entries.html",
              "sub/a.html", "sub/deep/b.htm", "sub/deep/c.txt", "other/d.html", "Ünïcode.HTML"})
            tree.write(QString::fromUtf8(file), "x");
        // The root keeps a trailing slash, so folder.mid(root.size()) in find gives a relative
        // prefix such as "sub/", or an empty string for the start folder.
        root = tree.path() + QLatin1Char('/');
    }

    // Runs the finder on the tree; found entries as paths below the root ("sub/a.html", folders
    // with a trailing "/"), sorted.
    std::vector<std::string> find(TXRFileFinder &finder)
    {
        // Expected to succeed because the tree path exists. DefaultsAndValidation shows that the
        // location is stored without a trailing slash.
        EXPECT_TRUE(finder.SetLocation(tree.path()));
        std::vector<std::string> found;
        // Only OnFound is replaced here. An OnNewFolder the caller set on the finder is kept,
        // which IgnoreFolderSkipsItsWholeSubtreeOnly relies on.
        finder.OnFound = [&](const QString &folder, TXRFileInfo &info) {
            // Every reported folder must lie at or below the root and end in "/", so joining it
            // with the entry name needs no separator.
            EXPECT_TRUE(folder.startsWith(root) && folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
            const QString path = folder.mid(root.size()) + info.Name;
            // Entries with the ffDirectory bit get a trailing "/". For example, the folder deep
            // inside sub becomes "sub/deep/".
            found.push_back((info.Attributes() & ffDirectory ? path + QLatin1Char('/') : path).toStdString());
        };
        finder.Execute();
        // This is plain byte order of the UTF-8 strings. Upper-case names such as "INDEX.HTM" sort
        // before lower-case ones, and "Ünïcode.HTML" sorts last.
        std::sort(found.begin(), found.end());
        return found;
    }

    // A shortcut for a finder with default attributes and subfolders on, where only the mask
    // differs. The mask is expected to be accepted.
    std::vector<std::string> find(const QString &mask)
    {
        TXRFileFinder finder;
        EXPECT_TRUE(finder.SetFilename(mask));
        return find(finder);
    }

    TempTree tree;
    QString root;
};

using Paths = std::vector<std::string>;

} // namespace

// Case is ignored also for non-ASCII letters ("ü" matches "Ü"). A "?" stands for exactly one
// character, so ".txt" fails "?.txt". "*.*" also matches names with no dot, such as "readme".
TEST(XRFileFinderMask, MatchesLikeWindowsIgnoringCase)
{
    const struct {
        const char *mask;
        const char *name;
        bool matches;
    } cases[] = {
        {"*.*", "readme", true},
        {"*.*", "a.b.c", true},
        {"*.htm", "x.htm", true},
        {"*.htm", "X.HTM", true},
        {"*.htm", "x.html", false},
        {"*.html", "x.htm", false},
        {"index.*", "index", true},
        {"index.*", "Index.Html", true},
        {"index.*", "indexes.html", false},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"?.txt", ".txt", false},
        {"a*b*c.txt", "aXXbYYc.txt", true},
        {"a*b*c.txt", "aXXbYYd.txt", false},
        {"*", "anything.at.all", true},
        {"report", "report", true},
        {"report", "report2", false},
        {"ü*.html", "Ünïcode.HTML", true},
        {"*.HTML", "Ünïcode.html", true},
    };
    // Each failure prints its mask and name, so the failing row can be found.
    for (const auto &c : cases)
        EXPECT_EQ(TXRFileFinder::MatchesMask(QString::fromUtf8(c.mask), QString::fromUtf8(c.name)), c.matches)
            << c.mask << " / " << c.name;
}

// A name without a dot gets ".*" appended, an empty name becomes "*.*", and names that already
// contain a dot are kept as given.
TEST(XRFileFinderMask, FilenameBecomesASearchMask)
{
    EXPECT_EQ(TXRFileFinder::SearchMask(""), "*.*");
    EXPECT_EQ(TXRFileFinder::SearchMask("index"), "index.*");
    EXPECT_EQ(TXRFileFinder::SearchMask("index.htm"), "index.htm");
    EXPECT_EQ(TXRFileFinder::SearchMask("*.htm"), "*.htm");
}

// A rejected SetFilename or SetLocation keeps the earlier value and writes its message into error,
// with "\n\r" between the offending path and the reason.
TEST(XRFileFinderProperties, DefaultsAndValidation)
{
    TXRFileFinder finder;
    EXPECT_EQ(finder.Attributes(), TFileAttributes(31));
    EXPECT_EQ(finder.Filename(), "*.*");
    EXPECT_EQ(finder.Location(), "");
    EXPECT_TRUE(finder.Subfolders());

    QString error;
    // A mask containing a folder separator is refused.
    EXPECT_FALSE(finder.SetFilename("web/*.htm", &error));
    EXPECT_EQ(error, "web/*.htm\n\rInvalid filename specified");
    EXPECT_EQ(finder.Filename(), "*.*");
    // An empty filename is stored as empty. The empty mask in MasksSelectFilesInEveryFolder shows
    // that a walk with it still lists every file.
    EXPECT_TRUE(finder.SetFilename(""));
    EXPECT_EQ(finder.Filename(), "");

    TempTree tree;
    tree.write("file.txt", "x");
    tree.makeDir("web");
    // The trailing slash is dropped on storing, so "web/" is kept as "web".
    EXPECT_TRUE(finder.SetLocation(tree.path("web") + "/"));
    EXPECT_EQ(finder.Location(), tree.path("web"));
    EXPECT_FALSE(finder.SetLocation(tree.path("missing") + "/", &error));
    EXPECT_EQ(error, tree.path("missing") + "\n\rdirectory does not exists");
    // An existing plain file is refused with the same message as a missing folder.
    EXPECT_FALSE(finder.SetLocation(tree.path("file.txt"), &error));
    EXPECT_EQ(error, tree.path("file.txt") + "\n\rdirectory does not exists");
    // A relative path is resolved against the current folder before it goes into the message.
    EXPECT_FALSE(finder.SetLocation("no-such-folder", &error));
    EXPECT_EQ(error, QDir::currentPath() + "/no-such-folder\n\rdirectory does not exists");
    EXPECT_EQ(finder.Location(), tree.path("web"));
    // The root folder keeps its only slash.
    EXPECT_TRUE(finder.SetLocation("/"));
    EXPECT_EQ(finder.Location(), "/");
    // An empty location is accepted. EmptyLocationMeansTheCurrentFolder shows that a walk then
    // starts in the current folder.
    EXPECT_TRUE(finder.SetLocation(""));
    EXPECT_EQ(finder.Location(), "");
}

TEST_F(FinderTree, MasksSelectFilesInEveryFolder)
{
    // Only names ending in ".htm", in any case, match. "index.html" and "Ünïcode.HTML" do not.
    EXPECT_EQ(find("*.htm"), (Paths{"INDEX.HTM", "index.htm", "sub/deep/b.htm"}));
    // "index" becomes the mask "index.*", so the dot-less file "index" matches, while "readme" and
    // "notes.txt" do not.
    EXPECT_EQ(find("index"), (Paths{"INDEX.HTM", "index", "index.htm", "index.html"}));
    // Every visible file is listed, but no name starting with a dot and nothing inside the hidden
    // .svn folder.
    EXPECT_EQ(find(""), (Paths{"INDEX.HTM", "index", "index.htm", "index.html", "notes.txt", "other/d.html", "readme",
                               "sub/a.html", "sub/deep/b.htm", "sub/deep/c.txt", "Ünïcode.HTML"}));
    EXPECT_EQ(find("*.html"), (Paths{"index.html", "other/d.html", "sub/a.html", "Ünïcode.HTML"}));
    EXPECT_EQ(find(".htaccess"), Paths{}) << "dot names are never reported";
}

TEST_F(FinderTree, WithoutSubfoldersOnlyTheStartFolder)
{
    TXRFileFinder finder;
    // With "*.htm*" and no recursion, only top-level .htm and .html names match, so sub/a.html and
    // sub/deep/b.htm are left out.
    finder.SetFilename("*.htm*");
    finder.SetSubfolders(false);
    EXPECT_EQ(find(finder), (Paths{"INDEX.HTM", "index.htm", "index.html", "Ünïcode.HTML"}));
}

TEST_F(FinderTree, DirectoryAttributeReportsFolders)
{
    TXRFileFinder finder;
    // With ffDirectory alone, folders are reported and plain files are not. The hidden .svn folder
    // is not among them.
    finder.SetAttributes(ffDirectory);
    EXPECT_EQ(find(finder), (Paths{"other/", "sub/", "sub/deep/"}));

    // Adding ffDirectory to the default set reports files and folders alike. "d*.*" then matches
    // the file d.html and the dot-less folder deep.
    finder.SetAttributes(TFileAttributes(31) | ffDirectory);
    finder.SetFilename("d*.*");
    EXPECT_EQ(find(finder), (Paths{"other/d.html", "sub/deep/"}));
}

TEST_F(FinderTree, ReportsNameSizeTimeAndAttributes)
{
    // The 1234 bytes give a known length to check Size against.
    tree.write("sized.bin", QByteArray(1234, 'z'));
    const QDateTime stamp = QDateTime::fromString("2021-03-04T05:06:07Z", Qt::ISODate);
    {
        QFile file(tree.path("sized.bin"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    TXRFileFinder finder;
    finder.SetFilename("sized.bin");
    ASSERT_TRUE(finder.SetLocation(tree.path()));
    std::vector<TXRFileInfo> found;
    // Each info is copied into the vector, so it stays usable after the callback returns.
    finder.OnFound = [&](const QString &, TXRFileInfo &info) { found.push_back(info); };
    finder.Execute();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Name, "sized.bin");
    EXPECT_EQ(found[0].Size(), 1234);
    EXPECT_EQ(found[0].Time(), stamp);
    // A plain writable file reports ffArchive alone.
    EXPECT_EQ(found[0].Attributes(), TFileAttributes(ffArchive));
}

// Read-only means "this user may not write it"; root may write anything, so the walk runs as
// nobody when the tests run as root.
TEST_F(FinderTree, FilesTheUserCannotWriteAreReadonly)
{
    tree.write("locked.txt", "x");
    tree.write("open.txt", "x");
    // Mode 0444 leaves no write bit for anyone and 0666 leaves it for everyone, so the two files
    // differ only in writability. The folder gets 0755 so it can still be listed after switching
    // user.
    ASSERT_EQ(chmod(QFile::encodeName(tree.path("locked.txt")), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(tree.path("open.txt")), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(tree.path()), 0755), 0);
    TXRFileFinder finder;
    finder.SetFilename("*.txt");
    finder.SetSubfolders(false);
    ASSERT_TRUE(finder.SetLocation(tree.path()));
    std::vector<std::pair<QString, TFileAttributes>> found;
    finder.OnFound = [&](const QString &, TXRFileInfo &info) { found.emplace_back(info.Name, info.Attributes()); };
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // Both walks run before the user is switched back, so each sees the same writability.
        ASSERT_EQ(seteuid(65534), 0);
    }
    finder.Execute();
    std::vector<QString> readonlyOnly;
    // With ffReadonly alone, only read-only files pass the attribute filter.
    finder.SetAttributes(ffReadonly);
    finder.OnFound = [&](const QString &, TXRFileInfo &info) { readonlyOnly.push_back(info.Name); };
    finder.Execute();
    if (asRoot) {
        ASSERT_EQ(seteuid(0), 0);
    }
    std::sort(readonlyOnly.begin(), readonlyOnly.end());
    EXPECT_EQ(readonlyOnly, (std::vector<QString>{"locked.txt", "notes.txt"}));
    // The list is sorted by name only, because the walk order among entries is not fixed.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], std::make_pair(QString("locked.txt"), TFileAttributes(ffArchive | ffReadonly)));
    EXPECT_EQ(found[1], std::make_pair(QString("notes.txt"), TFileAttributes(ffArchive | ffReadonly)));
    EXPECT_EQ(found[2], std::make_pair(QString("open.txt"), TFileAttributes(ffArchive)));
}

// In each folder its matching entries come first, then each subfolder completely.
TEST_F(FinderTree, WalksDepthFirstEntriesBeforeSubfolders)
{
    TXRFileFinder finder;
    ASSERT_TRUE(finder.SetLocation(tree.path()));
    std::vector<QString> entered;
    std::vector<QString> open; // the folders whose walk has not finished, outermost first
    // On entering a folder, the stack is popped until its parent is on top. The parent is the path
    // cut after its last slash other than the trailing one: ".../sub/deep/" gives ".../sub/". An
    // empty stack means the parent was already finished.
    finder.OnNewFolder = [&](const QString &folder, bool &) {
        if (!open.empty()) {
            const QString parent = folder.left(folder.lastIndexOf('/', -2) + 1);
            while (!open.empty() && open.back() != parent)
                open.pop_back();
            EXPECT_FALSE(open.empty()) << folder.toStdString() << " entered after its parent was finished";
        }
        open.push_back(folder);
        entered.push_back(folder);
    };
    int found = 0;
    // Each entry must belong to the folder entered most recently. This fails if an entry is
    // reported after one of its folder's subfolders was entered.
    finder.OnFound = [&](const QString &folder, TXRFileInfo &) {
        ++found;
        EXPECT_EQ(folder, entered.back()) << "an entry reported after a subfolder was entered";
    };
    finder.Execute();
    // There are 11 visible files, none of them below .svn. Folders are not counted, because the
    // default attributes do not report them.
    EXPECT_EQ(found, 11);
    // The four folders are the root, other, sub and sub/deep.
    ASSERT_EQ(entered.size(), 4u);
    EXPECT_EQ(entered[0], root) << "the start folder comes first, with a trailing /";
    std::sort(entered.begin(), entered.end());
    EXPECT_EQ(entered, (std::vector<QString>{root, root + "other/", root + "sub/", root + "sub/deep/"}))
        << "the hidden .svn folder is never entered";
}

TEST_F(FinderTree, IgnoreFolderSkipsItsWholeSubtreeOnly)
{
    TXRFileFinder finder;
    // Ignoring sub drops both sub/a.html and everything in sub/deep, while other is still walked.
    finder.OnNewFolder = [&](const QString &folder, bool &ignore) { ignore = folder.endsWith("/sub/"); };
    EXPECT_EQ(find(finder), (Paths{"INDEX.HTM", "index", "index.htm", "index.html", "notes.txt", "other/d.html",
                                   "readme", "Ünïcode.HTML"}));
}

TEST_F(FinderTree, EmptyLocationMeansTheCurrentFolder)
{
    // The current folder is process-wide, so it is restored before any check that could fail and
    // leave it changed.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tree.path("sub")));
    TXRFileFinder finder;
    QStringList found;
    finder.OnFound = [&](const QString &folder, TXRFileInfo &info) { found << folder + info.Name; };
    finder.SetFilename("*.htm");
    finder.Execute();
    QDir::setCurrent(saved);
    // The folder passed to OnFound is the canonical form of the current folder, so the expected
    // path is canonicalized too. Only sub/deep/b.htm matches "*.htm" below sub.
    EXPECT_EQ(found, QStringList{QFileInfo(tree.path("sub/deep/b.htm")).canonicalFilePath()});
}

TEST_F(FinderTree, AbortInOnFoundStopsAtOnce)
{
    TXRFileFinder finder;
    ASSERT_TRUE(finder.SetLocation(tree.path()));
    int found = 0, enteredAfterAbort = 0;
    bool aborted = false;
    finder.OnFound = [&](const QString &, TXRFileInfo &) {
        ++found;
        aborted = true;
        // Abort is called inside the first OnFound, so no further entry is reported and no further
        // folder is entered.
        finder.Abort();
    };
    finder.OnNewFolder = [&](const QString &, bool &) { enteredAfterAbort += aborted; };
    finder.Execute();
    EXPECT_EQ(found, 1);
    EXPECT_EQ(enteredAfterAbort, 0);

    // Execute clears the stop flag: a new walk runs in full.
    finder.OnFound = [&](const QString &, TXRFileInfo &) { ++found; };
    // found already holds 1 from the aborted walk, so a full second walk must add all 11 files.
    finder.Execute();
    EXPECT_EQ(found, 1 + 11);
}

TEST_F(FinderTree, AbortInOnNewFolderListsNothingMore)
{
    TXRFileFinder finder;
    ASSERT_TRUE(finder.SetLocation(tree.path()));
    int found = 0;
    finder.OnFound = [&](const QString &, TXRFileInfo &) { ++found; };
    // Aborting when the start folder is entered stops the walk before any of its entries is
    // listed.
    finder.OnNewFolder = [&](const QString &, bool &) { finder.Abort(); };
    finder.Execute();
    EXPECT_EQ(found, 0);
}

TEST_F(FinderTree, AFolderThatCannotBeListedYieldsNothing)
{
    TXRFileFinder finder;
    // Removing sub as it is entered makes its listing fail. The walk goes on with the other
    // folders and reports nothing from sub or sub/deep.
    finder.OnNewFolder = [&](const QString &folder, bool &) {
        if (folder.endsWith("/sub/"))
            QDir(folder).removeRecursively();
    };
    EXPECT_EQ(find(finder), (Paths{"INDEX.HTM", "index", "index.htm", "index.html", "notes.txt", "other/d.html",
                                   "readme", "Ünïcode.HTML"}));
}

// Links never lead the walk out of the start folder nor round in a loop; linked folders are
// not entered, and a link is reported only when its target lies inside the start folder.
TEST_F(FinderTree, SymbolicLinksStayInsideTheTree)
{
    // A second tree outside the start folder, reachable only through links.
    TempTree outside;
    outside.write("secret.html", "x");
    outside.write("private/p.html", "x");
    const auto link = [&](const QString &target, const char *name) {
        ASSERT_EQ(symlink(QFile::encodeName(target), QFile::encodeName(tree.path(name))), 0) << name;
    };
    // Links are made to the parent (a loop), to the root by an absolute path, to a sibling folder,
    // to a folder and a file outside, to a file inside, and to a missing file.
    link("..", "sub/loop");
    link(tree.path(), "sub/deep/root");
    link("deep", "sub/deeplink");
    link(outside.path(), "sub/out");
    link(outside.path("secret.html"), "sub/secret.html");
    link("../index.html", "sub/same.html");
    link("missing.html", "sub/dangling.html");

    TXRFileFinder finder;
    // Folders are reported too, so links to folders inside show up as entries with a trailing
    // slash.
    finder.SetAttributes(TFileAttributes(31) | ffDirectory);
    std::vector<QString> entered;
    finder.OnNewFolder = [&](const QString &folder, bool &) { entered.push_back(folder); };
    // Links to folders inside (loop, root, deeplink) and to a file inside (same.html) are
    // reported. out, secret.html and dangling.html are not.
    EXPECT_EQ(find(finder),
              (Paths{"INDEX.HTM", "index", "index.htm", "index.html", "notes.txt", "other/", "other/d.html", "readme",
                     "sub/", "sub/a.html", "sub/deep/", "sub/deep/b.htm", "sub/deep/c.txt", "sub/deep/root/",
                     "sub/deeplink/", "sub/loop/", "sub/same.html", "Ünïcode.HTML"}));
    // Only the four real folders are entered, and no link is followed.
    EXPECT_EQ(entered.size(), 4u);
}

// Whether a link is reported depends on where its target really lies, however the link's text
// gets there: through folders the walk has entered or not yet, through other links, by a relative
// or an absolute path.
TEST_F(FinderTree, ALinkIsReportedWhenItsTargetLiesInsideHoweverItIsSpelled)
{
    TempTree outside;
    outside.write("secret.html", "x");
    outside.write("private/p.html", "x");
    // These are helper links for the cases below: out leads outside, up loops back to the root,
    // and same.html points at a file inside.
    ASSERT_EQ(symlink(QFile::encodeName(outside.path()), QFile::encodeName(tree.path("sub/out"))), 0);
    ASSERT_EQ(symlink("..", QFile::encodeName(tree.path("sub/up"))), 0);
    ASSERT_EQ(symlink("../index.html", QFile::encodeName(tree.path("sub/same.html"))), 0);
    struct Case {
        const char *name;
        QString target;
        bool reported;
    };
    // Relative targets are resolved from sub, where every link is created. Some are reached only
    // through the helper links above.
    const Case cases[] = {
        {"parent.html", "../index.html", true},
        {"beside.html", "a.html", true},
        {"absolute.html", tree.path("other/d.html"), true},
        {"through-a-loop.html", "up/index.html", true},
        {"twice-through-loops.html", "up/sub/up/other/d.html", true},
        {"not-entered-yet.html", "deep/b.htm", true},
        {"to-a-link.html", "same.html", true},
        {"self.html", "self.html", false},
        {"outside.html", outside.path("secret.html"), false},
        {"through-a-link-out.html", "out/secret.html", false},
        {"up-and-out.html", QDir(tree.path("sub")).relativeFilePath(outside.path("secret.html")), false},
        {"missing.html", "up/missing.html", false},
        {"folder-as-file.html", "deep", true},
        {"to-the-top", "..", true},
        {"to-itself", ".", true},
        {"to-a-folder-not-entered-yet", "deep", true},
        {"to-a-folder-outside", outside.path("private"), false},
        {"to-a-folder-through-a-link-out", "out/private", false},
    };
    // The links exist before the walk, so their names are listed when sub is walked.
    for (const Case &c : cases)
        ASSERT_EQ(symlink(QFile::encodeName(c.target), QFile::encodeName(tree.path(QStringLiteral("sub/") + c.name))),
                  0)
            << c.name;

    TXRFileFinder finder;
    finder.SetAttributes(TFileAttributes(31) | ffDirectory);
    std::vector<QString> entered;
    finder.OnNewFolder = [&](const QString &folder, bool &) { entered.push_back(folder); };
    const Paths found = find(finder);
    for (const Case &c : cases) {
        // A case counts as reported whether it appears as a file or with the folder slash.
        const bool reported = std::any_of(found.begin(), found.end(), [&](const std::string &path) {
            return path == std::string("sub/") + c.name || path == std::string("sub/") + c.name + "/";
        });
        EXPECT_EQ(reported, c.reported) << c.name << " -> " << c.target.toStdString();
    }
    EXPECT_EQ(entered.size(), 4u) << "no linked folder is entered";
}

TEST_F(FinderTree, PipesAndUnreadableNamesAreNotReported)
{
    // This makes a named pipe that matches *.html, plus a file whose name bytes are not valid
    // UTF-8, created through the raw open call on the encoded bytes.
    ASSERT_EQ(mkfifo(QFile::encodeName(tree.path("pipe.html")), 0644), 0);
    const QByteArray badName = QFile::encodeName(tree.path()) + "/bad\xff.html";
    const int fd = open(badName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
    TXRFileFinder finder;
    finder.SetFilename("*.html");
    finder.SetSubfolders(false);
    // Neither the pipe nor the oddly named file appears. Only the two regular top-level .html
    // pages do.
    EXPECT_EQ(find(finder), (Paths{"index.html", "Ünïcode.HTML"}));
}
