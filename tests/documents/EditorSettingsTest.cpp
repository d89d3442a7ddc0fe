/*
 * Tests how TEditorSettings reads and writes its ini file inside a per-test user folder, with
 * PromptRecorder catching any prompts it shows. Each settings object starts empty, loads when
 * SetIniFile is called, and saves both its settings and its Links list when destroyed, so each
 * test's scoped blocks decide when the file is written. The checks cover defaults for a missing
 * file, key names that differ from the member names, moving the old browser path into the first
 * browser once, the key order on save, a full round trip, and a blank file name.
 */
#include "documents/EditorSettings.h"

#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <gtest/gtest.h>

namespace {

using EditorSettingsTest = UserFolderTest;

// Captions for the five browser slots when the file gives none; a key whose value is empty also
// leaves its default caption, as BrowserDes3 shows below.
const QStringList kDefaultCaptions{"Favorite Browser", "Additional Browser 1", "Additional Browser 2",
                                   "Additional Browser 3", "Additional Browser 4"};

// Before SetIniFile nothing is loaded: the lists are empty, the flags are false and ResPanelMode
// is 0. Links already points at links.ini in the user folder.
TEST_F(EditorSettingsTest, EverythingIsEmptyUntilTheFileIsSet)
{
    PromptRecorder prompts;
    TEditorSettings settings;
    EXPECT_TRUE(settings.BadDuplicateTags.isEmpty());
    EXPECT_TRUE(settings.BrowserDes.isEmpty());
    EXPECT_TRUE(settings.BrowserExe.isEmpty());
    EXPECT_FALSE(settings.LineNumbers);
    EXPECT_FALSE(settings.PlayAppSounds);
    EXPECT_EQ(settings.ResPanelMode, 0);
    ASSERT_NE(settings.Links, nullptr);
    EXPECT_EQ(settings.Links->IniFile(), Globals().UserFolder + "links.ini");
}

// A file that does not exist still loads the defaults. BrowserExe holds five empty strings, one
// for each slot, and no prompt is shown.
TEST_F(EditorSettingsTest, MissingFileGivesTheDefaults)
{
    PromptRecorder prompts;
    TEditorSettings settings;
    settings.SetIniFile(tree.path("brisk.ini"));
    EXPECT_EQ(settings.BadDuplicateTags, QStringLiteral("body|head|/head|/body|title|/title|html|/html"));
    EXPECT_EQ(settings.BrowserDes, kDefaultCaptions);
    EXPECT_EQ(settings.BrowserExe, QStringList(5));
    EXPECT_TRUE(settings.ConvertToLConSwitch);
    EXPECT_FALSE(settings.DefaultToXHTML);
    EXPECT_EQ(settings.FileTypeIndex, 0);
    EXPECT_TRUE(settings.FolderFindLast.isEmpty());
    EXPECT_TRUE(settings.LineNumbers);
    EXPECT_FALSE(settings.NoVisualTab);
    EXPECT_TRUE(settings.PlayAppSounds);
    EXPECT_FALSE(settings.PreviewTabHidden);
    EXPECT_EQ(settings.ResPanelMode, 1);
    EXPECT_FALSE(settings.ResMouseOver);
    EXPECT_TRUE(settings.SaveToolbar);
    EXPECT_TRUE(settings.ShowSnipAlert);
    EXPECT_TRUE(settings.ShowTipOfTheDay);
    EXPECT_FALSE(settings.StandardButtons);
    EXPECT_FALSE(settings.SwitchAlertDontShow);
    EXPECT_TRUE(settings.SwitchSave);
    EXPECT_TRUE(settings.ViewPanelLast);
    EXPECT_FALSE(tree.exists("brisk.ini")) << "loading creates no file";
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

// Several keys do not match their members: StartDocType fills DefaultToXHTML, SwitchAlertShow
// fills SwitchAlertDontShow, ViewPanelStartup fills ResPanelMode, and ViewPanelMouseMode fills
// ResMouseOver. LineNumbers=2 reads false, so only 1 is taken as true here. FileTypeIndex=x is not
// a number and reads 0.
TEST_F(EditorSettingsTest, StoredValuesAreReadByTheirKeys)
{
    PromptRecorder prompts;
    TEditorSettings settings;
    settings.SetIniFile(tree.write("brisk.ini",
                                   "[General]\r\nLineNumbers=2\r\nStartDocType=1\r\nSwitchAlertShow=1\r\n"
                                   "ViewPanelStartup=3\r\nViewPanelMouseMode=1\r\nPlayAppSounds=0\r\n"
                                   "FileTypeIndex=x\r\n[Alerts]\r\nSwitchSave=0\r\n[Folders]\r\nFindLast=/srv/www/\r\n"
                                   "[Checks]\r\nBadDuplicateTags=body|html\r\n"
                                   "[Browsers]\r\nBrowserDes0=Firefox\r\nBrowserExe0=/usr/bin/firefox\r\n"
                                   "BrowserDes3=\r\nBrowserExe3=/opt/b3\r\n"));
    EXPECT_FALSE(settings.LineNumbers);
    EXPECT_TRUE(settings.DefaultToXHTML);
    EXPECT_TRUE(settings.SwitchAlertDontShow);
    EXPECT_EQ(settings.ResPanelMode, 3);
    EXPECT_TRUE(settings.ResMouseOver);
    EXPECT_FALSE(settings.PlayAppSounds);
    EXPECT_EQ(settings.FileTypeIndex, 0);
    EXPECT_FALSE(settings.SwitchSave);
    EXPECT_EQ(settings.FolderFindLast, QStringLiteral("/srv/www/"));
    EXPECT_EQ(settings.BadDuplicateTags, QStringLiteral("body|html"));
    EXPECT_EQ(settings.BrowserDes, (QStringList{"Firefox", "Additional Browser 1", "Additional Browser 2",
                                                "Additional Browser 3", "Additional Browser 4"}));
    EXPECT_EQ(settings.BrowserExe, (QStringList{"/usr/bin/firefox", "", "", "/opt/b3", ""}));

    // Reloading replaces the five entries instead of appending five more.
    settings.LoadSettings();
    EXPECT_EQ(settings.BrowserDes.size(), 5) << "loading again does not grow the lists";
}

// The old [Browser] BrowserPath wins over BrowserExe0 on the first load and is emptied in the file
// straight away. That is why a second object in the same scope reads the new path.
TEST_F(EditorSettingsTest, OldBrowserPathMovesIntoTheFirstBrowserOnce)
{
    PromptRecorder prompts;
    const QString path = tree.write("brisk.ini", "[Browser]\nBrowserPath=/usr/bin/old-browser\n"
                                                 "[Browsers]\nBrowserExe0=/usr/bin/new-browser\n");
    {
        TEditorSettings settings;
        settings.SetIniFile(path);
        EXPECT_EQ(settings.BrowserExe.value(0), QStringLiteral("/usr/bin/old-browser"));
        EXPECT_TRUE(tree.read("brisk.ini").startsWith("[Browser]\nBrowserPath=\n"));

        TEditorSettings again;
        again.SetIniFile(path);
        EXPECT_EQ(again.BrowserExe.value(0), QStringLiteral("/usr/bin/new-browser"));
    }
    // Objects are destroyed in reverse order of creation, so `again` saves first and `settings`
    // saves last. Its old path is the one left in the file.
    TEditorSettings afterSave;
    afterSave.SetIniFile(path);
    EXPECT_EQ(afterSave.BrowserExe.value(0), QStringLiteral("/usr/bin/old-browser"));
}

// Keys already in the file keep their place and value, such as BrowserDes1=Chromium. Missing keys
// are added after them, section by section, with CR LF line ends and booleans written as 1 or 0.
// The [Browsers] section comes first only because the file already had it.
TEST_F(EditorSettingsTest, SavingWritesEveryKeyInOrder)
{
    PromptRecorder prompts;
    const QString path = tree.write("brisk.ini", "[Browsers]\r\nBrowserDes1=Chromium\r\n");
    {
        TEditorSettings settings;
        settings.SetIniFile(path);
        settings.FolderFindLast = QStringLiteral("/home/me/site/");
        settings.StandardButtons = true;
    }
    // BrowserExe1 follows BrowserExe0 because BrowserDes1 already stood earlier in the section, so
    // only the missing key is added in the slot-1 position.
    EXPECT_EQ(tree.read("brisk.ini"),
              QByteArray("[Browsers]\r\n"
                         "BrowserDes1=Chromium\r\n"
                         "BrowserDes0=Favorite Browser\r\nBrowserExe0=\r\nBrowserExe1=\r\n"
                         "BrowserDes2=Additional Browser 2\r\nBrowserExe2=\r\n"
                         "BrowserDes3=Additional Browser 3\r\nBrowserExe3=\r\n"
                         "BrowserDes4=Additional Browser 4\r\nBrowserExe4=\r\n"
                         "[Checks]\r\nBadDuplicateTags=body|head|/head|/body|title|/title|html|/html\r\n"
                         "[General]\r\nConvertToLConSwitch=1\r\nPlayAppSounds=1\r\nLineNumbers=1\r\n"
                         "StartDocType=0\r\nFileTypeIndex=0\r\nNoVisualTab=0\r\nViewPanelStartup=1\r\n"
                         "ViewPanelMouseMode=0\r\nSaveToolbar=1\r\nShowSnipAlert=1\r\nShowTipOfTheDay=1\r\n"
                         "StandardButtons=1\r\nSwitchAlertShow=0\r\nViewPanelLast=1\r\nPreviewTabHidden=0\r\n"
                         "[Folders]\r\nFindLast=/home/me/site/\r\n"
                         "[Alerts]\r\nSwitchSave=1\r\n"));
}

// Every property is set to a value other than its default. Spaces at both ends, double quotes and
// a non-ASCII path must all come back unchanged after save and load.
TEST_F(EditorSettingsTest, EveryPropertySurvivesSaveAndLoad)
{
    PromptRecorder prompts;
    const QString path = tree.path("brisk.ini");
    {
        TEditorSettings settings;
        settings.SetIniFile(path);
        settings.BadDuplicateTags = QStringLiteral("title|/title");
        settings.BrowserDes[4] = QStringLiteral("  Spaced \"Name\"  ");
        settings.BrowserExe[2] = QStringLiteral("/opt/Br\u00f6wser/run");
        settings.ConvertToLConSwitch = false;
        settings.DefaultToXHTML = true;
        settings.FileTypeIndex = 4;
        settings.LineNumbers = false;
        settings.NoVisualTab = true;
        settings.PlayAppSounds = false;
        settings.PreviewTabHidden = true;
        settings.ResPanelMode = 2;
        settings.ResMouseOver = true;
        settings.SaveToolbar = false;
        settings.ShowSnipAlert = false;
        settings.ShowTipOfTheDay = false;
        settings.SwitchAlertDontShow = true;
        settings.SwitchSave = false;
        settings.ViewPanelLast = false;
    }
    TEditorSettings loaded;
    loaded.SetIniFile(path);
    EXPECT_EQ(loaded.BadDuplicateTags, QStringLiteral("title|/title"));
    EXPECT_EQ(loaded.BrowserDes.value(4), QStringLiteral("  Spaced \"Name\"  "));
    EXPECT_EQ(loaded.BrowserExe.value(2), QStringLiteral("/opt/Br\u00f6wser/run"));
    EXPECT_FALSE(loaded.ConvertToLConSwitch);
    EXPECT_TRUE(loaded.DefaultToXHTML);
    EXPECT_EQ(loaded.FileTypeIndex, 4);
    EXPECT_FALSE(loaded.LineNumbers);
    EXPECT_TRUE(loaded.NoVisualTab);
    EXPECT_FALSE(loaded.PlayAppSounds);
    EXPECT_TRUE(loaded.PreviewTabHidden);
    EXPECT_EQ(loaded.ResPanelMode, 2);
    EXPECT_TRUE(loaded.ResMouseOver);
    EXPECT_FALSE(loaded.SaveToolbar);
    EXPECT_FALSE(loaded.ShowSnipAlert);
    EXPECT_FALSE(loaded.ShowTipOfTheDay);
    EXPECT_TRUE(loaded.SwitchAlertDontShow);
    EXPECT_FALSE(loaded.SwitchSave);
    EXPECT_FALSE(loaded.ViewPanelLast);
}

// Links reads links.ini when the object is built, before any SetIniFile call. On destruction the
// settings file and links.ini are both written, and LinkCount rises from 1 to 2 when the added
// link is saved.
TEST_F(EditorSettingsTest, DestructionSavesTheSettingsAndTheLinks)
{
    PromptRecorder prompts;
    tree.write("links.ini", "[Links]\r\nLinkCount=1\r\nURL1=http://old.example/\r\n");
    {
        TEditorSettings settings;
        EXPECT_EQ(settings.Links->Links(), QStringList{"http://old.example/"});
        settings.SetIniFile(tree.path("brisk.ini"));
        settings.FileTypeIndex = 7;
        settings.Links->AddLink(QStringLiteral("http://new.example/"));
    }
    EXPECT_TRUE(tree.read("brisk.ini").contains("FileTypeIndex=7\r\n"));
    EXPECT_EQ(tree.read("links.ini"),
              QByteArray("[Links]\r\nLinkCount=2\r\nURL1=http://old.example/\r\nURL2=http://new.example/\r\n"));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

// With a blank name, nothing is loaded and the load prompt appears at once; the save prompt
// appears only when the object is destroyed at the end of the block.
TEST_F(EditorSettingsTest, BlankFileNameIsReportedInsteadOfLoadingOrSaving)
{
    PromptRecorder prompts;
    {
        TEditorSettings settings;
        settings.SetIniFile(QString());
        EXPECT_TRUE(settings.BrowserDes.isEmpty());
        EXPECT_EQ(prompts.texts(), QStringList{"TEditorSettings.LoadSettings Ini FileName is Blank!"});
    }
    EXPECT_EQ(prompts.texts(), (QStringList{"TEditorSettings.LoadSettings Ini FileName is Blank!",
                                            "TEditorSettings.SaveSettings Ini FileName is Blank!"}));
    // The save prompt offers only an Ok button.
    EXPECT_EQ(prompts.prompts().back().buttons, PromptButtons(PromptButton::Ok));
}

} // namespace
