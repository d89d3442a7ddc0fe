// Whole-file writes keep what the user's file is: on real folders, with real links, real owners,
// a real read-only folder (as the user "nobody") and real full or read-only file systems (small
// tmpfs mounts made here). Situations the machine cannot make are skipped.
#include "common/FileSaving.h"
#include "common/ByteKeepingText.h"
#include "common/GeneralUtils.h"
#include "support/FullDisk.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <csignal>
#include <sys/resource.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using FileSaving::Method;

namespace {

constexpr uid_t nobodyUid = 65534;
constexpr gid_t nobodyGid = 65534;

struct stat statOf(const QString &path)
{
    struct stat info {
    };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

// A tmpfs of a few KiB mounted on a new folder of the tree, unmounted at the end.
class SmallFileSystem
{
public:
    SmallFileSystem(const TempTree &tree, const QString &name, const char *options) : m_path(tree.makeDir(name))
    {
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(m_path).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    QString path(const QString &name) const { return m_path + QLatin1Char('/') + name; }

private:
    QString m_path;
    bool m_mounted = false;
};

// Runs the write in a child process that has become the user "nobody"; the outcome comes back
// through a pipe. Nothing when the process cannot change its user.
std::optional<FileSaving::Outcome> writeAsNobody(const QByteArray &bytes, const QString &fileName,
                                                 const QString &backupFolder)
{
    if (::geteuid() != 0)
        return std::nullopt;
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        QByteArray report = "x";
        if (::setgroups(0, nullptr) == 0 && ::setgid(nobodyGid) == 0 && ::setuid(nobodyUid) == 0) {
            const FileSaving::Outcome outcome = FileSaving::WriteKeepingIdentity(bytes, fileName, backupFolder);
            report = QByteArray(outcome.ok ? "1" : "0") + char('0' + int(outcome.method)) + outcome.error.toUtf8();
        }
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], report.constData(), report.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (report.size() < 2)
        return std::nullopt;
    FileSaving::Outcome outcome;
    outcome.ok = report[0] == '1';
    outcome.method = Method(report[1] - '0');
    outcome.error = QString::fromUtf8(report.mid(2));
    return outcome;
}

} // namespace

class FileSavingTest : public ::testing::Test
{
protected:
    QString backupFolder() const { return tree.makeDir(QStringLiteral("backup")); }
    FileSaving::Outcome write(const QByteArray &bytes, const QString &fileName)
    {
        return FileSaving::WriteKeepingIdentity(bytes, fileName, backupFolder());
    }
    bool backupFolderIsEmpty() const
    {
        return QDir(tree.path(QStringLiteral("backup")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .isEmpty();
    }

    TempTree tree;
};

// The usual case: a file of one name in a folder of the user's own is replaced in one step, with
// its mode; a new file is created.
TEST_F(FileSavingTest, AWritableFolderReplacesTheFileAndKeepsItsMode)
{
    const QString page = tree.write(QStringLiteral("site/page.html"), "old text that is longer");
    ::chmod(QFile::encodeName(page).constData(), 0640);
    const FileSaving::Outcome outcome = write("new", page);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.method, Method::Replaced);
    EXPECT_EQ(tree.read(QStringLiteral("site/page.html")), "new");
    EXPECT_EQ(statOf(page).st_mode & 07777, 0640u);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(tree.path(QStringLiteral("site"))).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});

    const FileSaving::Outcome created = write("fresh", tree.path(QStringLiteral("site/new.html")));
    ASSERT_TRUE(created.ok);
    EXPECT_EQ(created.method, Method::Created);
    EXPECT_EQ(tree.read(QStringLiteral("site/new.html")), "fresh");
}

// A file with a second name is written in place: both names see the new text, it stays one file.
TEST_F(FileSavingTest, AHardLinkedFileIsWrittenInPlace)
{
    const QString page = tree.write(QStringLiteral("page.html"), "old old old");
    const QString other = tree.path(QStringLiteral("other-name.html"));
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t inode = statOf(page).st_ino;
    const FileSaving::Outcome outcome = write("new", page);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.method, Method::InPlace);
    EXPECT_EQ(tree.read(QStringLiteral("other-name.html")), "new");
    EXPECT_EQ(statOf(page).st_ino, inode);
    EXPECT_EQ(statOf(page).st_nlink, 2u);
    EXPECT_TRUE(backupFolderIsEmpty());
}

// A text given in pieces is written as the text they make, one after another: more pieces than one
// call of the system takes, empty ones among them, for a replace and for a write in place.
TEST_F(FileSavingTest, PiecesAreWrittenAsTheTextTheyMake)
{
    QByteArray whole;
    for (int line = 0; line < 3000; ++line)
        whole += "line " + QByteArray::number(line) + (line % 2 ? "\r\n" : "\n");
    QList<QByteArrayView> pieces{QByteArrayView()};
    for (qsizetype at = 0; at < whole.size(); at += 5)
        pieces << QByteArrayView(whole).sliced(at, std::min<qsizetype>(5, whole.size() - at)) << QByteArrayView();
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "in place" : "replaced");
        const QString name = hardLinked ? QStringLiteral("linked.ini") : QStringLiteral("alone.ini");
        const QString page = tree.write(name, QByteArray(whole.size() * 2, 'o'));
        if (hardLinked)
            ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + ".2").constData()), 0);
        const FileSaving::Outcome outcome = FileSaving::WriteKeepingIdentity(pieces, page, backupFolder());
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_EQ(outcome.method, hardLinked ? Method::InPlace : Method::Replaced);
        EXPECT_TRUE(tree.read(name) == whole);
        EXPECT_TRUE(backupFolderIsEmpty());
    }
    ASSERT_TRUE(FileSaving::WriteKeepingIdentity(QList<QByteArrayView>{}, tree.path(QStringLiteral("empty.ini")),
                                                 backupFolder())
                    .ok);
    EXPECT_TRUE(tree.exists(QStringLiteral("empty.ini")));
    EXPECT_TRUE(tree.read(QStringLiteral("empty.ini")).isEmpty());
}

// Saving through a symbolic link (also a relative one, also a chain) writes the file it points to.
TEST_F(FileSavingTest, ASymbolicLinkStaysALinkAndItsTargetIsWritten)
{
    tree.write(QStringLiteral("real/page.html"), "old");
    const QString link = tree.path(QStringLiteral("link.html"));
    const QString chain = tree.path(QStringLiteral("chain.html"));
    ASSERT_EQ(::symlink("real/page.html", QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::symlink("link.html", QFile::encodeName(chain).constData()), 0);
    for (const QString &name : {link, chain}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray text = "new through " + name.toUtf8();
        const FileSaving::Outcome outcome = write(text, name);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_TRUE(S_ISLNK(statOf(link).st_mode));
        EXPECT_TRUE(S_ISLNK(statOf(chain).st_mode));
        EXPECT_EQ(tree.read(QStringLiteral("real/page.html")), text);
    }
    // A link to a file that does not exist yet creates it there.
    const QString dangling = tree.path(QStringLiteral("dangling.html"));
    ASSERT_EQ(::symlink("real/later.html", QFile::encodeName(dangling).constData()), 0);
    ASSERT_TRUE(write("later", dangling).ok);
    EXPECT_TRUE(S_ISLNK(statOf(dangling).st_mode));
    EXPECT_EQ(tree.read(QStringLiteral("real/later.html")), "later");
}

// Run as root, a file of another owner stays theirs, with its group and mode.
TEST_F(FileSavingTest, OwnerGroupAndModeAreKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file another owner";
    const QString page = tree.write(QStringLiteral("page.html"), "old");
    const QByteArray path = QFile::encodeName(page);
    ASSERT_EQ(::chown(path.constData(), nobodyUid, nobodyGid), 0);
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    const FileSaving::Outcome outcome = write("new", page);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    const struct stat after = statOf(page);
    EXPECT_EQ(after.st_uid, nobodyUid);
    EXPECT_EQ(after.st_gid, nobodyGid);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(tree.read(QStringLiteral("page.html")), "new");
}

// A group-writable page in a folder the user may not write: the file is written in place, where
// a replace could not even make its new file.
TEST_F(FileSavingTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    const QString page = tree.write(QStringLiteral("www/page.html"), "old text");
    const QByteArray folder = QFile::encodeName(tree.path(QStringLiteral("www")));
    ::chmod(QFile::encodeName(tree.path()).constData(), 0755);
    ::chmod(folder.constData(), 0755);
    ::chmod(QFile::encodeName(page).constData(), 0666);
    const QString backup = tree.makeDir(QStringLiteral("nobody-backup"));
    ::chmod(QFile::encodeName(backup).constData(), 0777);

    const std::optional<FileSaving::Outcome> outcome = writeAsNobody("new", page, backup);
    if (!outcome)
        GTEST_SKIP() << "cannot run a step as the user nobody here";
    ASSERT_TRUE(outcome->ok) << outcome->error.toStdString();
    EXPECT_EQ(outcome->method, Method::InPlace);
    EXPECT_EQ(tree.read(QStringLiteral("www/page.html")), "new");
    EXPECT_EQ(statOf(page).st_uid, 0u);
    EXPECT_TRUE(QDir(backup).isEmpty());

    // A file the user may not write is not replaced either, and the message says why.
    ::chmod(QFile::encodeName(page).constData(), 0644);
    const std::optional<FileSaving::Outcome> refused = writeAsNobody("other", page, backup);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_TRUE(refused->error.contains(page)) << refused->error.toStdString();
    EXPECT_TRUE(refused->error.contains(QStringLiteral("Permission denied"))) << refused->error.toStdString();
    EXPECT_EQ(tree.read(QStringLiteral("www/page.html")), "new");
}

// A full disk: the save fails with the system's reason and the file's name, the old file is whole,
// nothing is left behind, both for a replace and for a write in place, of a text whole or in pieces.
TEST_F(FileSavingTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    SmallFileSystem disk(tree, QStringLiteral("disk"), "size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QByteArray old = "old text of the page";
    const QByteArray huge(256 * 1024, 'x');
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0; at < huge.size(); at += 100)
        pieces << QByteArrayView(huge).sliced(at, std::min<qsizetype>(100, huge.size() - at)) << QByteArrayView();
    struct Case {
        const char *name;
        bool hardLinked;
        bool inPieces;
    };
    for (const Case &c : {Case{"replaced.html", false, false}, Case{"in-place.html", true, false},
                          Case{"replaced.html", false, true}, Case{"in-place.html", true, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.inPieces ? " in pieces" : ""));
        QFile::remove(disk.path(QStringLiteral("in-place.html.2")));
        const QString page = disk.path(QString::fromLatin1(c.name));
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        if (c.hardLinked) {
            ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + ".2").constData()), 0);
        }
        const FileSaving::Outcome outcome = c.inPieces ? FileSaving::WriteKeepingIdentity(pieces, page, backupFolder())
                                                       : write(huge, page);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("No space left on device"))) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains(page)) << outcome.error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        file.close();
        EXPECT_TRUE(backupFolderIsEmpty());
    }
    QStringList left = QDir(disk.path({})).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{"in-place.html", "in-place.html.2", "replaced.html"}));
}

TEST_F(FileSavingTest, AReadOnlyFileSystemSaysSo)
{
    SmallFileSystem disk(tree, QStringLiteral("disk"), "size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString page = disk.path(QStringLiteral("page.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    if (!disk.makeReadOnly())
        GTEST_SKIP() << "cannot make the tmpfs read-only here";
    for (const QString &name : {page, disk.path(QStringLiteral("new.html"))}) {
        SCOPED_TRACE(name.toStdString());
        const FileSaving::Outcome outcome = write("new", name);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("Read-only file system"))) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains(name));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
}

// A file whose name is not valid UTF-8 (a Latin-1 "café.html") is read and written under its own bytes.
TEST_F(FileSavingTest, ALegacyFileNameKeepsItsBytes)
{
    const QByteArray folder = QFile::encodeName(tree.path());
    const QByteArray rawName = folder + "/caf\xe9.html";
    const int fd = ::open(rawName.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "old", 3), 3);
    ::close(fd);
    const QString name = ByteKeepingText::DecodeFileName(rawName);
    EXPECT_TRUE(GeneralUtils::FileExists(name));
    QByteArray text;
    ASSERT_TRUE(GeneralUtils::ReadFileText(name, text));
    EXPECT_EQ(text, "old");
    ASSERT_TRUE(GeneralUtils::WriteFileText("new", name));
    ASSERT_TRUE(GeneralUtils::ReadFileText(name, text));
    EXPECT_EQ(text, "new");
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no file with a changed name";
    ::unlink(rawName.constData()); // a name Qt cannot list would outlive the temporary folder
}

namespace {

// A write in place of New over the hard-linked Page, by a child process killed in the middle of it:
// the child may write no file beyond Limit bytes, and the write that would reaches past it ends the
// process (SIGXFSZ) with the page part written. True when the child died that way.
bool writeKilledMidway(const QList<QByteArrayView> &newBytes, const QString &page, const QString &keptFolder,
                       rlim_t limit)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small{limit, limit};
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        FileSaving::WriteKeepingIdentity(newBytes, page, keptFolder);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// "page.html" in Tree afresh, holding Old, with a second name "page.html.2" (so it is written in
// place); its path, empty when the link could not be made.
QString linkedPage(const TempTree &tree, const QByteArray &old)
{
    const QString page = tree.path(QStringLiteral("page.html"));
    QFile::remove(page);
    QFile::remove(page + QStringLiteral(".2"));
    tree.write(QStringLiteral("page.html"), old);
    const bool linked =
        ::link(QFile::encodeName(page).constData(), QFile::encodeName(page + QStringLiteral(".2")).constData()) == 0;
    return linked ? page : QString();
}

QStringList keptCopies(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// A save in place cut short by the end of its process leaves the page part new, part old; the next
// start finds the kept copy, puts the old text back in place (the page's other name sees it) and
// lists the page. A save that ended whole, or a page gone since, leaves nothing to mend; the copy
// of a program still running is not touched. The old text goes back also onto a full disk, as it
// takes no more room than the mixed page has (a small tmpfs: the mixed page is made on the disk of
// the tree, where a limit on file sizes can end the write midway, and moved there).
TEST_F(FileSavingTest, ASaveCutShortIsMendedFromItsKeptCopy)
{
    FullDisk disk(tree);
    const QByteArray old = QByteArray("<p>the old text of the page</p>\n").repeated(1000);
    const QByteArray newBytes = QByteArray("<P>THE NEW TEXT</P>\n").repeated(5000);
    // What happened since the kill; the page the kept copy names then.
    using After = std::function<QString(const QString &page, const QString &copy, const QByteArray &mixed)>;
    const auto nothing = [](const QString &page, const QString &, const QByteArray &) { return page; };
    struct Case {
        const char *name;
        After after;
        bool listed;
        bool copyStays;
    };
    const Case cases[] = {
        {"left mixed", nothing, true, false},
        {"saved whole since",
         [&](const QString &page, const QString &, const QByteArray &) {
             GeneralUtils::WriteFileText(newBytes, page);
             return page;
         },
         false, false},
        {"removed since",
         [](const QString &page, const QString &, const QByteArray &) {
             QFile::remove(page);
             return page;
         },
         false, false},
        {"of a program still running",
         [](const QString &page, const QString &copy, const QByteArray &) {
             QFile::rename(copy, QFileInfo(copy).path() + QStringLiteral("/.saved.%1-abc.tmp").arg(::getpid()));
             return page;
         },
         false, true},
        {"on a full disk",
         [&](const QString &, const QString &copy, const QByteArray &mixed) {
             const QString moved = disk.folder() + QStringLiteral("page.html");
             QFile::remove(moved);
             QFile::remove(moved + QStringLiteral(".2"));
             QFile file(moved);
             if (!file.open(QIODevice::WriteOnly) || file.write(mixed) != mixed.size())
                 return QString();
             file.close();
             ::link(QFile::encodeName(moved).constData(), QFile::encodeName(moved + QStringLiteral(".2")).constData());
             // The kept copy's header: a line, then the length of the file's name and the name.
             QFile record(copy);
             if (!record.open(QIODevice::ReadWrite))
                 return QString();
             QByteArray bytes = record.readAll();
             const qsizetype at = bytes.indexOf('\n') + 1;
             const QByteArray name = QFile::encodeName(moved);
             char length[4];
             qToBigEndian<quint32>(quint32(name.size()), length);
             bytes.replace(at, 4 + qFromBigEndian<quint32>(bytes.constData() + at), QByteArray(length, 4) + name);
             record.resize(0);
             record.write(bytes);
             record.close();
             disk.fill();
             return moved;
         },
         true, false},
    };
    // The new text in pieces as the writer takes them, more than one call of the system writes.
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0; at < newBytes.size(); at += 7)
        pieces << QByteArrayView(newBytes).sliced(at, std::min<qsizetype>(7, newBytes.size() - at));
    for (const bool inPieces : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inPieces ? ", written in pieces" : ""));
            if (QByteArrayView(c.name).contains("disk") && !disk.mounted())
                continue;
            const QString page = linkedPage(tree, old);
            ASSERT_FALSE(page.isEmpty());
            const QString kept = tree.makeDir(QStringLiteral("kept"));
            for (const QString &name : keptCopies(kept))
                QFile::remove(kept + QLatin1Char('/') + name);

            ASSERT_TRUE(writeKilledMidway(inPieces ? pieces : QList<QByteArrayView>{newBytes}, page, kept, 48 * 1024));
            const QByteArray mixed = tree.read(QStringLiteral("page.html"));
            ASSERT_EQ(mixed.size(), 48 * 1024) << "the kill came in the middle of the write";
            ASSERT_EQ(keptCopies(kept).size(), 1);
            const QString named = c.after(page, kept + QLatin1Char('/') + keptCopies(kept).first(), mixed);
            ASSERT_FALSE(named.isEmpty());

            const QList<FileSaving::UnfinishedSave> found = FileSaving::RecoverUnfinishedSaves(kept);
            if (c.listed) {
                ASSERT_EQ(found.size(), 1);
                EXPECT_EQ(found[0].fileName, named);
                EXPECT_TRUE(found[0].restored) << found[0].error.toStdString();
                QFile mended(named + QStringLiteral(".2"));
                ASSERT_TRUE(mended.open(QIODevice::ReadOnly));
                EXPECT_TRUE(mended.readAll() == old) << "the old text is not back under the other name";
            } else {
                EXPECT_TRUE(found.isEmpty());
            }
            EXPECT_EQ(keptCopies(kept).size(), c.copyStays ? 1 : 0);
        }
    }
}

// The copy of the old bytes cannot be kept (its folder is on a full disk): the page is not touched.
TEST_F(FileSavingTest, AFullDiskForTheKeptCopyLeavesThePageUntouched)
{
    FullDisk disk(tree);
    if (!disk.mounted() || !disk.fill())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString page = tree.write(QStringLiteral("page.html"), "old text of the page");
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + QStringLiteral(".2")).constData()), 0);
    const FileSaving::Outcome outcome = FileSaving::WriteKeepingIdentity("new", page, disk.folder());
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("No space left on device"))) << outcome.error.toStdString();
    EXPECT_EQ(tree.read(QStringLiteral("page.html")), "old text of the page");
}

// A save in place whose process ended while it kept the old bytes (its copy is only a part of them)
// has not touched the page: the next start leaves the page as it is and drops the part of a copy.
// Once the page was left mixed and then written by another program, the start leaves that alone
// too, and sets the old text apart as a file of its own.
TEST_F(FileSavingTest, OnlyAPageAsTheSaveLeftItIsMended)
{
    const QByteArray old = QByteArray("<p>the old text of the page</p>\n").repeated(1000);
    const QByteArray newBytes = QByteArray("<P>THE NEW TEXT</P>\n").repeated(5000);
    const QByteArray others = "<p>written by another program</p>\n";
    struct Case {
        const char *name;
        rlim_t limit;
        bool changedSince;
    };
    const Case cases[] = {
        {"ended while keeping the old bytes", 16 * 1024, false},
        {"ended while keeping the old bytes, then written by another program", 16 * 1024, true},
        {"ended while writing, then written by another program", 48 * 1024, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = linkedPage(tree, old);
        ASSERT_FALSE(page.isEmpty());
        const QString kept = tree.makeDir(QStringLiteral("kept"));
        QDir(kept).removeRecursively();
        QDir().mkpath(kept);

        ASSERT_TRUE(writeKilledMidway({newBytes}, page, kept, c.limit));
        ASSERT_EQ(keptCopies(kept).size(), 1);
        const bool copyWhole = c.limit > 40 * 1024;
        if (!copyWhole)
            ASSERT_EQ(tree.read(QStringLiteral("page.html")), old) << "the page was touched before its copy was kept";
        if (c.changedSince) {
            QFile file(page);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            file.write(others);
        }

        const QList<FileSaving::UnfinishedSave> found = FileSaving::RecoverUnfinishedSaves(kept);
        EXPECT_EQ(tree.read(QStringLiteral("page.html.2")), c.changedSince ? others : old);
        if (!copyWhole) {
            EXPECT_TRUE(found.isEmpty());
            EXPECT_TRUE(keptCopies(kept).isEmpty());
            continue;
        }
        ASSERT_EQ(found.size(), 1);
        EXPECT_FALSE(found[0].restored);
        EXPECT_TRUE(found[0].changedSince);
        EXPECT_TRUE(found[0].error.isEmpty()) << found[0].error.toStdString();
        QFile apart(found[0].keptCopy);
        ASSERT_TRUE(apart.open(QIODevice::ReadOnly)) << found[0].keptCopy.toStdString();
        EXPECT_TRUE(apart.readAll() == old);
        EXPECT_EQ(keptCopies(kept), QStringList{QFileInfo(found[0].keptCopy).fileName()}) << "the record stays";
    }
}

// The old text of a page changed since cannot be set apart (the backup folder is on a full disk):
// the record stays, and the reason is given.
TEST_F(FileSavingTest, AFullDiskKeepsTheRecordOfAPageChangedSince)
{
    FullDisk disk(tree);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QByteArray old = QByteArray("<p>the old text of the page</p>\n").repeated(1000);
    const QString page = tree.write(QStringLiteral("page.html"), old);
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + QStringLiteral(".2")).constData()), 0);
    const QString kept = tree.makeDir(QStringLiteral("kept"));
    ASSERT_TRUE(writeKilledMidway({QByteArray("<P>THE NEW TEXT</P>\n").repeated(5000)}, page, kept, 48 * 1024));
    ASSERT_EQ(keptCopies(kept).size(), 1);
    const QString record = disk.folder() + keptCopies(kept).first();
    ASSERT_TRUE(QFile::rename(kept + QLatin1Char('/') + keptCopies(kept).first(), record));
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write("<p>written by another program</p>\n");
    }
    ASSERT_TRUE(disk.fill());

    const QList<FileSaving::UnfinishedSave> found = FileSaving::RecoverUnfinishedSaves(disk.folder());
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].changedSince);
    EXPECT_TRUE(found[0].error.contains(QStringLiteral("No space left on device"))) << found[0].error.toStdString();
    EXPECT_EQ(found[0].keptCopy, record);
    EXPECT_TRUE(QFileInfo::exists(record));
    EXPECT_EQ(tree.read(QStringLiteral("page.html")), "<p>written by another program</p>\n");
}

// A file set aside keeps its bytes under the new name and never takes the place of another file.
TEST_F(FileSavingTest, AFileSetAsideNeverReplacesAnother)
{
    const QString file = tree.write(QStringLiteral("toolbar.dat"), "first");
    tree.write(QStringLiteral("toolbar.dat.damaged"), "kept before");
    EXPECT_EQ(GeneralUtils::SetFileAside(file, QStringLiteral(".damaged")), file + QStringLiteral(".damaged 2"));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(tree.read(QStringLiteral("toolbar.dat.damaged")), "kept before");
    EXPECT_EQ(tree.read(QStringLiteral("toolbar.dat.damaged 2")), "first");
    EXPECT_TRUE(GeneralUtils::SetFileAside(file, QStringLiteral(".damaged")).isEmpty()) << "nothing is left to set aside";
}
