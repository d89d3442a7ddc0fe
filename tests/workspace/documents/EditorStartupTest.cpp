/*
 * Checks how start-up preferences are read from and written to a real brisk.ini. The areas covered
 * are folder settings resolved against the program folder, the defaults when no file exists,
 * stored values and booleans, a save-then-load round trip, file types by extension, and a full
 * start-up and shutdown. The fixture builds on UserFolderTest, so the user folder is the temporary
 * tree's root. It adds a program folder of its own inside that tree and points IniPath at
 * brisk.ini in the user folder. LoadStartupPreferences fills program-wide values, and the tests
 * then read those values directly.
 */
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
    // The base SetUp must run first, because IniPath is built from the UserFolder it sets.
    void SetUp() override
    {
        UserFolderTest::SetUp();
        m_savedProgramFolder = ProgramFolder;
        ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        IniPath = UserFolder + QStringLiteral("brisk.ini");
    }
    void TearDown() override
    {
        ProgramFolder = m_savedProgramFolder;
        // The base fixture is torn down last, in reverse order of SetUp.
        UserFolderTest::TearDown();
    }
    // The tree root is the user folder, so this writes the very file IniPath names.
    void writeIni(const QByteArray &text) { tree.write(QStringLiteral("brisk.ini"), text); }

private:
    QString m_savedProgramFolder;
};

} // namespace

TEST_F(EditorStartupTest, FolderPreferencesFallBackToTheProgramFolder)
{
    const QString existing = tree.makeDir(QStringLiteral("site/pages"));
    tree.makeDir(QStringLiteral("program/Graphics"));
    struct Case { QString configured; QString expected; };
    // Each pair gives a configured folder and the folder it must resolve to; both a missing folder
    // and an empty setting fall back to the program folder, and "/" stays as it is.
    const Case cases[] = {
        {existing, existing + "/"},                           // gains a trailing "/"
        {existing + "/", existing + "/"},
        {existing + "/../pages/", existing + "/"},            // cleaned
        {tree.path("missing"), ProgramFolder},                // a missing folder gives the program folder
        {QString(), ProgramFolder},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolvePreferenceFolder(c.configured, ProgramFolder), c.expected) << c.configured.toStdString();
}

TEST_F(EditorStartupTest, DefaultsFromAMissingFile)
{
    tree.makeDir(QStringLiteral("program/Working"));
    LoadStartupPreferences();
    EXPECT_EQ(WorkingFolder, ProgramFolder + "Working/");
    // Only Working was created in this test's program folder, so Graphics falls back.
    EXPECT_EQ(GraphicsFolder, ProgramFolder) << "the shipped Graphics folder is missing here";
    EXPECT_EQ(StartupDocMode, 0);
    EXPECT_FALSE(OnDemandPreview);
    EXPECT_FALSE(StartInDesignMode);
    EXPECT_FALSE(AutoSpellCheckOn);
    EXPECT_FALSE(DefaultWordWrap);
    EXPECT_TRUE(UnixLineEndExts.isEmpty());
    EXPECT_EQ(HTMLFileExts, QStringLiteral("*.html;*.htm;*.vtm;*.vtml"));
    EXPECT_EQ(HTMLFileFilter, QStringLiteral("HTML Files (*.html;*.htm;*.vtm;*.vtml)"));
    EXPECT_EQ(SoundFileFilter, QStringLiteral("Sound Files (*.mid;*.wav;*.au;*.ra;*.ram)"));
    EXPECT_EQ(ParserFilesFolder, ProgramFolder + "Parsers2/");
    EXPECT_EQ(ParserExtensions(ftCSS), QStringLiteral("*.css1;*.css;*.css2;"));
}

TEST_F(EditorStartupTest, StoredValuesAndBooleansTrueOnlyForOne)
{
    const QString sounds = tree.makeDir(QStringLiteral("my sounds"));
    // StartDesignMode=2 must still load as false, because only 1 counts as true; server.LOG
    // resolving to ftText shows that ParserExt1 feeds the text type and that extensions match
    // regardless of case.
    writeIni("[General]\r\nStartDocMode=2\r\nOnDemandOn=1\r\nStartDesignMode=2\r\nWordwrap=1\r\n"
             "SaveAsUnixFileExt=*.php;*.pl\r\n[Spelling]\r\nAutoSpellCheck=1\r\n[Folders]\r\nSoundsFolder="
             + sounds.toUtf8() + "\r\n[FileExt]\r\nText=*.txt\r\n[ParserExtensions2]\r\nParserExt1=*.txt;*.log;\r\n");
    LoadStartupPreferences();
    EXPECT_EQ(StartupDocMode, 2);
    EXPECT_TRUE(OnDemandPreview);
    EXPECT_FALSE(StartInDesignMode);
    EXPECT_TRUE(DefaultWordWrap);
    EXPECT_TRUE(AutoSpellCheckOn);
    EXPECT_EQ(SoundFilesFolder, sounds + "/");
    EXPECT_EQ(UnixLineEndExts, QStringLiteral("*.php;*.pl"));
    EXPECT_EQ(TextFileFilter, QStringLiteral("Text Files (*.txt)"));
    EXPECT_EQ(GetFileTypeOfFile(QStringLiteral("/x/server.LOG")), int(ftText));
}

TEST_F(EditorStartupTest, SaveThenLoadGivesTheSameValues)
{
    const QString working = tree.makeDir(QStringLiteral("work"));
    LoadStartupPreferences();
    // Given without a trailing "/"; the save adds it, as the check on the INI shows.
    WorkingFolder = working;                // saved with a trailing "/"
    StartupDocMode = 1;
    DefaultWordWrap = true;
    UnixLineEndExts = QStringLiteral("*.sh");
    SetParserExtensions(ftPerl, QStringLiteral("*.pl;*.pm;"));
    SaveStartupPreferences();
    EXPECT_EQ(Ini_Unit::IniReadString(IniPath, "Folders", "StartupFolder", {}), working + "/");

    // The in-memory values are cleared, so the second load can only get them back from the saved
    // file.
    WorkingFolder.clear();
    StartupDocMode = 0;
    DefaultWordWrap = false;
    SetParserExtensions(ftPerl, {});
    LoadStartupPreferences();
    EXPECT_EQ(WorkingFolder, working + "/");
    EXPECT_EQ(StartupDocMode, 1);
    EXPECT_TRUE(DefaultWordWrap);
    EXPECT_EQ(UnixLineEndExts, QStringLiteral("*.sh"));
    EXPECT_EQ(ParserExtensions(ftPerl), QStringLiteral("*.pl;*.pm;"));
}

TEST_F(EditorStartupTest, FileTypeOfFile)
{
    LoadStartupPreferences();
    struct Case { const char *name; int type; };
    // An unknown extension and a name with no extension both fall back to ftHTML; SCRIPT.PL shows
    // that case is ignored.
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
    // A folder named mru.ini means the recent-file list cannot be written there.
    tree.makeDir(QStringLiteral("mru.ini"));   // a folder where the recent files would go
    RunEditorStartup();
    ASSERT_NE(Settings, nullptr);
    EXPECT_EQ(OKButtonCaption, QStringLiteral("OK"));
    EXPECT_EQ(CancelButtonCaption, QStringLiteral("Cancel"));
    Settings->ShowTipOfTheDay = false;
    SaveStartupPreferences();
    // FinishEditor clears Settings and still writes brisk.ini; the checks show that the changed
    // tip setting is saved as 0 and that the StandardButtons value read at start-up survives.
    FinishEditor();
    EXPECT_EQ(Settings, nullptr);
    EXPECT_EQ(Ini_Unit::IniReadInteger(IniPath, "General", "ShowTipOfTheDay", 1), 0);
    EXPECT_EQ(Ini_Unit::IniReadInteger(IniPath, "General", "StandardButtons", 0), 1);
    EXPECT_FALSE(Ini_Unit::IniReadString(IniPath, "Folders", "StartupFolder", {}).isEmpty());
    SetDialogButtonCaptions(false);
}
