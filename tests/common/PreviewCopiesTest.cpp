// The preview copies as files: made only where nothing is, never written through a link or into a
// file that took the name, nothing half written on a full disk, and the copies of a killed run
// found through its record and removed at the next start.
#include "common/PreviewCopies.h"
#include "common/TemporaryFiles.h"
#include "support/FullDisk.h"
#include "support/KilledWriter.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PreviewCopies::Status;

// The entries of Folder, hidden ones included, links not followed.
QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString recordName()
{
    return QStringLiteral(".~copies") + QString::number(::getpid()) + QStringLiteral(".lst");
}

// A page's folder and a user folder, with every copy a test made removed at its end.
struct CopyFolders {
    TempTree tree;
    QString site = tree.makeDir(QStringLiteral("site")) + QLatin1Char('/');
    QString user = tree.makeDir(QStringLiteral("user")) + QLatin1Char('/');
    QStringList made;

    QString newName()
    {
        made << TemporaryFiles::NewPreviewCopyName(site);
        return made.last();
    }
    ~CopyFolders()
    {
        for (const QString &copy : made)
            PreviewCopies::Remove(copy);
    }
};

} // namespace

// What another program may have put at the copy's name, before the copy is made or after: it is
// never written, not waited on, and stays as it was; the caller is told to take another name.
TEST(PreviewCopies, ANameAnotherFileHoldsIsNeverWrittenThrough)
{
    struct Row {
        const char *name;
        bool madeFirst; // the copy was made before the name was taken
        std::function<bool(const QString &path, const QString &victim)> take;
    };
    const QList<Row> rows{
        {"a link to another file, before the copy", false,
         [](const QString &path, const QString &victim) { return QFile::link(victim, path); }},
        {"a link to another file, in place of the copy", true,
         [](const QString &path, const QString &victim) { return QFile::remove(path) && QFile::link(victim, path); }},
        {"a hard link of another file, in place of the copy", true,
         [](const QString &path, const QString &victim) {
             return QFile::remove(path) && ::link(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()) == 0;
         }},
        {"a named pipe, in place of the copy", true,
         [](const QString &path, const QString &) {
             return QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
        {"a link that leads nowhere, before the copy", false,
         [](const QString &path, const QString &folder) { return QFile::link(folder + QStringLiteral(".gone"), path); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CopyFolders folders;
        const QString victim = folders.tree.write(QStringLiteral("victim.txt"), "the victim's own text\n");
        const QString copy = folders.newName();
        if (row.madeFirst)
            ASSERT_EQ(PreviewCopies::Write(copy, "<p>first</p>", folders.user).status, Status::Written);
        ASSERT_TRUE(row.take(copy, victim));

        const PreviewCopies::Outcome outcome = PreviewCopies::Write(copy, "<p>page</p>", folders.user);

        EXPECT_EQ(outcome.status, Status::NameTaken);
        EXPECT_EQ(folders.tree.read(QStringLiteral("victim.txt")), "the victim's own text\n");
        EXPECT_FALSE(PreviewCopies::Made(copy));
        // Removing it is not the program's to do either.
        PreviewCopies::Remove(copy);
        EXPECT_TRUE(QFileInfo(copy).isSymLink() || QFileInfo::exists(copy));
        // A new name is made and written as ever.
        const QString other = folders.newName();
        EXPECT_EQ(PreviewCopies::Write(other, "<p>page</p>", folders.user).status, Status::Written);
        EXPECT_EQ(folders.tree.read(QStringLiteral("site/") + QFileInfo(other).fileName()), "<p>page</p>");
    }
}

// A copy the run made is written again in place (the same file) and goes when removed; with the
// last copy removed the record of the run's copies goes too.
TEST(PreviewCopies, ACopyIsRewrittenAsTheSameFileAndItsRecordGoesWithTheLastCopy)
{
    CopyFolders folders;
    const QString first = folders.newName();
    const QString second = folders.newName();
    ASSERT_EQ(PreviewCopies::Write(first, "<p>one</p>", folders.user).status, Status::Written);
    struct stat before {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(first).constData(), &before), 0);
    EXPECT_EQ(before.st_mode & 0777, 0600u);
    EXPECT_EQ(entriesIn(folders.user), QStringList{recordName()});
    ASSERT_EQ(PreviewCopies::Write(second, "<p>two</p>", folders.user).status, Status::Written);

    ASSERT_EQ(PreviewCopies::Write(first, "<p>one again</p>", folders.user).status, Status::Written);
    struct stat after {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(first).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(folders.tree.read(QStringLiteral("site/") + QFileInfo(first).fileName()), "<p>one again</p>");

    PreviewCopies::Remove(first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(entriesIn(folders.user), QStringList{recordName()});
    PreviewCopies::Remove(second);
    EXPECT_TRUE(entriesIn(folders.site).isEmpty()) << entriesIn(folders.site).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(entriesIn(folders.user).isEmpty()) << entriesIn(folders.user).join(QLatin1Char(' ')).toStdString();
}

// The copy's folder, or the user folder that keeps the record, on a full disk: the write fails with
// the system's reason and leaves no copy, whole or in part, and no entry of the record.
TEST(PreviewCopies, OnAFullDiskNoCopyIsLeftAndTheReasonIsGiven)
{
    struct Row {
        const char *name;
        bool copyOnDisk;   // else the record is on the full disk
        bool madeFirst;    // the copy was made before the disk filled up
    };
    const Row rows[] = {
        {"a new copy in a full folder", true, false},
        {"a copy written again once its folder is full", true, true},
        {"a new copy whose record cannot be written", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CopyFolders folders;
        FullDisk disk(folders.tree);
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here";
        const QString copyFolder = row.copyOnDisk ? disk.folder() : folders.site;
        const QString recordFolder = row.copyOnDisk ? folders.user : disk.folder();
        folders.made << TemporaryFiles::NewPreviewCopyName(copyFolder);
        const QString copy = folders.made.last();
        if (row.madeFirst)
            ASSERT_EQ(PreviewCopies::Write(copy, "<p>first</p>", recordFolder).status, Status::Written);
        ASSERT_TRUE(disk.fill());

        const PreviewCopies::Outcome outcome = PreviewCopies::Write(copy, QByteArray(20000, 'p'), recordFolder);

        EXPECT_EQ(outcome.status, Status::Failed);
        EXPECT_EQ(outcome.error, QStringLiteral("No space left on device"));
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_FALSE(PreviewCopies::Made(copy));
        const QStringList left = entriesIn(disk.folder());
        EXPECT_EQ(left, QStringList{QStringLiteral("filler")}) << left.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(entriesIn(folders.user).isEmpty()) << entriesIn(folders.user).join(QLatin1Char(' ')).toStdString();
    }
}

// A run killed with copies made: its record names them; the next start removes those that are
// still copies of that run (files, not links, named as its copies) and the record, and leaves
// everything else, the records of running programs included.
TEST(PreviewCopies, TheCopiesOfAKilledRunAreRemovedThroughItsRecord)
{
    TempTree tree;
    const QString site = tree.makeDir(QStringLiteral("site"));
    const QString other = tree.makeDir(QStringLiteral("elsewhere"));
    const QString user = tree.makeDir(QStringLiteral("user"));
    tree.write(QStringLiteral("site/page.html"), "the page");
    const QString victim = tree.write(QStringLiteral("victim.txt"), "kept");
    // Two copies in two folders, a name of its that is now a link, a file of the user's listed,
    // and an entry cut short by the kill.
    const QString script =
        QStringLiteral("u='%1'; o='%2'; v='%3'; r=\"$u/.~copies$$.lst\"; "
                       "printf '%s\\0' \"$1/.~tmp$$-aB3xY9.html\" \"$o/.~tmp$$-Zz9qQ1.html\" "
                       "\"$1/.~tmp$$-link01.html\" \"$1/page.html\" > \"$r\"; "
                       "printf '%s' \"$1/.~tmp$$-cutcut.html\" >> \"$r\"; "
                       "echo copy > \"$1/.~tmp$$-aB3xY9.html\"; echo copy > \"$o/.~tmp$$-Zz9qQ1.html\"; "
                       "echo cut > \"$1/.~tmp$$-cutcut.html\"; ln -s \"$v\" \"$1/.~tmp$$-link01.html\"")
            .arg(user, other, victim);
    const qint64 killed = RunKilledWriter(site, script);
    ASSERT_GT(killed, 0);
    const QString dead = QString::number(killed);
    // The record of a running program (this one's parent) stays with what it names.
    const QString runningCopy = site + QStringLiteral("/.~tmp") + QString::number(::getppid()) + QStringLiteral("-rUnNiN.html");
    tree.write(QStringLiteral("site/") + QFileInfo(runningCopy).fileName(), "running");
    tree.write(QStringLiteral("user/.~copies") + QString::number(::getppid()) + QStringLiteral(".lst"),
               QFile::encodeName(runningCopy) + '\0');

    EXPECT_EQ(PreviewCopies::RemoveCopiesOfEndedRuns(user), 2);

    EXPECT_EQ(entriesIn(other), QStringList());
    QStringList kept{QStringLiteral(".~tmp") + dead + QStringLiteral("-cutcut.html"),
                     QStringLiteral(".~tmp") + dead + QStringLiteral("-link01.html"), QFileInfo(runningCopy).fileName(),
                     QStringLiteral("page.html")};
    kept.sort();
    EXPECT_EQ(entriesIn(site), kept);
    EXPECT_EQ(entriesIn(user), QStringList{QStringLiteral(".~copies") + QString::number(::getppid()) + QStringLiteral(".lst")});
    EXPECT_EQ(tree.read(QStringLiteral("victim.txt")), "kept");
}
