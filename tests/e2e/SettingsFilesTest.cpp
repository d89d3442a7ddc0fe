// Settings files of the user folder that are not files the program can read, met by a real start and
// exit: a pipe or a link to an endless device in the place of one is neither waited on nor read,
// a link that leads nowhere is not followed; the program starts without the file, tells which one
// it did not read and why, and leaves it as it is at exit, with the true reason.
#include "RunningProgram.h"
#include "support/FullDisk.h"
#include "support/TempTree.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What stands in the place of a settings file, made at Path.
struct StandIn {
    const char *name;
    std::function<bool(const QByteArray &path)> make;
    // Whether the path is still what was made.
    std::function<bool(const QString &path)> kept;
    const char *reason; // what the start and the exit say of it
};

bool isPipe(const QString &path)
{
    struct stat info {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool linksTo(const QString &path, const QString &target)
{
    return QFileInfo(path).isSymLink() && QFile::symLinkTarget(path) == target;
}

const QList<StandIn> &standIns()
{
    static const QList<StandIn> kinds{
        {"a named pipe", [](const QByteArray &path) { return ::mkfifo(path.constData(), 0600) == 0; },
         [](const QString &path) { return isPipe(path); }, "It is not a regular file"},
        {"a link to /dev/zero", [](const QByteArray &path) { return ::symlink("/dev/zero", path.constData()) == 0; },
         [](const QString &path) { return linksTo(path, QStringLiteral("/dev/zero")); }, "It is not a regular file"},
    };
    return kinds;
}

const char *const settingsFiles[] = {"brisk.ini", "mru.ini", "links.ini", "toolbar.dat"};

// A user folder in a temporary tree, and the environment of the program started on the tests'
// platform that runs the Exit command as soon as its window is up, its boxes logged.
class SettingsFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = ProgramEnvironment(tree);
        home = tree.path(QStringLiteral("home"));
        env.insert(QStringLiteral("VELVOR_START_COMMANDS"), QStringLiteral("20101")); // Exit
    }

    // A fresh user folder with the settings files of a run before, Replaced by what Make puts there.
    void prepare(const char *replaced, const std::function<bool(const QByteArray &)> &make)
    {
        for (const char *name : settingsFiles)
            QFile::remove(home + QLatin1Char('/') + QLatin1String(name));
        QFile::remove(tree.path(QStringLiteral("prompts.log")));
        QFile::remove(tree.path(QStringLiteral("opened.log")));
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\r\nShowTipOfTheDay=0\r\n");
        tree.write(QStringLiteral("home/mru.ini"), "[RecentFiles]\r\nCount=19\r\nRecent0=/site/index.html\r\n");
        tree.write(QStringLiteral("home/links.ini"), "[Links]\r\nLinkCount=1\r\nURL1=https://example.org/\r\n");
        QFile::remove(path(replaced));
        ASSERT_TRUE(make(QFile::encodeName(path(replaced))));
    }

    // Puts what Make makes in the place of the file, starts the program, which exits by itself,
    // and gives the boxes of the run (one a line, line breaks in them shown as "\n").
    QString startAndExitWith(const char *file, const std::function<bool(const QByteArray &)> &make)
    {
        prepare(file, make);
        if (!HasFatalFailure())
            startAndExit();
        return QString::fromUtf8(tree.read(QStringLiteral("prompts.log")));
    }

    // Starts the program, which exits by itself.
    void startAndExit()
    {
        RunningProgram program(env, {}, tree.path());
        ASSERT_TRUE(program.finishes()) << "the program did not start and exit\n" << program.threadReport();
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.endReport();
        EXPECT_TRUE(tree.read(QStringLiteral("opened.log")).contains("command 20101")) << "the Exit command never ran";
    }

    QString path(const char *name) const { return home + QLatin1Char('/') + QLatin1String(name); }

    TempTree tree;
    QString home;
    QProcessEnvironment env;
};

} // namespace

TEST_F(SettingsFilesTest, APipeOrAnEndlessDeviceInPlaceOfASettingsFileIsToldOfAndLeftAlone)
{
    for (const StandIn &standIn : standIns()) {
        for (const char *file : settingsFiles) {
            SCOPED_TRACE(std::string(standIn.name) + " as " + file);
            const QString told = startAndExitWith(file, standIn.make);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(told.contains(QStringLiteral("could not be read:\\n\\n") + path(file) + QStringLiteral("\\n")
                                      + QLatin1String(standIn.reason)))
                << told.toStdString();
            EXPECT_TRUE(standIn.kept(path(file))) << "written over at exit";
            // The other files are read and written as ever.
            for (const char *other : settingsFiles)
                if (qstrcmp(other, file) != 0)
                    EXPECT_TRUE(QFileInfo(path(other)).isFile()) << other;
            if (qstrcmp(file, "brisk.ini") != 0)
                EXPECT_TRUE(tree.read(QStringLiteral("home/brisk.ini")).contains("[Position]"));
        }
    }
}

// links.ini as a user may write it by hand (LF line ends, comments, blanks around the names and
// values) says the same links as the program would write: an exit that changed none of them
// leaves it byte for byte, and on a full disk has nothing to say of it.
TEST_F(SettingsFilesTest, AHandWrittenLinksFileIsLeftAsItIsByAnExitThatChangedNoLink)
{
    const QByteArray handWritten = "; my links\n[Links]\nLinkCount = 2\n; note\nURL1=https://example.org/\n\n"
                                   "URL2 = https://example.net/a b \n";
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "on a full disk" : "on a disk with room");
        std::optional<FullDisk> disk;
        if (full) {
            disk.emplace(tree);
            if (!disk->mounted())
                GTEST_SKIP() << "cannot mount a small tmpfs here";
        }
        const QString folder = full ? disk->folder() : tree.makeDir(QStringLiteral("roomy")) + QLatin1Char('/');
        QFile::remove(tree.path(QStringLiteral("prompts.log")));
        const auto put = [&folder](const char *name, const QByteArray &bytes) {
            QFile file(folder + QLatin1String(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        ASSERT_TRUE(put("brisk.ini", "[General]\r\nShowTipOfTheDay=0\r\n"));
        ASSERT_TRUE(put("links.ini", handWritten));
        if (full)
            ASSERT_TRUE(disk->fill());
        env.insert(QStringLiteral("VELVOR_HOME"), folder);

        startAndExit();
        if (HasFatalFailure())
            return;

        QFile links(folder + QStringLiteral("links.ini"));
        ASSERT_TRUE(links.open(QIODevice::ReadOnly));
        EXPECT_EQ(links.readAll(), handWritten);
        const QString told = QString::fromUtf8(tree.read(QStringLiteral("prompts.log")));
        EXPECT_FALSE(told.contains(QStringLiteral("links.ini"))) << told.toStdString();
    }
}

TEST_F(SettingsFilesTest, ALinkThatLeadsNowhereIsReportedWithItsTrueReason)
{
    struct Case {
        const char *name;
        std::function<bool(const QByteArray &)> make;
        const char *reason;
    };
    const QList<Case> cases{
        {"a dangling link",
         [](const QByteArray &path) { return ::symlink("no-such-folder/settings", path.constData()) == 0; },
         "No such file or directory"},
        {"a link loop", [](const QByteArray &path) { return ::symlink(path.constData(), path.constData()) == 0; },
         "Too many levels of symbolic links"},
    };
    for (const Case &c : cases) {
        for (const char *file : {"brisk.ini", "mru.ini", "links.ini"}) {
            SCOPED_TRACE(std::string(c.name) + " as " + file);
            const QString told = startAndExitWith(file, c.make);
            if (HasFatalFailure())
                return;
            const QString entry = path(file) + QStringLiteral("\\n") + QLatin1String(c.reason);
            EXPECT_TRUE(told.contains(QStringLiteral("could not be read:\\n\\n") + entry)) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("could not be written:\\n\\n") + entry)) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("Permission denied"))) << told.toStdString();
            EXPECT_TRUE(QFileInfo(path(file)).isSymLink());
        }
    }
}

// The toolbar layout the start could not use. A layout with one byte changed (a dock area number
// out of range, which once crashed every start inside the window's restore) is set aside once,
// renamed beside it, and the start says so; the default layout is used and saved at exit, so the
// next start has nothing to say. A link that leads nowhere is told of and left as it is: the exit
// neither writes over it nor writes through it (which would create its target).
TEST_F(SettingsFilesTest, AToolbarLayoutTheStartCouldNotUseIsToldOfAndLeftAsItIs)
{
    // A layout of the program's own, from a run that ends normally.
    prepare("toolbar.dat", [](const QByteArray &) { return true; });
    ASSERT_NO_FATAL_FAILURE(startAndExit());
    const QByteArray ownLayout = tree.read(QStringLiteral("home/toolbar.dat"));
    ASSERT_GT(ownLayout.size(), 14);
    QByteArray damaged = ownLayout;
    damaged[14] = char(0xff);

    {
        SCOPED_TRACE("one byte changed");
        const QString told = startAndExitWith("toolbar.dat", [&](const QByteArray &path) {
            QFile file(QFile::decodeName(path));
            return file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size();
        });
        if (HasFatalFailure())
            return;
        const QString setAside = path("toolbar.dat") + QStringLiteral(".damaged");
        EXPECT_TRUE(told.contains(QStringLiteral("The toolbar layout could not be read:\\n\\n") + path("toolbar.dat")
                                  + QStringLiteral("\\nIt is not a whole toolbar layout.")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("It was set aside as:\\n") + setAside)) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("could not be written"))) << told.toStdString();
        EXPECT_EQ(tree.read(QStringLiteral("home/toolbar.dat.damaged")), damaged);
        EXPECT_EQ(tree.read(QStringLiteral("home/toolbar.dat")), ownLayout) << "the default layout was not saved";
        // Once: the next start uses the saved layout and says nothing of it.
        QFile::remove(tree.path(QStringLiteral("prompts.log")));
        startAndExit();
        EXPECT_FALSE(QString::fromUtf8(tree.read(QStringLiteral("prompts.log"))).contains(QStringLiteral("toolbar")));
        EXPECT_EQ(tree.read(QStringLiteral("home/toolbar.dat.damaged")), damaged);
        QFile::remove(setAside);
    }
    {
        SCOPED_TRACE("a dangling link");
        // The link leads into a folder that exists: a write through it would create the file there.
        const QString target = tree.makeDir(QStringLiteral("elsewhere")) + QStringLiteral("/layout.dat");
        const QString told = startAndExitWith("toolbar.dat", [&](const QByteArray &path) {
            return ::symlink(QFile::encodeName(target).constData(), path.constData()) == 0;
        });
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(told.contains(QStringLiteral("could not be read:\\n\\n") + path("toolbar.dat")
                                  + QStringLiteral("\\nNo such file or directory")))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("could not be written"))) << told.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << "written through the link";
        EXPECT_EQ(QFile::symLinkTarget(path("toolbar.dat")), target);
    }
}
