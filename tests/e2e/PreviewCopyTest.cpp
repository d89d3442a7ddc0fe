// The hidden preview copy of a page, met by the real program's start and preview: opening a page
// and leaving the program idle (when it makes the visual editor ready) writes nothing beside the
// page; a copy a killed run left is removed at the next start, wherever it is; a link another
// program plants at the copy's name is never written through; and a working folder on a full disk
// leaves an untitled page's copy to the private temporary folder, with no message.
#include "RunningProgram.h"
#include "support/FullDisk.h"
#include "support/TempTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

const QByteArray pageText = "<html><body><p>a page</p></body></html>\n";

// A user folder, a page in a folder of its own, and the environment of the program started on the
// tests' platform, its open and prompt logs in the tree and its temporary folder there too.
class PreviewCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = ProgramEnvironment(tree);
        home = tree.path(QStringLiteral("home"));
        tmp = tree.makeDir(QStringLiteral("tmp"));
        env.insert(QStringLiteral("TMPDIR"), tmp);
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\nShowTipOfTheDay=0\n");
        page = tree.write(QStringLiteral("site/page.html"), pageText);
        site = QFileInfo(page).absolutePath();
    }

    bool opened() const { return tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(page)); }
    QByteArray prompts() const { return tree.read(QStringLiteral("prompts.log")); }

    // The entries of Folder other than those named, hidden ones included, links not followed.
    static QStringList entriesOf(const QString &folder, const QStringList &besides = {})
    {
        QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : besides)
            names.removeAll(name);
        return names;
    }

    // The regular files named as preview copies below Folder, with their folders.
    static QStringList copiesBelow(const QString &folder)
    {
        QStringList copies;
        QDirIterator it(folder, {QStringLiteral(".~tmp*.html")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            copies << it.next();
        return copies;
    }

    void endNormally(RunningProgram &program)
    {
        program.signal(SIGTERM);
        ASSERT_TRUE(program.finishes());
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    }

    TempTree tree;
    QString home, tmp, page, site;
    QProcessEnvironment env;
};

bool xdotoolRuns(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(GenerousWaitMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

// The program left alone after it opened the page makes the visual editor ready for it (its page
// engine runs then); the page's folder still holds the page alone two seconds after that.
TEST_F(PreviewCopyTest, OpeningAPageAndStayingIdleWritesNothingBesideIt)
{
    RunningProgram program(env, {page}, tree.path(), true);
    const qint64 group = program.process().processId();
    ASSERT_TRUE(waitUntil([&] { return (opened() && pageEngineRunsInGroup(group)) || !program.running(); }))
        << "no page engine was started while the program was idle";
    ASSERT_TRUE(program.running()) << program.endReport();
    pauseFor(2000);

    EXPECT_EQ(entriesOf(site).join(QLatin1Char(' ')).toStdString(), "page.html");
    endNormally(program);
    EXPECT_EQ(prompts(), QByteArray());
}

// A run killed while its split preview showed the page leaves the page's copy; the next start,
// which opens nothing of that folder, removes it, and the record that named it.
TEST_F(PreviewCopyTest, ACopyLeftByAKilledRunIsRemovedAtTheNextStart)
{
    QProcessEnvironment previewing = env;
    previewing.insert(QStringLiteral("VELVOR_START_COMMANDS"), QStringLiteral("20312")); // Split Screen Preview
    {
        RunningProgram program(previewing, {page}, tree.path(), true);
        ASSERT_TRUE(waitUntil([&] { return !entriesOf(site, {QStringLiteral("page.html")}).isEmpty() || !program.running(); }))
            << "the split preview made no copy";
        ASSERT_TRUE(program.running()) << program.endReport();
        program.signalGroup(SIGKILL);
        ASSERT_TRUE(program.finishes());
    }
    const QStringList left = entriesOf(site, {QStringLiteral("page.html")});
    ASSERT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(left.first().startsWith(QStringLiteral(".~tmp"))) << left.first().toStdString();

    QProcessEnvironment exiting = env;
    exiting.insert(QStringLiteral("VELVOR_START_COMMANDS"), QStringLiteral("20101")); // Exit
    RunningProgram next(exiting, {}, tree.path(), true);
    ASSERT_TRUE(next.finishes()) << "the program did not start and exit\n" << next.threadReport();
    EXPECT_EQ(next.process().exitStatus(), QProcess::NormalExit) << next.endReport();

    EXPECT_EQ(entriesOf(site).join(QLatin1Char(' ')).toStdString(), "page.html");
    // Nor is the record of the killed run's copies left in the user folder.
    for (const QString &name : entriesOf(home))
        EXPECT_FALSE(name.startsWith(QStringLiteral(".~"))) << name.toStdString();
}

// The split preview has made the page's copy; another program puts a link to a file of its own in
// its place. The text typed next reaches the preview through a new copy, and the link's target
// keeps its bytes.
TEST_F(PreviewCopyTest, ALinkPlantedAtTheCopysNameIsNeverWrittenThrough)
{
    if (TestPlatform() != QLatin1String("xcb"))
        GTEST_SKIP() << "types into the window: only on a display";
    const QString victim = tree.write(QStringLiteral("victim.txt"), "the victim's own text\n");
    QProcessEnvironment previewing = env;
    previewing.insert(QStringLiteral("VELVOR_START_COMMANDS"), QStringLiteral("20312")); // Split Screen Preview
    RunningProgram program(previewing, {page}, tree.path(), true);
    QStringList copy;
    ASSERT_TRUE(waitUntil([&] {
        copy = entriesOf(site, {QStringLiteral("page.html")});
        return (!copy.isEmpty() && opened()) || !program.running();
    })) << "the split preview made no copy";
    ASSERT_TRUE(program.running()) << program.endReport();
    ASSERT_EQ(copy.size(), 1);
    const QString copyPath = site + QLatin1Char('/') + copy.first();
    ASSERT_TRUE(QFile::remove(copyPath));
    ASSERT_TRUE(QFile::link(victim, copyPath));

    // A letter typed into the page refreshes the split preview a second later.
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(program.process().processId()),
                                             QStringLiteral("--name"), QStringLiteral("^Velvor HTML Editor")});
    ASSERT_TRUE(search.waitForFinished(GenerousWaitMs));
    const QStringList windows = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(windows.size(), 1);
    ASSERT_TRUE(xdotoolRuns({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first()}));
    // A click into the code first: the split preview's page may have taken the keyboard.
    ASSERT_TRUE(xdotoolRuns({QStringLiteral("mousemove"), QStringLiteral("--window"), windows.first(),
                             QStringLiteral("400"), QStringLiteral("150"), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(xdotoolRuns({QStringLiteral("key"), QStringLiteral("ctrl+End"), QStringLiteral("q")}));

    QStringList newCopies;
    const bool written = waitUntil(
        [&] {
        newCopies = copiesBelow(site);
        return !newCopies.isEmpty() || tree.read(QStringLiteral("victim.txt")) != "the victim's own text\n"
               || !program.running();
        },
        30000);
    ASSERT_TRUE(program.running()) << program.endReport();
    EXPECT_EQ(tree.read(QStringLiteral("victim.txt")), "the victim's own text\n");
    EXPECT_TRUE(QFileInfo(copyPath).isSymLink());
    ASSERT_TRUE(written) << "no copy was written for the typed letter; the folder holds "
                         << entriesOf(site).join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(newCopies.size(), 1) << newCopies.join(QLatin1Char(' ')).toStdString();
    QFile fresh(newCopies.first());
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fresh.readAll().contains("q")) << "the new copy lacks the typed letter";
    EXPECT_EQ(prompts(), QByteArray());
    // The page is changed: an end by request would ask whether to save it.
    program.signalGroup(SIGKILL);
    EXPECT_TRUE(program.finishes());
}

// The working folder is on a full disk: the split preview of a new untitled page makes its copy in
// the program's private temporary folder instead, and says nothing.
TEST_F(PreviewCopyTest, AFullWorkingFolderLeavesAnUntitledPagesCopyToThePrivateFolder)
{
    FullDisk disk(tree, QStringLiteral("working"));
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    ASSERT_TRUE(disk.fill());
    tree.write(QStringLiteral("home/brisk.ini"), "[General]\nShowTipOfTheDay=0\nStartDocMode=1\n[Folders]\nStartupFolder="
                                                     + QFile::encodeName(disk.folder()) + "\n");
    QProcessEnvironment previewing = env;
    previewing.insert(QStringLiteral("VELVOR_START_COMMANDS"), QStringLiteral("20312")); // Split Screen Preview
    RunningProgram program(previewing, {}, tree.path(), true);
    QStringList copies;
    ASSERT_TRUE(waitUntil([&] {
        copies = copiesBelow(tmp);
        return !copies.isEmpty() || !prompts().isEmpty() || !program.running();
    }));
    ASSERT_TRUE(program.running()) << program.endReport();
    EXPECT_EQ(prompts(), QByteArray());
    ASSERT_EQ(copies.size(), 1) << "no copy in the private folder";
    QFile copy(copies.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().contains("<body")) << "the copy does not hold the new page";
    EXPECT_TRUE(copiesBelow(disk.folder()).isEmpty());
    endNormally(program);
}
