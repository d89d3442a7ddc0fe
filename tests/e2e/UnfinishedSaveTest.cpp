// A save of a page with a second hard link (written in place, so that both names keep seeing one
// file) killed at the first write of the real program: the page is left part new and part old, and
// the next start puts its old text back, keeps the two names one file and says so.
#include "RunningProgram.h"
#include "commands/CommandNumbers.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat statOf(const QString &path)
{
    struct stat info {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

class UnfinishedSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = ProgramEnvironment(tree);
        home = tree.path(QStringLiteral("home"));
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\r\nShowTipOfTheDay=0\r\n");
    }

    TempTree tree;
    QString home;
    QProcessEnvironment env;
};

} // namespace

TEST_F(UnfinishedSaveTest, APageKilledInTheMiddleOfItsSaveGetsItsOldTextBackAtTheNextStart)
{
    QByteArray old = "<html><body>\r\n";
    while (old.size() < 512 * 1024)
        old += "<p>a paragraph of the page, in lower case</p>\r\n";
    old += "</body></html>\r\n";
    tree.write(QStringLiteral("site/p.html"), old);
    const QString page = QDir(tree.path(QStringLiteral("site"))).canonicalPath() + QStringLiteral("/p.html");
    const QString link = QDir(tree.path(QStringLiteral("site"))).canonicalPath() + QStringLiteral("/p-link.html");
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(link).constData()), 0);
    const ino_t inode = statOf(page).st_ino;

    // Select All, Convert to UPPERCASE and Save, killed at the first write to the page.
    {
        QProcessEnvironment killed = env;
        killed.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELVOR_KILL_AT_FIRST_WRITE));
        killed.insert(QStringLiteral("VELVOR_TEST_KILL_AT_WRITE"), page);
        killed.insert(QStringLiteral("VELVOR_START_COMMANDS"),
                      QStringLiteral("%1,%2,%3").arg(Cmd::SelectAll).arg(Cmd::Uppercase).arg(Cmd::Save));
        RunningProgram program(killed, {page}, tree.path());
        ASSERT_TRUE(program.finishes()) << program.threadReport();
        ASSERT_EQ(program.process().exitStatus(), QProcess::CrashExit) << program.endReport();
        ASSERT_EQ(program.process().exitCode(), SIGKILL) << program.endReport();
    }
    // The kill left the page mixed: its start new, the rest old.
    const QByteArray mixed = tree.read(QStringLiteral("site/p.html"));
    ASSERT_NE(mixed, old);
    ASSERT_TRUE(mixed.startsWith("<HTML><BODY>")) << mixed.left(40).toStdString();
    ASSERT_TRUE(mixed.endsWith(old.right(1000)));

    // The next start, which exits at once.
    env.insert(QStringLiteral("VELVOR_START_COMMANDS"), QString::number(Cmd::Exit));
    RunningProgram next(env, {}, tree.path());
    ASSERT_TRUE(next.finishes()) << next.threadReport();
    EXPECT_EQ(next.process().exitStatus(), QProcess::NormalExit) << next.endReport();

    EXPECT_TRUE(tree.read(QStringLiteral("site/p.html")) == old) << "the page is not its old text again";
    EXPECT_EQ(statOf(page).st_ino, inode);
    EXPECT_EQ(statOf(link).st_ino, inode) << "the second name no longer sees the page";
    EXPECT_EQ(statOf(page).st_nlink, 2u);
    const QString told = QString::fromUtf8(tree.read(QStringLiteral("prompts.log")));
    EXPECT_TRUE(told.contains(QStringLiteral("Unfinished Save\t"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\\n") + page + QStringLiteral("\\nIts previous content has been put back.")))
        << told.toStdString();
    // Nothing of the save is left to mend.
    EXPECT_TRUE(QDir(home + QStringLiteral("/kept-copies")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
