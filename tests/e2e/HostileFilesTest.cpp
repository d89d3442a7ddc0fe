// Files made as a hostile environment or another tool makes them, put where the program reads,
// and met by the real start: the program says what it cannot read and why, goes on, and leaves
// each such file as it found it.
#include "RunningProgram.h"
#include "commands/CommandNumbers.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringConverter>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr qint64 sparseSize = qint64(64) << 30;

// A file of Size bytes that takes no room: a hole the size of the file.
bool makeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

struct stat hostileFileStat(const QString &path)
{
    struct stat info {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

class HostileFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = ProgramEnvironment(tree);
        root = QDir(tree.path()).canonicalPath();
        home = root + QStringLiteral("/home");
        env.insert(QStringLiteral("VELVOR_HOME"), home);
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\r\nShowTipOfTheDay=0\r\n");
        tree.makeDir(QStringLiteral("site"));
    }

    // Starts the program on Arguments, which runs Commands (the last one Exit) and ends normally;
    // what it told, one box a line.
    QString startAndExit(const QStringList &arguments, const QList<int> &commands)
    {
        QFile::remove(root + QStringLiteral("/prompts.log"));
        QStringList numbers;
        for (const int command : commands)
            numbers << QString::number(command);
        QProcessEnvironment run = env;
        run.insert(QStringLiteral("VELVOR_START_COMMANDS"), numbers.join(QLatin1Char(',')));
        RunningProgram program(run, arguments, root);
        EXPECT_TRUE(program.finishes()) << program.threadReport();
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
        EXPECT_EQ(program.process().exitCode(), 0) << program.endReport();
        return QString::fromUtf8(tree.read(QStringLiteral("prompts.log")));
    }

    TempTree tree;
    QString root;
    QString home;
    QProcessEnvironment env;
};

} // namespace

// A sparse file of 64 GB in the place of each file the program reads whole: the settings files at
// start, the project list's store at the first look at the Projects tab, a page on the command line.
// Each is refused before it is read, with the usual message naming the file and its size; none is
// written at exit.
TEST_F(HostileFilesTest, AFileBiggerThanMemoryIsRefusedNamingItsSize)
{
    const QString tooBig = QStringLiteral("It is 64.00 GiB (68719476736 bytes), more than the program can hold in memory.");
    const QString page = root + QStringLiteral("/site/big.html");
    struct Row {
        QString file;
        QStringList arguments;
        QList<int> commands;
        QString says;
    };
    const auto settingsRow = [&](const char *name) {
        const QString file = home + QLatin1Char('/') + QLatin1String(name);
        return Row{file, {}, {Cmd::Exit}, QStringLiteral("could not be read:\\n\\n") + file + QStringLiteral("\\n") + tooBig};
    };
    const QString store = home + QStringLiteral("/registry-machine.ini");
    const Row rows[] = {
        settingsRow("brisk.ini"),
        settingsRow("links.ini"),
        settingsRow("mru.ini"),
        settingsRow("toolbar.dat"),
        {store, {}, {Cmd::ProjectsTab, Cmd::Exit},
         QStringLiteral("\"") + store + QStringLiteral("\" is damaged or cannot be read.\\n\\n") + tooBig},
        {page, {page}, {Cmd::Exit},
         QStringLiteral("could not be opened:\\n\\n") + page + QStringLiteral("\\n\\nCannot open file \"") + page
             + QStringLiteral("\". ") + tooBig},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        ASSERT_TRUE(makeSparse(row.file, sparseSize));
        const QString told = startAndExit(row.arguments, row.commands);
        EXPECT_TRUE(told.contains(row.says)) << told.toStdString();
        const struct stat after = hostileFileStat(row.file);
        EXPECT_EQ(after.st_size, sparseSize);
        EXPECT_EQ(after.st_blocks, 0) << "written at exit";
        QFile::remove(row.file);
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\r\nShowTipOfTheDay=0\r\n");
        if (HasFatalFailure())
            return;
    }
}

// brisk.ini as another tool saves it: in UTF-16 with its byte order mark, or with carriage returns
// alone as line ends. The start reads its values (the tip of the day stays off), and the exit
// writes them back into the one text, in the file's own encoding: no second copy of a section, no
// second encoding after the first.
TEST_F(HostileFilesTest, SettingsSavedByAnotherToolAreReadAndKeptAsOneText)
{
    const QString written = QStringLiteral("[General]\r\nShowTipOfTheDay=0\r\nStandardButtons=1\r\n");
    struct Row {
        const char *name;
        QByteArray bytes;
        QByteArray mark;
        QStringConverter::Encoding encoding;
    };
    const Row rows[] = {
        {"UTF-16, little end first", QByteArray("\xff\xfe", 2) + QStringEncoder(QStringConverter::Utf16LE)(written),
         QByteArray("\xff\xfe", 2), QStringConverter::Utf16LE},
        {"UTF-16, big end first", QByteArray("\xfe\xff", 2) + QStringEncoder(QStringConverter::Utf16BE)(written),
         QByteArray("\xfe\xff", 2), QStringConverter::Utf16BE},
        {"carriage returns alone", written.toUtf8().replace("\r\n", "\r"), {}, QStringConverter::Utf8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        tree.write(QStringLiteral("home/brisk.ini"), row.bytes);
        const QString told = startAndExit({}, {Cmd::Exit});
        EXPECT_FALSE(told.contains(QStringLiteral("brisk.ini"))) << told.toStdString();
        const QByteArray after = tree.read(QStringLiteral("home/brisk.ini"));
        ASSERT_TRUE(after.startsWith(row.mark));
        const QString text = QStringDecoder(row.encoding)(QByteArrayView(after).sliced(row.mark.size()));
        EXPECT_EQ(text.count(QStringLiteral("[General]")), 1) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("ShowTipOfTheDay=")), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ShowTipOfTheDay=0\r\nStandardButtons=1\r\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("[Position]"))) << "the exit wrote nothing";
        EXPECT_FALSE(text.contains(QChar(0))) << "two encodings in one file";
    }
}
