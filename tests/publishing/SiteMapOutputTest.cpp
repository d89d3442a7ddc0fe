// Delivery of the site map to its targets: file with pictures, marked place in a file, clipboard,
// editor, and the profile saved after a file output.
#include "publishing/sitemap/SiteMapOutput.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSettings.h"
#include "publishing/sitemap/SiteMapWriter.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Runs SiteMapOutput::GenerateSiteMap on a two-node tree and checks each delivery target. The file
// output writes a full page and copies pictures beside it. The insert output splices the map
// between marker comments in an existing file, and the clipboard and editor outputs are checked
// too. SetUp builds the plain and styled lists once, so each test compares what was delivered with
// what the writer produces directly. Failures show up only as prompts captured by the recorder.
// AutoSaveProfile is checked before and after a file output has given the profile a place to be
// saved.
const QString programFolder = QStringLiteral(VELVOR_SOURCE_DIR "/data/");

// Each test gets its own scratch folder, prompt recorder, profile, tree and writer, so a setting
// changed in one test does not reach the next.
class SiteMapOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pacing is switched off before either reference list is built, so the lists and the
        // generated output come from the same writer settings.
        writer.SetPaced(false);
        TDataRec home;
        home.Text = QStringLiteral("Home");
        // A folder root with one page child; the reference lists below are built from this exact
        // tree, so any node added here changes every expected value.
        TSiteMapNode *root = tree.AddNode(nullptr, home, smiFolder);
        TDataRec page;
        page.Text = QStringLiteral("Page");
        page.URL = QStringLiteral("http://s/page.html");
        tree.AddNode(root, page, smiPage);
        // The last argument picks the styled form: clipboard and insert outputs are compared with
        // styledList, while file and editor outputs wrap the plain list in a full page through
        // BuildSiteMapPage.
        list = writer.BuildSiteMapHTML(tree, profile, false);
        styledList = writer.BuildSiteMapHTML(tree, profile, true);
    }

    // The output type is set on the shared profile, so it stays in force for later calls in the
    // same test; pictures are looked up from programFolder.
    TSiteMapOutputResult generate(TMapOutputType type)
    {
        profile.SetOutputType(type);
        return SiteMapOutput::GenerateSiteMap(writer, tree, profile, programFolder);
    }

    // files is the scratch folder that every output path points into; prompts records each prompt
    // raised during generation, with its caption, text and icon.
    TempTree files;
    PromptRecorder prompts;
    TMapProfile profile;
    TSiteMapTree tree;
    TSiteMapWriter writer;
    QByteArray list;
    QByteArray styledList;
};

TEST_F(SiteMapOutputTest, FileGetsTheCompletePageAndThePictures)
{
    const QString output = files.path(QStringLiteral("site/sitemap.html"));
    // A picture of the user's own, with one of the shipped names, is put in place first to show
    // that an existing file of that name is left as it is.
    files.write(QStringLiteral("site/smfile.gif"), "mine");
    profile.SetOutputFileName(output);
    const TSiteMapOutputResult result = generate(moutFile);
    ASSERT_TRUE(result.Delivered);
    // The file gets the complete page built from the plain list, not the styled one.
    EXPECT_EQ(result.Generated, SiteMapMarkup::BuildSiteMapPage(profile, list));
    EXPECT_EQ(files.read(QStringLiteral("site/sitemap.html")), result.Generated);
    EXPECT_EQ(result.FileLabel, QStringLiteral("Your generated Site Map was saved to the following file:\n") + output);
    // For a file output the memo shows exactly what was written to disk.
    EXPECT_EQ(result.MemoText, result.Generated);
    // The copied smfolder.gif must match the one shipped under smimages in the program folder byte
    // for byte.
    QFile shipped(programFolder + QStringLiteral("smimages/smfolder.gif"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(files.read(QStringLiteral("site/smfolder.gif")), shipped.readAll());
    EXPECT_TRUE(files.exists(QStringLiteral("site/smimg.gif")));
    EXPECT_EQ(files.read(QStringLiteral("site/smfile.gif")), QByteArray("mine")); // never overwritten
    // A successful file output raises no prompt.
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(SiteMapOutputTest, NoPicturesWithoutImagesAndAFailedWriteIsReported)
{
    // With pictures turned off, nothing but the map is written into the output folder.
    profile.SetAddImages(false);
    files.makeDir(QStringLiteral("out"));
    profile.SetOutputFileName(files.path(QStringLiteral("out/sitemap.html")));
    ASSERT_TRUE(generate(moutFile).Delivered);
    EXPECT_FALSE(files.exists(QStringLiteral("out/smfolder.gif")));

    files.write(QStringLiteral("blocker"), "a file, not a folder");
    const QString impossible = files.path(QStringLiteral("blocker/sitemap.html"));
    profile.SetOutputFileName(impossible);
    EXPECT_FALSE(generate(moutFile).Delivered);
    // Only the failed write prompts; the successful write just before it added nothing to the
    // recorder.
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Site Map Not Saved"));
    // Only the start of the text is fixed: the message, the path and a blank line; whatever
    // follows is not checked.
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(
        QStringLiteral("The Site Map could not be saved to the following file:\n\n") + impossible
        + QStringLiteral("\n\n")));
}

TEST_F(SiteMapOutputTest, InsertReplacesTheMarkedPlaceEveryTime)
{
    // The target has a second end marker after the content, so the replacement must stop at the
    // first end marker after the start marker.
    const QString target = files.write(QStringLiteral("page.html"),
                                       "<p>before</p><!-- sitemap -->old map<!-- sitemap end --><p>after</p>"
                                       "<!-- sitemap end -->");
    profile.SetOutputInsert(target);
    const TSiteMapOutputResult first = generate(moutInsert);
    ASSERT_TRUE(first.Delivered);
    // Example: the text old map between the first marker pair becomes styledList plus CRLF, and
    // everything outside that pair, the trailing extra end marker included, is kept as it was.
    const QByteArray expected = "<p>before</p><!-- sitemap -->" + styledList
                                + "\r\n<!-- sitemap end --><p>after</p>"
                                  "<!-- sitemap end -->";
    EXPECT_EQ(files.read(QStringLiteral("page.html")), expected);
    // For an insert, MemoText is the whole updated file, while Generated is only the styled list.
    EXPECT_EQ(first.MemoText, expected);
    EXPECT_EQ(first.Generated, styledList);
    EXPECT_EQ(first.FileLabel,
              QStringLiteral("Your generated Site Map was inserted into the following file:\n") + target);
    // Pictures are copied next to the target file for inserts as well.
    EXPECT_TRUE(files.exists(QStringLiteral("smimg.gif")));
    // A second run finds the markers again and replaces its own earlier output, leaving the file
    // byte for byte the same.
    ASSERT_TRUE(generate(moutInsert).Delivered);
    EXPECT_EQ(files.read(QStringLiteral("page.html")), expected);
}

TEST_F(SiteMapOutputTest, InsertRefusals)
{
    // Three refusals in turn: a file that does not exist, markers in upper case, and markers in
    // the wrong order.
    const QString missing = files.path(QStringLiteral("missing.html"));
    profile.SetOutputInsert(missing);
    EXPECT_FALSE(generate(moutInsert).Delivered);

    // Marker matching is case-sensitive: upper-case markers count as no markers at all.
    const QByteArray upper = "<!-- SITEMAP --><!-- SITEMAP END -->";
    profile.SetOutputInsert(files.write(QStringLiteral("upper.html"), upper));
    EXPECT_FALSE(generate(moutInsert).Delivered);
    const QByteArray reversed = "<!-- sitemap end --><!-- sitemap -->";
    profile.SetOutputInsert(files.write(QStringLiteral("reversed.html"), reversed));
    EXPECT_FALSE(generate(moutInsert).Delivered);

    // Each refusal raises exactly one prompt, in call order; only the missing-file prompt is
    // checked for its icon.
    ASSERT_EQ(prompts.prompts().size(), 3);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("File Not Found"));
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("Could not locate the following file:\n\n") + missing
                                             + QStringLiteral("\n\nPlease check the Output Settings."));
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompts.prompts()[1].caption, QStringLiteral("Site Map Tags Missing"));
    EXPECT_EQ(prompts.prompts()[1].text, QStringLiteral("The file does not appear to have Site Map Tags in it.\n\n"
                                                        "Please ensure the file has the following tags in it:\n\n"
                                                        "<!-- sitemap --><!-- sitemap end -->"));
    EXPECT_EQ(prompts.prompts()[2].caption, QStringLiteral("Site Map Tags Missing"));
    // Refused files keep their content and no pictures are copied into their folder.
    EXPECT_EQ(files.read(QStringLiteral("upper.html")), upper);
    EXPECT_EQ(files.read(QStringLiteral("reversed.html")), reversed);
    EXPECT_FALSE(files.exists(QStringLiteral("smfolder.gif")));
}

TEST_F(SiteMapOutputTest, ClipboardAndEditor)
{
    const TSiteMapOutputResult clipboard = generate(moutClipboard);
    ASSERT_TRUE(clipboard.Delivered);
    EXPECT_EQ(clipboard.Generated, styledList);
    // The clipboard receives the styled list as text, with no page around it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(styledList));
    EXPECT_EQ(clipboard.FileLabel, QStringLiteral("Your generated Site Map is on the Windows Clipboard."));

    const TSiteMapOutputResult editor = generate(moutEditor);
    ASSERT_TRUE(editor.Delivered);
    // Like the file output, the editor output is the full page built from the plain list.
    EXPECT_EQ(editor.Generated, SiteMapMarkup::BuildSiteMapPage(profile, list));
    EXPECT_EQ(editor.FileLabel, QStringLiteral("Your generated Site Map is ready to be opened in the Editor."));
    EXPECT_EQ(SiteMapOutput::GeneratingTypeText(moutEditor),
              QStringLiteral("Generating Site Map to Open in Editor..."));
}

TEST_F(SiteMapOutputTest, PicturesComeFromTheirFolderOrTheProgramFolder)
{
    // The program folder resolves to its smimages subfolder, while the scratch folder resolves to
    // itself with a slash appended.
    EXPECT_EQ(SiteMapOutput::MapPictureFolder(programFolder), programFolder + QStringLiteral("smimages/"));
    EXPECT_EQ(SiteMapOutput::MapPictureFolder(files.path()), files.path() + QLatin1Char('/'));
    // Every name in MapPictureNames must exist in the program data, since file and insert outputs
    // copy from there.
    for (const QString &name : SiteMapOutput::MapPictureNames)
        EXPECT_TRUE(QFileInfo(programFolder + QStringLiteral("smimages/") + name).isFile()) << name.toStdString();
    // The upload list has the output file first, then the three pictures under the given folder's
    // smimages, in the order smfolder, smfile, smimg.
    EXPECT_EQ(SiteMapOutput::UploadFiles(profile, QStringLiteral("/prog/")),
              QStringList({profile.OutputFileName(), "/prog/smimages/smfolder.gif", "/prog/smimages/smfile.gif",
                           "/prog/smimages/smimg.gif"}));
}

TEST_F(SiteMapOutputTest, ProfileIsSavedAfterAFileOutput)
{
    TSiteMapSettings settings;
    settings.SetSettingFile(files.path(QStringLiteral("SiteMap.dat")));
    files.makeDir(QStringLiteral("web"));
    profile.SetOutputFileName(files.path(QStringLiteral("web/map.html")));
    // Before any file output, AutoSaveProfile reports success and leaves the profile untitled.
    EXPECT_TRUE(SiteMapOutput::AutoSaveProfile(profile, settings)); // no output file yet: nothing to do
    EXPECT_TRUE(profile.Untitled());

    ASSERT_TRUE(generate(moutFile).Delivered);
    ASSERT_TRUE(SiteMapOutput::AutoSaveProfile(profile, settings));
    // The profile is saved beside the output under the output's base name with the swk extension:
    // web/map.html gives web/map.swk.
    EXPECT_EQ(profile.FileName(), files.path(QStringLiteral("web/map.swk")));
    EXPECT_TRUE(files.exists(QStringLiteral("web/map.swk")));
    EXPECT_FALSE(profile.Modified());

    // Once titled, a later change is saved in place, which clears Modified and records the file as
    // the last one used.
    profile.SetDefPri(0.8);
    ASSERT_TRUE(SiteMapOutput::AutoSaveProfile(profile, settings));
    EXPECT_FALSE(profile.Modified());
    EXPECT_EQ(settings.LastFile(), files.path(QStringLiteral("web/map.swk")));
}

} // namespace
