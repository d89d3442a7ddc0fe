#include "documents/EditorStartup.h"

#include "common/IniFiles.h"
#include "common/IniUnit.h"
#include "documents/EditorSettings.h"
#include "documents/editor/FileTypes.h"
#include "platform/StartupGlobals.h"
#include "support/CraftedFiles.h"
#include "support/KilledWriter.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include "documents/RecentFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A program folder and a user folder of their own, with brisk.ini in the user folder.
class EditorStartupTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
        IniFiles::TakeWriteFailures(); // failures of earlier tests are theirs
    }
    void writeIni(const QByteArray &text) { tree.write(QStringLiteral("brisk.ini"), text); }

    PromptRecorder prompts;
};

} // namespace

TEST_F(EditorStartupTest, FolderPreferencesFallBackToTheProgramFolder)
{
    const QString existing = tree.makeDir(QStringLiteral("site/pages"));
    tree.makeDir(QStringLiteral("program/Graphics"));
    struct Case {
        QString configured;
        QString expected;
    };
    const Case cases[] = {
        {existing, existing + "/"}, // gains a trailing "/"
        {existing + "/", existing + "/"},
        {existing + "/../pages/", existing + "/"},       // cleaned
        {tree.path("missing"), Globals().ProgramFolder}, // a missing folder gives the program folder
        {QString(), Globals().ProgramFolder},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolvePreferenceFolder(c.configured, Globals().ProgramFolder), c.expected)
            << c.configured.toStdString();
}

TEST_F(EditorStartupTest, DefaultsFromAMissingFile)
{
    tree.makeDir(QStringLiteral("program/Working"));
    tree.write(QStringLiteral("program/Parsers2/html.tsm"), "shipped");
    LoadStartupPreferences();
    // The user's own folders default under the user folder, made there; never into the program.
    EXPECT_EQ(Globals().WorkingFolder, Globals().UserFolder + "Working/");
    EXPECT_EQ(Globals().GraphicsFolder, Globals().UserFolder + "Graphics/");
    EXPECT_EQ(Globals().BackgroundImagesFolder, Globals().UserFolder + "Graphics/Backgrnds/");
    EXPECT_EQ(Globals().SoundFilesFolder, Globals().UserFolder + "Sounds/");
    for (const QString &folder : {Globals().WorkingFolder, Globals().GraphicsFolder, Globals().BackgroundImagesFolder,
                                  Globals().SoundFilesFolder})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    // The parser files are the user's own copy of the shipped ones.
    EXPECT_EQ(Globals().ParserFilesFolder, Globals().UserFolder + "Parsers2/");
    EXPECT_EQ(tree.read(QStringLiteral("Parsers2/html.tsm")), "shipped");
    EXPECT_EQ(Globals().StartupDocMode, 0);
    EXPECT_FALSE(Globals().OnDemandPreview);
    EXPECT_FALSE(Globals().StartInDesignMode);
    EXPECT_FALSE(Globals().AutoSpellCheckOn);
    EXPECT_FALSE(Globals().DefaultWordWrap);
    EXPECT_TRUE(Globals().UnixLineEndExts.isEmpty());
    EXPECT_EQ(Globals().HTMLFileExts, QStringLiteral("*.html;*.htm;*.vtm;*.vtml"));
    EXPECT_EQ(Globals().HTMLFileFilter, QStringLiteral("HTML Files (*.html;*.htm;*.vtm;*.vtml)"));
    EXPECT_EQ(Globals().SoundFileFilter, QStringLiteral("Sound Files (*.mid;*.wav;*.au;*.ra;*.ram)"));
    EXPECT_EQ(ParserExtensions(ftCSS), QStringLiteral("*.css1;*.css;*.css2;"));
}

TEST_F(EditorStartupTest, StoredValuesAndBooleansTrueOnlyForOne)
{
    const QString sounds = tree.makeDir(QStringLiteral("my sounds"));
    writeIni("[General]\r\nStartDocMode=2\r\nOnDemandOn=1\r\nStartDesignMode=2\r\nWordwrap=1\r\n"
             "SaveAsUnixFileExt=*.php;*.pl\r\n[Spelling]\r\nAutoSpellCheck=1\r\n[Folders]\r\nSoundsFolder="
             + sounds.toUtf8() + "\r\n[FileExt]\r\nText=*.txt\r\n[ParserExtensions2]\r\nParserExt1=*.txt;*.log;\r\n");
    LoadStartupPreferences();
    EXPECT_EQ(Globals().StartupDocMode, 2);
    EXPECT_TRUE(Globals().OnDemandPreview);
    EXPECT_FALSE(Globals().StartInDesignMode);
    EXPECT_TRUE(Globals().DefaultWordWrap);
    EXPECT_TRUE(Globals().AutoSpellCheckOn);
    EXPECT_EQ(Globals().SoundFilesFolder, sounds + "/");
    EXPECT_EQ(Globals().UnixLineEndExts, QStringLiteral("*.php;*.pl"));
    EXPECT_EQ(Globals().TextFileFilter, QStringLiteral("Text Files (*.txt)"));
    EXPECT_EQ(GetFileTypeOfFile(QStringLiteral("/x/server.LOG")), int(ftText));
}

TEST_F(EditorStartupTest, SaveThenLoadGivesTheSameValues)
{
    const QString working = tree.makeDir(QStringLiteral("work"));
    LoadStartupPreferences();
    Globals().WorkingFolder = working; // saved with a trailing "/"
    Globals().StartupDocMode = 1;
    Globals().DefaultWordWrap = true;
    Globals().UnixLineEndExts = QStringLiteral("*.sh");
    SetParserExtensions(ftPerl, QStringLiteral("*.pl;*.pm;"));
    SaveStartupPreferences();
    EXPECT_EQ(Ini_Unit::IniReadString(Globals().IniPath, "Folders", "StartupFolder", {}), working + "/");

    Globals().WorkingFolder.clear();
    Globals().StartupDocMode = 0;
    Globals().DefaultWordWrap = false;
    SetParserExtensions(ftPerl, {});
    LoadStartupPreferences();
    EXPECT_EQ(Globals().WorkingFolder, working + "/");
    EXPECT_EQ(Globals().StartupDocMode, 1);
    EXPECT_TRUE(Globals().DefaultWordWrap);
    EXPECT_EQ(Globals().UnixLineEndExts, QStringLiteral("*.sh"));
    EXPECT_EQ(ParserExtensions(ftPerl), QStringLiteral("*.pl;*.pm;"));
}

TEST_F(EditorStartupTest, FileTypeOfFile)
{
    LoadStartupPreferences();
    struct Case {
        const char *name;
        int type;
    };
    const Case cases[] = {
        {"/w/index.htm", ftHTML}, {"/w/SCRIPT.PL", ftPerl}, {"/w/site.css", ftCSS},
        {"/w/notes.txt", ftText}, {"/w/data.xyz", ftHTML},  {"/w/noextension", ftHTML},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFileTypeOfFile(QString::fromLatin1(c.name)), c.type) << c.name;
}

// Start-up creates the settings and the captions; shutdown writes brisk.ini even when the
// recent-file list cannot be written.
TEST_F(EditorStartupTest, StartupAndShutdown)
{
    writeIni("[General]\r\nStandardButtons=1\r\n");
    tree.makeDir(QStringLiteral("mru.ini")); // a folder where the recent files would go
    RunEditorStartup();
    ASSERT_NE(Settings, nullptr);
    EXPECT_EQ(Globals().OKButtonCaption, QStringLiteral("OK"));
    EXPECT_EQ(Globals().CancelButtonCaption, QStringLiteral("Cancel"));
    Settings->ShowTipOfTheDay = false;
    SaveStartupPreferences();
    FinishEditor();
    EXPECT_EQ(Settings, nullptr);
    EXPECT_EQ(Ini_Unit::IniReadInteger(Globals().IniPath, "General", "ShowTipOfTheDay", 1), 0);
    EXPECT_EQ(Ini_Unit::IniReadInteger(Globals().IniPath, "General", "StandardButtons", 0), 1);
    EXPECT_FALSE(Ini_Unit::IniReadString(Globals().IniPath, "Folders", "StartupFolder", {}).isEmpty());
    // The lost recent files are reported once, with the file and the reason.
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Settings"));
    EXPECT_TRUE(prompts.prompts()[0].text.contains(Globals().UserFolder + "mru.ini\nIs a directory"))
        << prompts.prompts()[0].text.toStdString();
    EXPECT_EQ(prompts.prompts()[0].text.count(QStringLiteral("mru.ini")), 1);
    SetDialogButtonCaptions(false);
}

// What runs killed at their end left in the user folder (the new files of their settings writes)
// and in the working folder (an untitled page's preview copy) is gone after the next start. What a
// running program made stays, and so do the user's own files and the save temporary of a page,
// which goes when that page is opened or saved.
TEST_F(EditorStartupTest, AStartRemovesWhatEndedRunsLeftBehind)
{
    const QString working = tree.makeDir(QStringLiteral("Working"));
    const qint64 killed = RunKilledWriter(tree.path(), QStringLiteral("echo x > \"$1/.mru.ini.$$-k3j2z.tmp\"; "
                                                                      "echo x > \"$1/.toolbar.dat.$$-a1b2.tmp\"; "
                                                                      "echo x > \"$1/Working/.~tmp$$-aB3xY9.html\"; "
                                                                      "echo x > \"$1/Working/.page.html.$$-k3j2z.tmp\""));
    const QString dead = QString::number(killed);
    const QString own = QString::number(::getpid());
    const QStringList kept{QStringLiteral(".brisk.ini.") + own + QStringLiteral("-abc.tmp"),
                           QStringLiteral("Working/.~tmp") + own + QStringLiteral("-aB3xY9.html"),
                           QStringLiteral("Working/.page.html.") + dead + QStringLiteral("-k3j2z.tmp"),
                           QStringLiteral("Working/page.html"), QStringLiteral("notes.txt")};
    for (const QString &name : kept)
        tree.write(name, "kept");

    RunEditorStartup();
    ASSERT_EQ(Globals().WorkingFolder, working + QLatin1Char('/'));
    for (const QString &gone : {QStringLiteral(".mru.ini.") + dead + QStringLiteral("-k3j2z.tmp"),
                                QStringLiteral(".toolbar.dat.") + dead + QStringLiteral("-a1b2.tmp"),
                                QStringLiteral("Working/.~tmp") + dead + QStringLiteral("-aB3xY9.html")})
        EXPECT_FALSE(tree.exists(gone)) << gone.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(tree.exists(name)) << name.toStdString();
    delete Settings;
    Settings = nullptr;
}

// Every settings file that cannot be written at exit is named in one message with its reason.
TEST_F(EditorStartupTest, SettingsThatCannotBeWrittenAreReportedOnce)
{
    RunEditorStartup();
    ASSERT_NE(Settings, nullptr);
    Settings->ShowTipOfTheDay = !Settings->ShowTipOfTheDay;
    RecentFiles::AddRecentFile(QStringLiteral("/srv/page.html"));
    // The user folder becomes read-only for this user: made so by a read-only bind of itself.
    const QByteArray user = QFile::encodeName(tree.path());
    if (::mount(user.constData(), user.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot make a read-only mount here";
    const auto unmount = qScopeGuard([&] { ::umount2(user.constData(), MNT_DETACH); });
    if (::mount(nullptr, user.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "cannot make a read-only mount here";
    SaveStartupPreferences();
    FinishEditor();
    ASSERT_EQ(prompts.prompts().size(), 1);
    const QString text = prompts.prompts()[0].text;
    EXPECT_TRUE(text.contains(Globals().UserFolder + "brisk.ini\nRead-only file system")) << text.toStdString();
    EXPECT_TRUE(text.contains(Globals().UserFolder + "mru.ini\nRead-only file system")) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("brisk.ini")), 1);
    SetDialogButtonCaptions(false);
}

// Values and file names that are not UTF-8 (Latin-1 from an older program) survive a start and an
// exit byte for byte, in brisk.ini and in mru.ini.
TEST_F(EditorStartupTest, LegacyBytesSurviveAStartAndAnExit)
{
    const QByteArray folder = tree.makeDir(QStringLiteral("caf\u00e9")).toUtf8();
    const QByteArray brisk = "[Folders]\r\nFindLast=/srv/caf\xe9/\r\nStartupFolder=" + folder
                             + "/\r\n[Browsers]\r\nBrowserDes0=Caf\xe9 Browser\r\nBrowserExe0=/opt/caf\xe9/run\r\n"
                               "[General]\r\nSaveAsUnixFileExt=*.pl;*.\xe9\r\n";
    const QByteArray mru =
        "[RecentFiles]\r\nCount=19\r\nRecent0=/srv/caf\xe9.html\r\nRecent1=/srv/b\xfc\x63her.html\r\n";
    writeIni(brisk);
    tree.write(QStringLiteral("mru.ini"), mru);
    RunEditorStartup();
    ASSERT_NE(Settings, nullptr);
    SaveStartupPreferences();
    FinishEditor();
    const QByteArray briskAfter = tree.read(QStringLiteral("brisk.ini"));
    const QByteArray mruAfter = tree.read(QStringLiteral("mru.ini"));
    for (const QByteArray &line : brisk.split('\n'))
        EXPECT_TRUE(briskAfter.contains(line.trimmed())) << line.toStdString();
    for (const QByteArray &line : mru.split('\n'))
        EXPECT_TRUE(mruAfter.contains(line.trimmed())) << line.toStdString();
    EXPECT_FALSE(briskAfter.contains("\xef\xbf\xbd"));
    EXPECT_FALSE(mruAfter.contains("\xef\xbf\xbd"));
    SetDialogButtonCaptions(false);
}

// A brisk.ini of 50 MB of lines the program does not know starts and exits in a moment (the bound
// only catches a freeze; the benchmark holds it to its figures), and keeps every one of those lines:
// many keys of one section, one huge value, many small sections.
TEST_F(EditorStartupTest, AHugeSettingsFileStartsAndExitsKeepingEveryLine)
{
    struct Case {
        const char *shape;
        QByteArray filler;
        const char *unknownFrom; // where the lines the program does not know start
        const char *unknownTo = nullptr; // and end, when not at the end of the file
    };
    const Case cases[] = {
        {"many keys", CraftedFiles::SettingsOfSize(50 << 20), "[Filler]\r\n"},
        {"one value", CraftedFiles::SettingsWithValueOfSize(50 << 20), "[Foreign]\r\n"},
        {"many sections", CraftedFiles::SettingsOfSectionsOfSize(50 << 20), "[Section0]\r\n"},
        // The program's own section, read and written into: its settings go after the unknown keys.
        {"many keys of its own section", CraftedFiles::SettingsWithGeneralKeys(1'300'000), "Unknown0=", "[Folders]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape);
        delete Settings;
        Settings = nullptr;
        writeIni(c.filler);
        QElapsedTimer clock;
        clock.start();
        RunEditorStartup();
        ASSERT_NE(Settings, nullptr);
        EXPECT_TRUE(Settings->LineNumbers);
        Settings->FileTypeIndex = 3;
        FinishEditor();
        EXPECT_LT(clock.elapsed(), 60000);

        const QByteArray written = tree.read(QStringLiteral("brisk.ini"));
        EXPECT_TRUE(written.contains("FileTypeIndex=3\r\n"));
        const qsizetype unknownFrom = c.filler.indexOf(c.unknownFrom);
        const qsizetype unknownTo = c.unknownTo ? c.filler.indexOf(c.unknownTo) : c.filler.size();
        const QByteArrayView unknown = QByteArrayView(c.filler).sliced(unknownFrom, unknownTo - unknownFrom);
        const qsizetype unknownAt = written.indexOf(c.unknownFrom);
        ASSERT_GE(unknownAt, 0);
        EXPECT_TRUE(QByteArrayView(written).sliced(unknownAt, std::min(unknown.size(), written.size() - unknownAt))
                    == unknown)
            << "the unknown lines changed";
        EXPECT_TRUE(prompts.prompts().isEmpty());
    }
}
