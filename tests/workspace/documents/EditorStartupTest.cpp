#include "workspace/documents/EditorStartup.h"

#include "common/IniUnit.h"
#include "workspace/documents/EditorSettings.h"
#include "workspace/documents/FileTypes.h"
#include "platform/StartupGlobals.h"
#include "support/UserFolderFixture.h"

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
    }
    void writeIni(const QByteArray &text) { tree.write(QStringLiteral("brisk.ini"), text); }
};

} // namespace

TEST_F(EditorStartupTest, FolderPreferencesFallBackToTheProgramFolder)
{
    const QString existing = tree.makeDir(QStringLiteral("site/pages"));
    tree.makeDir(QStringLiteral("program/Graphics"));
    struct Case { QString configured; QString expected; };
    const Case cases[] = {
        {existing, existing + "/"},                           // gains a trailing "/"
        {existing + "/", existing + "/"},
        {existing + "/../pages/", existing + "/"},            // cleaned
        {tree.path("missing"), Globals().ProgramFolder},                // a missing folder gives the program folder
        {QString(), Globals().ProgramFolder},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolvePreferenceFolder(c.configured, Globals().ProgramFolder), c.expected) << c.configured.toStdString();
}

TEST_F(EditorStartupTest, DefaultsFromAMissingFile)
{
    tree.makeDir(QStringLiteral("program/Working"));
    LoadStartupPreferences();
    EXPECT_EQ(Globals().WorkingFolder, Globals().ProgramFolder + "Working/");
    EXPECT_EQ(Globals().GraphicsFolder, Globals().ProgramFolder) << "the shipped Graphics folder is missing here";
    EXPECT_EQ(Globals().StartupDocMode, 0);
    EXPECT_FALSE(Globals().OnDemandPreview);
    EXPECT_FALSE(Globals().StartInDesignMode);
    EXPECT_FALSE(Globals().AutoSpellCheckOn);
    EXPECT_FALSE(Globals().DefaultWordWrap);
    EXPECT_TRUE(Globals().UnixLineEndExts.isEmpty());
    EXPECT_EQ(Globals().HTMLFileExts, QStringLiteral("*.html;*.htm;*.vtm;*.vtml"));
    EXPECT_EQ(Globals().HTMLFileFilter, QStringLiteral("HTML Files (*.html;*.htm;*.vtm;*.vtml)"));
    EXPECT_EQ(Globals().SoundFileFilter, QStringLiteral("Sound Files (*.mid;*.wav;*.au;*.ra;*.ram)"));
    EXPECT_EQ(Globals().ParserFilesFolder, Globals().ProgramFolder + "Parsers2/");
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
    Globals().WorkingFolder = working;                // saved with a trailing "/"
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
    struct Case { const char *name; int type; };
    const Case cases[] = {
        {"/w/index.htm", ftHTML}, {"/w/SCRIPT.PL", ftPerl}, {"/w/site.css", ftCSS}, {"/w/notes.txt", ftText},
        {"/w/data.xyz", ftHTML}, {"/w/noextension", ftHTML},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFileTypeOfFile(QString::fromLatin1(c.name)), c.type) << c.name;
}

// Start-up creates the settings and the captions; shutdown writes brisk.ini even when the
// recent-file list cannot be written.
TEST_F(EditorStartupTest, StartupAndShutdown)
{
    writeIni("[General]\r\nStandardButtons=1\r\n");
    tree.makeDir(QStringLiteral("mru.ini"));   // a folder where the recent files would go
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
    SetDialogButtonCaptions(false);
}
