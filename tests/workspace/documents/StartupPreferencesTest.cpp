/*
 * Checks LoadStartupPreferences and SaveStartupPreferences directly against an INI file in a
 * temporary tree. With no file, each folder falls back to the program folder unless its subfolder
 * exists there, and the file filters take their built-in lists. With a stored file, values are
 * read, folders gain a trailing "/", and the values are written back into their sections. The
 * fixture saves ProgramFolder and IniPath, points both into the tree and puts them back in
 * TearDown.
 */
#include "workspace/documents/StartupPreferences.h"

#include "support/TempTree.h"
#include "workspace/documents/StartupGlobals.h"

#include <gtest/gtest.h>

namespace {

// A program folder and an INI file of their own for each test; the globals are put back after.
class StartupPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedProgramFolder = ProgramFolder;
        m_savedIniPath = IniPath;
        // Ends in "/" because the expected values append subfolder names such as "Sounds/"
        // straight onto it.
        ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        IniPath = tree.path(QStringLiteral("brisk.ini"));
    }
    void TearDown() override
    {
        ProgramFolder = m_savedProgramFolder;
        IniPath = m_savedIniPath;
    }

    TempTree tree;

private:
    QString m_savedProgramFolder;
    QString m_savedIniPath;
};

} // namespace

TEST_F(StartupPreferencesTest, DefaultsWithMissingFoldersFallBackToTheProgramFolder)
{
    // Only Sounds exists in the program folder, so only SoundFilesFolder takes its subfolder,
    // while Working and Graphics fall back.
    tree.makeDir(QStringLiteral("program/Sounds"));
    LoadStartupPreferences();
    EXPECT_EQ(WorkingFolder, ProgramFolder);  // "Working/" is not there
    EXPECT_EQ(GraphicsFolder, ProgramFolder);
    EXPECT_EQ(SoundFilesFolder, ProgramFolder + QStringLiteral("Sounds/"));
    EXPECT_EQ(ParserFilesFolder, ProgramFolder + QStringLiteral("Parsers2/"));
    EXPECT_EQ(StartupDocMode, 0);
    EXPECT_FALSE(OnDemandPreview);
    EXPECT_FALSE(DefaultWordWrap);
    EXPECT_EQ(HTMLFileExts, QStringLiteral("*.html;*.htm;*.vtm;*.vtml"));
    EXPECT_EQ(HTMLFileFilter, QStringLiteral("HTML Files (*.html;*.htm;*.vtm;*.vtml)"));
    EXPECT_EQ(ServerFileFilter,
              QStringLiteral("Server HTML Files (*.asp;*.css;*.shtml;*.phtml;*.php;*.php3;*.xml;*.xsl;*.cfm;*.cfml)"));
    EXPECT_EQ(TextFileFilter, QStringLiteral("Text Files (*.txt;*.pl;*.cgi;*.snp;*.js;*.vb;*.vbs;*.bas)"));
    EXPECT_EQ(SoundFileFilter, QStringLiteral("Sound Files (*.mid;*.wav;*.au;*.ra;*.ram)"));
    EXPECT_EQ(ImageFileFilter, QStringLiteral("Image Files (*.bmp;*.gif;*.jpg;*.jpeg;*.png)"));
}

TEST_F(StartupPreferencesTest, StoredValuesAreReadAndWrittenBack)
{
    const QString work = tree.makeDir(QStringLiteral("my pages"));
    // ImagesFolder names a folder that does not exist, so it falls back to the program folder, and
    // OnDemandOn=2 must load as false.
    tree.write(QStringLiteral("brisk.ini"),
               "[Folders]\r\nStartupFolder=" + work.toUtf8() + "\r\nImagesFolder=" + tree.path().toUtf8() +
                   "/nowhere/\r\n[General]\r\nStartDocMode=2\r\nWordwrap=1\r\nOnDemandOn=2\r\n"
                   "SaveAsUnixFileExt=*.pl;*.cgi\r\n[FileExt]\r\nHTML=*.htm\r\n");
    LoadStartupPreferences();
    EXPECT_EQ(WorkingFolder, work + QLatin1Char('/'));  // gains its trailing "/"
    EXPECT_EQ(GraphicsFolder, ProgramFolder);
    EXPECT_EQ(StartupDocMode, 2);
    EXPECT_TRUE(DefaultWordWrap);
    EXPECT_FALSE(OnDemandPreview);  // only 1 is true
    EXPECT_EQ(UnixLineEndExts, QStringLiteral("*.pl;*.cgi"));
    // The HTML filter is built from the [FileExt] HTML value rather than the default list.
    EXPECT_EQ(HTMLFileFilter, QStringLiteral("HTML Files (*.htm)"));

    // Changed after the load, so the save has to write the new values; setting AutoSpellCheckOn
    // makes a [Spelling] section appear.
    StartupDocMode = 1;
    AutoSpellCheckOn = true;
    SaveStartupPreferences();
    const QByteArray ini = tree.read(QStringLiteral("brisk.ini"));
    // The folder is written back with its trailing "/" and with CRLF line ends.
    EXPECT_TRUE(ini.contains("StartupFolder=" + work.toUtf8() + "/\r\n"));
    EXPECT_TRUE(ini.contains("StartDocMode=1"));
    EXPECT_TRUE(ini.contains("[Spelling]\r\nAutoSpellCheck=1"));
    EXPECT_TRUE(ini.contains("HTML=*.htm"));
}
