// Runs the real program on the tests' platform (offscreen unless they run on a display) and ends it
// with a signal, as a desktop session, `timeout` or a service manager would: the program closes the
// normal way and writes its settings, promptly.
#include "RunningProgram.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// The boxes a run would show: on the screen, where one would wait for an answer for ever, or
// logged, where it is seen.
struct BoxesCase {
    const char *name;
    bool promptLog;
};
constexpr BoxesCase boxesOnTheScreenOrLogged[] = {{"boxes on the screen", false}, {"prompts logged", true}};

// A private user folder and a page to open; the program reports each document it opens.
class ShutdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = ProgramEnvironment(tree);
        home = tree.path(QStringLiteral("home"));
        // A fresh user folder would show the Tip of the Day, a modal box the close would wait behind.
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\nShowTipOfTheDay=0\n");
        page = tree.write(QStringLiteral("site/page.html"), "<html><body><p>a page</p></body></html>");
    }

    bool opened() const { return tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(page)); }

    // Brisk.ini and the other files that the close and the end of the program write.
    void expectSettingsWritten() const
    {
        const QByteArray ini = tree.read(QStringLiteral("home/brisk.ini"));
        EXPECT_TRUE(ini.contains("[General]")) << ini.toStdString();
        EXPECT_TRUE(ini.contains("StandardButtons=0"));
        EXPECT_TRUE(ini.contains("[Folders]"));
        EXPECT_TRUE(ini.contains("BrowserDes0=Favorite Browser"));
        EXPECT_TRUE(ini.contains("[Position]"));
        EXPECT_TRUE(ini.contains("StartDocMode="));
        EXPECT_TRUE(tree.exists(QStringLiteral("home/toolbar.dat")));
        EXPECT_TRUE(tree.exists(QStringLiteral("home/mru.ini")));
    }

    // SIGTERM to the program's whole process group: a normal end with code 0, no box asked
    // anything, and the settings written.
    void expectQuietEndAfterGroupSigterm(RunningProgram &program) const
    {
        program.signalGroup(SIGTERM);
        ASSERT_TRUE(program.finishes()) << "the program did not end after SIGTERM";
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
        EXPECT_EQ(program.process().exitCode(), 0);
        EXPECT_EQ(tree.read(QStringLiteral("prompts.log")).toStdString(), "");
        expectSettingsWritten();
    }

    // A case's start: brisk.ini with Settings, the logs of the run before gone, and the boxes shown on
    // the screen or logged (prompts.log), as PromptLog says.
    QProcessEnvironment caseEnvironment(const QByteArray &settings, bool promptLog) const
    {
        tree.write(QStringLiteral("home/brisk.ini"), settings);
        QFile::remove(tree.path(QStringLiteral("opened.log")));
        QFile::remove(tree.path(QStringLiteral("prompts.log")));
        QProcessEnvironment caseEnv = env;
        if (!promptLog)
            caseEnv.remove(QStringLiteral("VELVOR_PROMPT_LOG"));
        return caseEnv;
    }

    TempTree tree;
    QString home;
    QString page;
    QProcessEnvironment env;
};

} // namespace

TEST_F(ShutdownTest, SigtermClosesTheProgramNormally)
{
    RunningProgram program(env, {page}, tree.path());
    ASSERT_TRUE(waitUntil([&] { return opened() || !program.running(); }));
    ASSERT_TRUE(program.running()) << program.endReport();
    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    EXPECT_EQ(program.process().exitCode(), 0);
    expectSettingsWritten();
}

// The whole process group gets the signal (a logout): the page engine's helpers end at once, and
// their end must neither be reported in a box that waits for an answer nor hold up the close.
// With the on-screen boxes a report would wait forever; with the unattended log it is seen.
TEST_F(ShutdownTest, SigtermToTheProcessGroupEndsTheProgramPromptlyWithTheVisualViewOpen)
{
    for (const BoxesCase &c : boxesOnTheScreenOrLogged) {
        SCOPED_TRACE(c.name);
        const QProcessEnvironment caseEnv =
            caseEnvironment("[General]\nStartDesignMode=1\nShowTipOfTheDay=0\n", c.promptLog);

        RunningProgram program(caseEnv, {page}, tree.path(), true);
        const qint64 group = program.process().processId();
        ASSERT_TRUE(waitUntil([&] { return (opened() && pageEngineRunsInGroup(group)) || !program.running(); }));
        ASSERT_TRUE(program.running()) << program.endReport();

        expectQuietEndAfterGroupSigterm(program);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(tree.read(QStringLiteral("home/brisk.ini")).contains("StartDesignMode=1"));
    }
}

// The same with the outlines of borderless tables on, and a page of many such tables on its way
// into the visual view: the signal comes as the page is handed to the running program (it is
// being loaded) or as it has opened (its outlines are being put on).
TEST_F(ShutdownTest, SigtermToTheProcessGroupEndsTheProgramPromptlyWhileAnOutlinedPageLoads)
{
    QByteArray tables = "<html><body>\r\n";
    for (int row = 0; row < 12000; ++row)
        tables += "<table><tr><td>cell " + QByteArray::number(row) + "</td><td>line<br>break</td></tr></table>\r\n";
    tables += "</body></html>\r\n";
    const QString bigPage = tree.write(QStringLiteral("site/tables.html"), tables);

    struct Case {
        const char *name;
        bool promptLog;
        bool whenOpened; // else as soon as the later start has handed the page over
    };
    for (const Case &c :
         {Case{"handed over, boxes on the screen", false, false}, Case{"handed over, prompts logged", true, false},
          Case{"opened, prompts logged", true, true}}) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment caseEnv =
            caseEnvironment("[General]\nStartDesignMode=1\nShowTipOfTheDay=0\n", c.promptLog);
        caseEnv.insert(QStringLiteral("VELVOR_START_COMMANDS"), QString::number(22007)); // Toggle Invisible Grid Lines

        RunningProgram program(caseEnv, {page}, tree.path(), true);
        ASSERT_TRUE(waitUntil(
            [&] { return tree.read(QStringLiteral("opened.log")).contains("command 22007") || !program.running(); }));
        ASSERT_TRUE(program.running()) << program.endReport();
        {
            RunningProgram later(env, {bigPage}, tree.path());
            ASSERT_TRUE(later.finishes()) << "the later start did not hand over";
            EXPECT_EQ(later.process().exitCode(), 0) << later.endReport();
        }
        if (c.whenOpened)
            ASSERT_TRUE(waitUntil([&] {
                return tree.read(QStringLiteral("opened.log")).contains(QFile::encodeName(bigPage))
                       || !program.running();
            }));
        ASSERT_TRUE(program.running()) << program.endReport();

        expectQuietEndAfterGroupSigterm(program);
        if (HasFatalFailure())
            return;
    }
}

// A termination asked for while a big page opens ends the open where it is: the program closes
// without waiting for the rest of the open, asks nothing and writes its settings; the page, which
// it did not finish opening, is neither reported opened nor put among the recent files.
TEST_F(ShutdownTest, SigtermWhileABigPageOpensEndsTheOpenAndClosesNormally)
{
    const QByteArray row = "<tr><td class=\"cell\">Row</td><td><a href=\"page.html\">a link</a> and some text</td></tr>\r\n";
    QByteArray html = "<html><body><table>\r\n";
    html.reserve((50 << 20) + row.size());
    while (html.size() < (50 << 20))
        html += row;
    page = tree.write(QStringLiteral("site/big.html"), html + "</table></body></html>\r\n");
    html.clear();
    env.insert(QStringLiteral("VELVOR_REPORT_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("VELVOR_PROMPT_LOG"), tree.path(QStringLiteral("prompts.log")));

    RunningProgram program(env, {page}, tree.path());
    // The start-up documents are opened in the same call that reports the window shown.
    QByteArray output;
    ASSERT_TRUE(waitUntil([&] {
        output += program.process().readAllStandardOutput();
        return output.contains("shown\n") || !program.running();
    }));
    ASSERT_TRUE(program.running()) << program.endReport();
    program.signal(SIGTERM);

    ASSERT_TRUE(program.finishes()) << "the program did not end after SIGTERM\n" << program.threadReport();
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(tree.read(QStringLiteral("prompts.log")).toStdString(), "");
    expectSettingsWritten();
    EXPECT_FALSE(opened());
    EXPECT_FALSE(tree.read(QStringLiteral("home/mru.ini")).contains(QFile::encodeName(page)));
}

// A program whose user folder was removed while it ran cannot write its settings as a termination
// signal ends it: it ends all the same, as promptly, without a box; it says what it could not
// write on its standard error, and the next start says it again.
TEST_F(ShutdownTest, SigtermEndsAProgramThatCannotWriteItsSettingsAndTheNextStartSaysWhatWasLost)
{
    for (const BoxesCase &c : boxesOnTheScreenOrLogged) {
        SCOPED_TRACE(c.name);
        QDir(home).removeRecursively();
        const QProcessEnvironment caseEnv = caseEnvironment("[General]\nShowTipOfTheDay=0\n", c.promptLog);

        {
            RunningProgram program(caseEnv, {page}, tree.path());
            ASSERT_TRUE(waitUntil([&] { return opened() || !program.running(); }));
            ASSERT_TRUE(program.running()) << program.endReport();
            ASSERT_TRUE(QDir(home).removeRecursively());
            program.signal(SIGTERM);
            ASSERT_TRUE(program.finishes()) << "the program did not end after SIGTERM\n" << program.threadReport();
            EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.process().exitCode(), 0);
            const QString said = QString::fromLocal8Bit(program.process().readAllStandardError());
            EXPECT_TRUE(said.contains(QStringLiteral("The toolbar layout could not be saved."))) << said.toStdString();
            EXPECT_TRUE(said.contains(home + QStringLiteral("/toolbar.dat"))) << said.toStdString();
            EXPECT_TRUE(said.contains(home + QStringLiteral("/brisk.ini"))) << said.toStdString();
            EXPECT_EQ(tree.read(QStringLiteral("prompts.log")).toStdString(), "");
        }

        // The next start, in the user folder made again, tells what the last end could not write, once.
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\nShowTipOfTheDay=0\n");
        QFile::remove(tree.path(QStringLiteral("opened.log")));
        const auto told = [&] { return QString::fromUtf8(tree.read(QStringLiteral("prompts.log"))); };
        for (int start = 0; start < 2; ++start) {
            RunningProgram next(env, {page}, tree.path());
            ASSERT_TRUE(waitUntil([&] { return opened() || !next.running(); }));
            ASSERT_TRUE(next.running()) << next.endReport();
            next.signal(SIGTERM);
            ASSERT_TRUE(next.finishes());
        }
        const QString lines = told();
        EXPECT_EQ(lines.count(QStringLiteral("When the program last ended:")), 2) << lines.toStdString();
        EXPECT_EQ(lines.count(QStringLiteral("The toolbar layout could not be saved.")), 1) << lines.toStdString();
        EXPECT_EQ(lines.count(QStringLiteral("could not be written:")), 1) << lines.toStdString();
        EXPECT_TRUE(lines.contains(home + QStringLiteral("/brisk.ini"))) << lines.toStdString();
    }
}
