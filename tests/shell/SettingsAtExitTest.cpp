// What the end of the program writes of its settings, seen on the file system: brisk.ini in one
// write with what changed, nothing when nothing did, and a value written meanwhile by its own code
// is kept.
#include "MainWindowFixture.h"

#include "common/IniUnit.h"

#include <QByteArray>
#include <QHash>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Counts the times a file of a folder was put in place whole (renamed onto its name), as every
// settings write does.
class FileReplacements
{
public:
    explicit FileReplacements(const QString &folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO);
    }
    ~FileReplacements()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileReplacements(const FileReplacements &) = delete;
    FileReplacements &operator=(const FileReplacements &) = delete;

    bool watching() const { return m_fd >= 0; }
    // How many times each file was replaced since the last call, by name.
    QHash<QByteArray, int> take()
    {
        QHash<QByteArray, int> counts;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    ++counts[QByteArray(event->name)];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return counts;
    }

private:
    int m_fd;
};

using SettingsAtExitTest = MainWindowTest;

} // namespace

TEST_F(SettingsAtExitTest, AnExitWritesBriskIniOnceWithWhatChangedAndKeepsWhatWasWrittenMeanwhile)
{
    home.write(QStringLiteral("brisk.ini"), "[General]\r\nShowTipOfTheDay=0\r\n");
    FileReplacements replacements(home.path());
    ASSERT_TRUE(replacements.watching());

    // A first run fills the file in: every value the program keeps, in one write.
    openWindow();
    ASSERT_TRUE(window->close());
    window.reset();
    EXPECT_EQ(replacements.take().value("brisk.ini"), 1);
    const QByteArray filled = home.read(QStringLiteral("brisk.ini"));
    for (const char *key : {"[Position]", "StartDocMode=", "ParserExt0=", "[NonPreview]", "LineNumbers=1"})
        EXPECT_TRUE(filled.contains(key)) << key;

    // A run that changes nothing writes nothing; one key its own code writes during the run (a
    // value the settings object also holds) is kept, not set back to what was loaded.
    openWindow();
    ASSERT_TRUE(Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("LineNumbers"), 0));
    EXPECT_EQ(replacements.take().value("brisk.ini"), 1);
    ASSERT_TRUE(window->close());
    window.reset();
    const QHash<QByteArray, int> unchangedRun = replacements.take();
    EXPECT_EQ(unchangedRun.value("brisk.ini"), 0);
    EXPECT_EQ(unchangedRun.value("toolbar.dat"), 0) << "the same bar layout again";
    EXPECT_EQ(unchangedRun.value("links.ini"), 0) << "the same remembered links again";
    EXPECT_EQ(unchangedRun.value("mru.ini"), 0) << "the same recent files again";
    EXPECT_EQ(Ini_Unit::IniReadInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("LineNumbers"), 1), 0);

    // A run that changes values in memory writes them, once, beside the kept one.
    openWindow();
    Settings->SaveToolbar = false;
    Globals().StartupDocMode = 2;
    ASSERT_TRUE(window->close());
    window.reset();
    EXPECT_EQ(replacements.take().value("brisk.ini"), 1);
    const QByteArray changed = home.read(QStringLiteral("brisk.ini"));
    EXPECT_TRUE(changed.contains("SaveToolbar=0\r\n"));
    EXPECT_TRUE(changed.contains("StartDocMode=2\r\n"));
    EXPECT_TRUE(changed.contains("LineNumbers=0\r\n"));
}
