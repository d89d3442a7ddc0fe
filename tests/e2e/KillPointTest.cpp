// The program's writers killed at every step, as the crash tests of a database engine fail it at
// every call that reaches the disk: each write, sync, truncation, rename and removal that a save in
// place, a replacing save, a settings write in pieces and the mending at the next start make of
// their files is numbered (support/KillAtStep.cpp), the program is killed at step k, and for every k
// the next start leaves each file as it was or as the write meant it, never anything else; and a
// file someone else changed after the kill is never written.
#include "RunningProgram.h"
#include "commands/CommandNumbers.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct KilledRunStep {
    int number = 0;
    QString kind;
    QString path;
};

// Names the step a run was killed at in a failure.
std::string stepTrace(const char *what, const KilledRunStep &step, bool changedAfter)
{
    return QStringLiteral("%1 at step %2 (%3 %4)%5")
        .arg(QLatin1String(what))
        .arg(step.number)
        .arg(step.kind, step.path, changedAfter ? QStringLiteral(", then written by another program") : QString())
        .toStdString();
}

QString killedRunCommands(std::initializer_list<int> numbers)
{
    QStringList list;
    for (const int number : numbers)
        list << QString::number(number);
    return list.join(QLatin1Char(','));
}

// Writes Bytes over the file in place (a second name keeps seeing it).
bool rewriteKilledFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

struct stat killedFileStat(const QString &path)
{
    struct stat info {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

ino_t killedFileInode(const QString &path)
{
    return killedFileStat(path).st_ino;
}

QByteArray killedFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the page a test saves: some tens of blocks of the disk, so that a write cut short
// leaves whole blocks of each side.
QByteArray killedPageText()
{
    QByteArray text = "<html><body>\r\n";
    for (int n = 0; text.size() < 100 * 1024; ++n)
        text += "<p>a paragraph of the page, number " + QByteArray::number(n) + "</p>\r\n";
    return text + "</body></html>\r\n";
}

// A settings file of many sections, which the exit writes in pieces (the ranges it did not change
// as they were read, and its own lines).
QByteArray killedSettingsText()
{
    QByteArray text = "[General]\r\nShowTipOfTheDay=0\r\n";
    for (int n = 0; text.size() < 100 * 1024; ++n)
        text += "[Other" + QByteArray::number(n) + "]\r\nKey=value number " + QByteArray::number(n) + "\r\n";
    return text;
}

const QByteArray othersTextAfterKill = "<html><body>written by another program after the kill</body></html>\n";

class KillPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = ProgramEnvironment(tree);
        root = QDir(tree.path()).canonicalPath();
        home = root + QStringLiteral("/home");
        kept = home + QStringLiteral("/kept-copies/");
        env.insert(QStringLiteral("VELVOR_HOME"), home);
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\r\nShowTipOfTheDay=0\r\n");
        tree.makeDir(QStringLiteral("site"));
    }

    // Starts the program with the step hook watching Watch, ended at step KillAt (never for 0).
    // With StopWhenUp, a run that was not ended by the hook is killed as soon as its window ran its
    // commands, so that nothing its exit writes hides what its start did. The steps it made.
    QList<KilledRunStep> start(const QStringList &watch, int killAt, const QString &commands, const QStringList &arguments,
                      bool stopWhenUp)
    {
        const QString stepLog = root + QStringLiteral("/steps.log");
        QFile::remove(stepLog);
        QFile::remove(root + QStringLiteral("/opened.log"));
        QProcessEnvironment hooked = env;
        hooked.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELVOR_KILL_AT_STEP));
        hooked.insert(QStringLiteral("VELVOR_TEST_STEP_WATCH"), watch.join(QLatin1Char(':')));
        hooked.insert(QStringLiteral("VELVOR_TEST_STEP_LOG"), stepLog);
        if (killAt > 0)
            hooked.insert(QStringLiteral("VELVOR_TEST_KILL_AT_STEP"), QString::number(killAt));
        hooked.insert(QStringLiteral("VELVOR_START_COMMANDS"), commands);
        RunningProgram program(hooked, arguments, root);
        const QString lastCommand = QStringLiteral("command ") + commands.section(QLatin1Char(','), -1);
        const auto ranCommands = [&] { return tree.read(QStringLiteral("opened.log")).contains(lastCommand.toUtf8()); };
        if (stopWhenUp) {
            waitUntil([&] { return !program.running() || ranCommands(); });
            if (program.running())
                program.signal(SIGKILL);
        }
        EXPECT_TRUE(!program.running() || program.finishes()) << program.threadReport();
        if (killAt > 0) {
            EXPECT_EQ(program.process().exitStatus(), QProcess::CrashExit) << program.endReport();
        } else if (!stopWhenUp) {
            EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
        } else {
            EXPECT_TRUE(ranCommands()) << "the start did not come up\n" << program.endReport();
        }
        QList<KilledRunStep> steps;
        QFile log(stepLog);
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &line : log.readAll().split('\n'))
                if (const QList<QByteArray> fields = line.split(' '); fields.size() >= 3)
                    steps.append({fields[0].toInt(), QString::fromUtf8(fields[1]),
                                  QString::fromUtf8(line.mid(fields[0].size() + fields[1].size() + 2))});
        return steps;
    }

    // The next start, up and stopped: what it told.
    QString nextStart(const QStringList &watch = {}, int killAt = 0)
    {
        QFile::remove(root + QStringLiteral("/prompts.log"));
        start(watch, killAt, QString::number(Cmd::SelectAll), {}, true);
        return QString::fromUtf8(tree.read(QStringLiteral("prompts.log")));
    }

    // The records of unfinished writes in the backup folder.
    QStringList records() const
    {
        return QDir(kept).entryList({QStringLiteral(".saved.*")}, QDir::Files | QDir::Hidden);
    }

    void clearBackups() const
    {
        QDir(kept).removeRecursively();
        QDir().mkpath(kept);
    }

    // The file named after "is kept in:" in a told message, holding the old bytes.
    static QString setApartIn(const QString &told)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Its previous content is kept in:\\\\n(.*?)\\\\n")).match(told);
        return match.hasMatch() ? match.captured(1) : QString();
    }

    // For every step of the run (Commands on Arguments, watching File and the backup folder), the
    // run killed at that step and the next start: File is Old or New afterwards, and if the kill
    // left it neither, the start put the old text back and said so; a file someone else wrote
    // after the kill is left as they wrote it, its old text offered when the start kept it. Reset
    // puts the files back as they were before the run.
    void killAtEveryStep(const QString &file, const QByteArray &old, const QString &commands,
                         const QStringList &arguments, const std::function<void()> &reset)
    {
        const QStringList watch{file, kept};
        // A run before, so that the other files the run writes for the first time are there and
        // every run makes the same steps.
        reset();
        start({}, 0, commands, arguments, false);
        reset();
        const QList<KilledRunStep> steps = start(watch, 0, commands, arguments, false);
        const QByteArray newText = killedFileBytes(file);
        ASSERT_NE(newText, old) << "the run did not write the file";
        ASSERT_GE(steps.size(), 4);
        // A file of more than one name is written in place: it stays the same file.
        const bool inPlace = killedFileStat(file).st_nlink > 1;
        const ino_t inode = killedFileInode(file);
        for (const bool changedAfter : {false, true}) {
            for (const KilledRunStep &step : steps) {
                SCOPED_TRACE(stepTrace("killed", step, changedAfter));
                reset();
                clearBackups();
                start(watch, step.number, commands, arguments, false);
                if (HasFatalFailure())
                    return;
                const QByteArray afterKill = killedFileBytes(file);
                if (changedAfter)
                    ASSERT_TRUE(rewriteKilledFile(file, othersTextAfterKill));
                const QString told = nextStart();
                const QByteArray now = killedFileBytes(file);
                if (inPlace)
                    EXPECT_EQ(killedFileInode(file), inode) << "the file is another file now";
                EXPECT_TRUE(records().isEmpty()) << records().join(QLatin1Char(' ')).toStdString();
                if (changedAfter) {
                    EXPECT_TRUE(now == othersTextAfterKill) << "the other program's text was written over";
                    EXPECT_FALSE(told.contains(QStringLiteral("has been put back"))) << told.toStdString();
                    if (told.contains(QStringLiteral("Unfinished Save"))) {
                        QFile apart(setApartIn(told));
                        ASSERT_TRUE(apart.open(QIODevice::ReadOnly)) << told.toStdString();
                        EXPECT_TRUE(apart.readAll() == old) << "the old text set apart is not the old text";
                    }
                    continue;
                }
                EXPECT_TRUE(now == old || now == newText) << "neither old nor new: " << now.size() << " bytes";
                if (afterKill != old && afterKill != newText) {
                    EXPECT_TRUE(now == old);
                    EXPECT_TRUE(told.contains(QStringLiteral("\\n") + file
                                              + QStringLiteral("\\nIts previous content has been put back.")))
                        << told.toStdString();
                } else {
                    EXPECT_TRUE(now == afterKill) << "a whole file was written again";
                    EXPECT_FALSE(told.contains(QStringLiteral("Unfinished Save"))) << told.toStdString();
                }
            }
        }
    }

    TempTree tree;
    QString root;
    QString home;
    QString kept;
    QProcessEnvironment env;
};

} // namespace

TEST_F(KillPointTest, APageSavedInPlaceIsOldOrNewWhereverTheSaveWasKilled)
{
    const QByteArray old = killedPageText();
    const QString page = root + QStringLiteral("/site/p.html");
    const QString link = root + QStringLiteral("/site/p-link.html");
    tree.write(QStringLiteral("site/p.html"), old);
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(link).constData()), 0);
    killAtEveryStep(page, old, killedRunCommands({Cmd::SelectAll, Cmd::Uppercase, Cmd::Save, Cmd::Exit}), {page},
                    [&] { ASSERT_TRUE(rewriteKilledFile(page, old)); });
    EXPECT_EQ(killedFileInode(link), killedFileInode(page)) << "the second name no longer sees the page";
}

TEST_F(KillPointTest, APageSavedByReplacingItIsOldOrNewWhereverTheSaveWasKilled)
{
    const QByteArray old = killedPageText();
    const QString page = root + QStringLiteral("/site/p.html");
    tree.write(QStringLiteral("site/p.html"), old);
    killAtEveryStep(page, old, killedRunCommands({Cmd::SelectAll, Cmd::Uppercase, Cmd::Save, Cmd::Exit}), {page},
                    [&] { ASSERT_TRUE(rewriteKilledFile(page, old)); });
}

TEST_F(KillPointTest, SettingsWrittenInPiecesAreOldOrNewWhereverTheExitWasKilled)
{
    const QByteArray old = killedSettingsText();
    const QString settings = home + QStringLiteral("/brisk.ini");
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "written in place" : "replaced");
        QFile::remove(home + QStringLiteral("/brisk-link.ini"));
        tree.write(QStringLiteral("home/brisk.ini"), old);
        if (linked)
            ASSERT_EQ(::link(QFile::encodeName(settings).constData(),
                             QFile::encodeName(home + QStringLiteral("/brisk-link.ini")).constData()),
                      0);
        killAtEveryStep(settings, old, QString::number(Cmd::Exit), {}, [&] { ASSERT_TRUE(rewriteKilledFile(settings, old)); });
        if (HasFatalFailure())
            return;
    }
}

// The mending itself killed at every step: the start after it mends what is left.
TEST_F(KillPointTest, APageMendedAtStartIsOldWhereverTheMendingWasKilled)
{
    const QByteArray old = killedPageText();
    const QString page = root + QStringLiteral("/site/p.html");
    const QString link = root + QStringLiteral("/site/p-link.html");
    tree.write(QStringLiteral("site/p.html"), old);
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(link).constData()), 0);
    const QStringList watch{page, kept};
    const QString commands = killedRunCommands({Cmd::SelectAll, Cmd::Uppercase, Cmd::Save, Cmd::Exit});

    // The save killed at its first write to the page: the page is left mixed.
    const QList<KilledRunStep> saveSteps = start(watch, 0, commands, {page}, false);
    const auto pageWrite = std::find_if(saveSteps.begin(), saveSteps.end(), [&](const KilledRunStep &step) {
        return step.kind == QLatin1String("write") && step.path == page;
    });
    ASSERT_NE(pageWrite, saveSteps.end());
    ASSERT_TRUE(rewriteKilledFile(page, old));
    clearBackups();
    start(watch, pageWrite->number, commands, {page}, false);
    const QByteArray mixed = tree.read(QStringLiteral("site/p.html"));
    ASSERT_NE(mixed, old);
    ASSERT_EQ(records().size(), 1);
    const QString recordName = records().first();
    const QByteArray record = tree.read(QStringLiteral("home/kept-copies/") + recordName);
    const auto leaveMixed = [&] {
        ASSERT_TRUE(rewriteKilledFile(page, mixed));
        clearBackups();
        QFile copy(kept + recordName);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(record) == record.size());
    };

    leaveMixed();
    const QList<KilledRunStep> mendSteps = start(watch, 0, QString::number(Cmd::SelectAll), {}, true);
    ASSERT_EQ(tree.read(QStringLiteral("site/p.html")), old);
    ASSERT_GE(mendSteps.size(), 3) << "the mending wrote, synced and removed its record";
    for (const bool changedAfter : {false, true}) {
        for (const KilledRunStep &step : mendSteps) {
            SCOPED_TRACE(stepTrace("mending killed", step, changedAfter));
            leaveMixed();
            if (HasFatalFailure())
                return;
            nextStart(watch, step.number);
            if (changedAfter)
                ASSERT_TRUE(rewriteKilledFile(page, othersTextAfterKill));
            nextStart();
            const QByteArray now = tree.read(QStringLiteral("site/p.html"));
            if (changedAfter)
                EXPECT_TRUE(now == othersTextAfterKill) << "the other program's text was written over";
            else
                EXPECT_TRUE(now == old) << "not the old text: " << now.size() << " bytes";
            EXPECT_TRUE(records().isEmpty()) << records().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(killedFileInode(link), killedFileInode(page));
        }
    }
}
