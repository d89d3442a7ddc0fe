// The program's temporary files beside the user's: their names, and the removal of those left by a
// run that was killed, on real folders with files left by real processes that were killed.
#include "common/TemporaryFiles.h"
#include "common/ByteKeepingText.h"
#include "common/FileSaving.h"
#include "support/KilledWriter.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The names of a folder as the file system holds them (Qt leaves out names that are not UTF-8).
QList<QByteArray> rawNamesIn(const QString &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QByteArray(entry->d_name));
    ::closedir(dir);
    return names;
}

} // namespace

TEST(TemporaryFiles, TheProgramsOwnNamesAreToldFromTheUsersFiles)
{
    struct Row {
        const char *name;
        bool temporary;
    };
    const Row rows[] = {
        {".~tmp4711-aB3xY9.html", true},
        {".page.html.4711-k3j2z.tmp", true},
        {"..~tmp4711-aB3xY9.html.4711-k3j2z.tmp", true}, // a save of a preview copy
        {"~tmp4711-aB3xY9.html", false},                 // shown: may be the user's
        {"~tmpAB12cd.html", false},
        {".~tmp4711-abc.html", false}, // not the copy's unique part
        {".~tmp-abcdef.html", false},
        {".~tmpx711-abcdef.html", false},
        {".page.html.k3j2z.tmp", false}, // no process number
        {".page.html.4711-K3J2Z.tmp", false},
        {".4711-k3j2z.tmp", false},
        {"page.html", false},
        {".bashrc", false},
        {".tmp", false},
        {"..tmp", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(TemporaryFiles::IsTemporaryName(QString::fromLatin1(row.name)), row.temporary) << row.name;
    // The names the program makes are recognised.
    const QString copyName = TemporaryFiles::NewPreviewCopyName(QStringLiteral("/site"));
    EXPECT_TRUE(copyName.startsWith(QStringLiteral("/site/.~tmp"))) << copyName.toStdString();
    EXPECT_TRUE(TemporaryFiles::IsTemporaryName(copyName.mid(6))) << copyName.toStdString();
    const QByteArray saveName = TemporaryFiles::SaveTemporaryName("/site", "page.html");
    EXPECT_TRUE(saveName.startsWith("/site/.page.html."));
    EXPECT_TRUE(TemporaryFiles::IsTemporaryName(QString::fromLatin1(saveName.mid(6))));
}

TEST(TemporaryFiles, LeftoversOfKilledRunsGoAndNothingElse)
{
    TempTree tree;
    const QString site = tree.makeDir(QStringLiteral("site"));
    const QString own = QString::number(::getpid());
    // A killed run's preview copy and the new files of its saves of two documents.
    const qint64 killed = RunKilledWriter(site,
                                          QStringLiteral("echo x > \"$1/.~tmp$$-aB3xY9.html\"; "
                                                         "head -c 100000 /dev/zero > \"$1/.page.html.$$-k3j2z.tmp\"; "
                                                         "echo x > \"$1/.other.html.$$-k3j2z.tmp\"; "
                                                         "echo x > \"$1/~tmp$$-aB3xY9.html\""));
    const QString dead = QString::number(killed);
    // Those of this running program, of a program of another user and the user's own files.
    for (const QString &name :
         {QStringLiteral(".~tmp") + own + QStringLiteral("-aB3xY9.html"),
          QStringLiteral(".page.html.") + own + QStringLiteral("-abc.tmp"), QStringLiteral(".~tmp1-aB3xY9.html"),
          QStringLiteral("page.html"), QStringLiteral(".page.html.bak.tmp")})
        tree.write(QStringLiteral("site/") + name, "kept");

    EXPECT_EQ(TemporaryFiles::RemoveLeftovers(site + QStringLiteral("/page.html")), 2);
    QStringList expected{QStringLiteral(".other.html.") + dead + QStringLiteral("-k3j2z.tmp"),
                         QStringLiteral(".~tmp") + own + QStringLiteral("-aB3xY9.html"),
                         QStringLiteral(".~tmp1-aB3xY9.html"),
                         QStringLiteral(".page.html.") + own + QStringLiteral("-abc.tmp"),
                         QStringLiteral(".page.html.bak.tmp"),
                         QStringLiteral("page.html"),
                         QStringLiteral("~tmp") + dead + QStringLiteral("-aB3xY9.html")};
    expected.sort();
    EXPECT_EQ(namesIn(site), expected);
    // The other document's leftover goes with that document.
    EXPECT_EQ(TemporaryFiles::RemoveLeftovers(site + QStringLiteral("/other.html")), 1);
    EXPECT_FALSE(namesIn(site).contains(QStringLiteral(".other.html.") + dead + QStringLiteral("-k3j2z.tmp")));
}

TEST(TemporaryFiles, ALatin1NamedDocumentsLeftoverIsFound)
{
    TempTree tree;
    const QString site = tree.makeDir(QStringLiteral("site"));
    const qint64 killed = RunKilledWriter(
        site, QStringLiteral("n=$(printf 'caf\\351.html'); printf x > \"$1/.$n.$$-k3j2z.tmp\""));
    const QByteArray leftover = ".caf\xe9.html." + QByteArray::number(killed) + "-k3j2z.tmp";
    ASSERT_EQ(rawNamesIn(site), QList<QByteArray>{leftover});
    const QString document = site + QLatin1Char('/') + ByteKeepingText::DecodeFileName("caf\xe9.html");
    EXPECT_EQ(TemporaryFiles::RemoveLeftovers(document), 1);
    EXPECT_TRUE(rawNamesIn(site).isEmpty());
}

TEST(TemporaryFiles, ASaveLeavesNoNewFileBehind)
{
    TempTree tree;
    const QString page = tree.write(QStringLiteral("site/page.html"), "old");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(FileSaving::WriteKeepingIdentity("new", page, tree.makeDir(QStringLiteral("backup"))).ok);
    EXPECT_EQ(namesIn(tree.path(QStringLiteral("site"))), QStringList{QStringLiteral("page.html")});
}
