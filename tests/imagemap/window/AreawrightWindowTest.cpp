// The editor window on real pages and pictures: commands and their states, the property grids,
// opening, saving and re-opening maps, zoom, and the browser tests.
#include "AreawrightWindowFixture.h"

#include "imagemap/AreawrightPanel.h"
#include "imagemap/ImageMapParser.h"
#include "imagemap/window/AreawrightChooseMapForm.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/AreawrightOptionsForm.h"
#include "imagemap/window/AreawrightOverwriteWarning.h"
#include "imagemap/window/AreawrightWizardForm.h"
#include "imagemap/window/PropertyGrid.h"
#include "platform/TerminationSignals.h"
#include "support/DialogRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace AreawrightCmd;

namespace {

// A page with two usable maps on two pictures, one picture without a map and one map without a picture.
QByteArray TwoMapsPage()
{
    // The second img's %20 must resolve to the file "second pic.png" the test writes; "lost" names
    // a map the page lacks and "orphan" is a map no img uses, so the chooser lists both as
    // unusable.
    return "<html><body>\r\n"
           "<img src=\"pics/first.png\" usemap=\"#one\" border=\"0\">\r\n"
           "<img src=\"pics/second%20pic.png\" usemap=\"#two\" border=\"2\">\r\n"
           "<img src=\"pics/first.png\" usemap=\"#lost\">\r\n"
           "<map name=\"one\"><area shape=\"rect\" coords=\"1,1,10,10\" href=\"a.html\"></map>\r\n"
           "<map name=\"two\">\r\n"
           "<area shape=\"rect\" coords=\"5,6,50,40\" href=\"home.html\" alt=\"Home\">\r\n"
           "<area shape=\"circle\" coords=\"80,40,15\" href=\"news.html\" alt=\"News\" target=\"_top\">\r\n"
           "<area shape=\"poly\" coords=\"100,10,140,10,120,60\" href=\"x.html\" name=\"tri\">\r\n"
           "</map>\r\n"
           "<map name=\"orphan\"><area shape=\"rect\" coords=\"0,0,1,1\" href=\"o.html\"></map>\r\n"
           "</body></html>\r\n";
}

// Pressing Return after setText is what makes the grid take the value; setting the text alone
// changes only the editor.
void EditRow(PropertyGrid *grid, int row, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(grid->editorAt(row));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// QComboBox::setCurrentIndex does not emit activated, which only user choices send, so it is
// emitted by hand for the grid to react.
void ChooseRow(PropertyGrid *grid, int row, int item)
{
    auto *combo = qobject_cast<QComboBox *>(grid->editorAt(row));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
}

TEST_F(AreawrightWindowTest, WithoutAPictureOnlyTheCommandsThatBringOneInAreEnabled)
{
    auto window = NewWindow();
    // Every command here needs a loaded picture; the second list is what stays usable on an empty
    // window.
    for (int tag :
         {Save,      SaveAs,        Close,       ZoomIn,      ZoomOut,      ZoomNormal,  ViewPreview,   Rectangle,
          Circle,    Polygon,       SelectArrow, Cut,         Copy,         Paste,       Delete,        AreaProperties,
          ImageInfo, MapProperties, CopyMap,     TestDefault, TestFavorite, ChangeImage, InsertToEditor})
        EXPECT_FALSE(window->Action(tag)->isEnabled()) << tag;
    for (int tag : {Wizard, New, OpenFromHTML, Exit, Ruler, ViewDesign, Options, HelpContents, HelpOnline, About})
        EXPECT_TRUE(window->Action(tag)->isEnabled()) << tag;
    EXPECT_FALSE(window->AreaGrid()->isEnabled());
    EXPECT_FALSE(window->MapGrid()->isEnabled());
}

TEST_F(AreawrightWindowTest, AMapEditedInTheGridIsSavedAsANewPageAndReadBackTheSame)
{
    WritePicture(QStringLiteral("site/pics/first.png"), 60, 40);
    WritePicture(QStringLiteral("site/pics/second pic.png"), 160, 90);
    const QString page = tree.write(QStringLiteral("site/index.html"), TwoMapsPage());
    QList<TAreaRec> edited;
    {
        auto window = NewWindow();
        QStringList chooserMaps, chooserBad;
        // Registered before OpenMapFromHTML, which waits while the chooser is modal; row 1 picks
        // map two.
        WhenModal<TfrmAreawrightChooseMap>([&](TfrmAreawrightChooseMap &chooser) {
            for (int i = 0; i < chooser.lstMaps->count(); ++i)
                chooserMaps << chooser.lstMaps->item(i)->text();
            for (int i = 0; i < chooser.lstBadImagesAndMaps->count(); ++i)
                chooserBad << chooser.lstBadImagesAndMaps->item(i)->text();
            chooser.lstMaps->setCurrentRow(1);
            chooser.okButton()->click();
        });
        window->OpenMapFromHTML(page);
        EXPECT_EQ(chooserMaps, QStringList({"one", "two"}));
        EXPECT_EQ(chooserBad, QStringList({"lost", "orphan"}));

        TAreawrightPanel *panel = window->Panel();
        // The picture path is the img src taken relative to the page's folder, with %20 turned
        // into a space.
        ASSERT_EQ(panel->GraphicFilename(), tree.path(QStringLiteral("site/pics/second pic.png")));
        ASSERT_EQ(panel->Map().Count(), 3);
        // Opening from a page leaves the page name empty, so the later save has to ask for one.
        EXPECT_TRUE(panel->HTMLFilename().isEmpty());
        // The first area has no name attribute, so a placeholder numbered by its index is shown;
        // the third shows its name, tri.
        EXPECT_EQ(window->AreaList()->itemText(0), QStringLiteral("[Unnamed Area 0] (Rectangle)"));
        EXPECT_EQ(window->AreaList()->itemText(2), QStringLiteral("tri (Polygon)"));
        EXPECT_EQ(window->ImageGrid()->value(2), QStringLiteral("160 x 90"));
        EXPECT_EQ(window->MapGrid()->value(0), QStringLiteral("two"));

        // Selecting an area enables the area grid; as the checks below show, rows 0, 1 and 3 are
        // the name, the link and the target.
        panel->SetSelectedArea(0);
        ASSERT_TRUE(window->AreaGrid()->isEnabled());
        EditRow(window->AreaGrid(), 1, QStringLiteral("contact.html"));
        EditRow(window->AreaGrid(), 0, QStringLiteral("first"));
        ChooseRow(window->AreaGrid(), 3, 3); // New Browser Window (target="_blank")
        EXPECT_EQ(window->AreaGrid()->value(3), QStringLiteral("_blank"));
        EXPECT_TRUE(window->HtmlPaneText().contains(QStringLiteral("href=\"contact.html\"")));
        EXPECT_TRUE(window->HtmlPaneText().contains(QStringLiteral("target=\"_blank\"")));
        EXPECT_EQ(window->AreaList()->itemText(0), QStringLiteral("first (Rectangle)"));
        panel->SetSelectedArea(1);
        // Area 1 came in with target _top; item 0 clears it.
        ChooseRow(window->AreaGrid(), 3, 0); // Page Default (none) takes the target away
        EXPECT_TRUE(panel->Map().Area(1)->Target.isEmpty());
        EditRow(window->MapGrid(), 1, QStringLiteral("fallback.html"));
        EXPECT_EQ(panel->Map().DefaultURL, "fallback.html");

        // The answer is queued before the save asks, and the folder is made first because the
        // answer names a file inside it.
        saveAnswers << tree.path(QStringLiteral("out/saved.html"));
        QDir().mkpath(tree.path(QStringLiteral("out")));
        ASSERT_TRUE(window->SaveMapAs());
        EXPECT_EQ(panel->HTMLFilename(), tree.path(QStringLiteral("out/saved.html")));
        // Saving into another folder copies the picture beside the new page.
        EXPECT_TRUE(tree.exists(QStringLiteral("out/second pic.png"))); // the picture goes beside the page
        // Copied while the window lives, for comparison after it is destroyed.
        edited = panel->Map().Areas();
        EXPECT_EQ(window->RecentFiles().Items(0), tree.path(QStringLiteral("out/saved.html")));
        prompts.queueAnswer(PromptButton::No);
        // Close asks whether to save; No lets it close and clear the picture.
        window->MenuClick(Close);
        EXPECT_TRUE(panel->GraphicFilename().isEmpty());
    }
    auto reopened = NewWindow();
    reopened->OpenMapFromHTML(tree.path(QStringLiteral("out/saved.html")));
    TAreawrightPanel *panel = reopened->Panel();
    EXPECT_EQ(panel->GraphicFilename(), tree.path(QStringLiteral("out/second pic.png")));
    EXPECT_EQ(panel->Map().DefaultURL, "fallback.html");
    ASSERT_EQ(panel->Map().Count(), edited.size());
    for (int i = 0; i < edited.size(); ++i) {
        const TAreaRec &area = *panel->Map().Area(i);
        // TAreaRec is compared through its geometry and text bases one at a time, so anything else
        // it holds is not part of the round trip.
        EXPECT_EQ(static_cast<const TAreaGeometry &>(area), static_cast<const TAreaGeometry &>(edited[i])) << i;
        EXPECT_EQ(static_cast<const TAreaTexts &>(area), static_cast<const TAreaTexts &>(edited[i])) << i;
    }
    EXPECT_EQ(panel->Map().Area(0)->Href, "contact.html");
    EXPECT_EQ(panel->Map().Area(0)->Target, "_blank");
}

TEST_F(AreawrightWindowTest, DecliningToReplaceAPageKeepsTheOldFileNameSoNoLaterSaveOverwritesIt)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    const QString kept = tree.write(QStringLiteral("kept.html"), "the user's own page");
    const QString first = tree.path(QStringLiteral("first.html"));
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    saveAnswers << first;
    ASSERT_TRUE(window->SaveMapAs());

    // Both passes cancel the overwrite notice for kept.html, an existing file; the second pass
    // still sees the notice because the first left the setting on, and the checkbox only decides
    // whether it shows again.
    for (bool tickDontShow : {false, true}) {
        WhenModal<TfrmAreawrightOverwriteWarning>([tickDontShow](TfrmAreawrightOverwriteWarning &notice) {
            notice.chkDontShow->setChecked(tickDontShow);
            notice.btnCancel->click();
        });
        saveAnswers << kept;
        // A declined replace fails the save and keeps the old name, so SaveMap below writes
        // first.html and kept.html stays untouched.
        EXPECT_FALSE(window->SaveMapAs());
        EXPECT_EQ(window->Panel()->HTMLFilename(), first);
        EXPECT_EQ(AreaSettings().ShowWarningAboutSave, !tickDontShow);
    }
    ASSERT_TRUE(window->SaveMap());
    EXPECT_EQ(tree.read(QStringLiteral("kept.html")), "the user's own page");
    EXPECT_TRUE(tree.read(QStringLiteral("first.html")).contains("<title>Velvor Area Wright map file</title>"));
}

TEST_F(AreawrightWindowTest, PicturesThatAreNotOnThisComputerAreReported)
{
    struct Case {
        QByteArray src;
        QString message;
    };
    // A relative src is joined to the page's folder before the missing file is named; a URL is
    // refused as not a local file.
    const Case cases[] = {
        {"img/none.gif",
         QStringLiteral("The image of this map could not be found:\n\n") + tree.path(QStringLiteral("img/none.gif"))},
        {"http://example.com/nav.gif",
         QStringLiteral("The image of this map is not a file on this computer:\n\n"
                        "http://example.com/nav.gif\n\nSave the image to a folder and point the "
                        "page at it.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.src.toStdString());
        const QString page = tree.write(QStringLiteral("page.html"),
                                        "<img src=\"" + c.src
                                            + "\" usemap=\"#m\"><map name=\"m\">"
                                              "<area shape=\"rect\" coords=\"0,0,5,5\" href=\"a\"></map>");
        auto window = NewWindow();
        // Cleared per case so the one message compared is this case's own.
        prompts.clear();
        window->OpenMapFromHTML(page);
        EXPECT_EQ(prompts.texts(), QStringList({c.message}));
        EXPECT_TRUE(window->Panel()->GraphicFilename().isEmpty());
        // With no picture loaded, Save stays off as on a fresh window.
        EXPECT_FALSE(window->Action(Save)->isEnabled());
    }
}

TEST_F(AreawrightWindowTest, CancellingTheSaveQuestionLeavesTheMapAndAsksForNoFile)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(1, 1, 20, 20);
    // Cancel at the save question ends the command before the open dialog, so openAsked stays 0.
    prompts.queueAnswer(PromptButton::Cancel);
    window->MenuClick(OpenFromHTML);
    EXPECT_EQ(openAsked, 0);
    EXPECT_EQ(window->Panel()->GraphicFilename(), picture);
    EXPECT_EQ(window->Panel()->Map().Count(), 1);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts().first().caption, QStringLiteral("Save Changes?"));

    // Yes asks for a name; cancelling that keeps the map and stops the command.
    prompts.queueAnswer(PromptButton::Yes);
    window->MenuClick(OpenFromHTML);
    // saveAnswers is empty, so the save dialog cancels; the command then stops before the open
    // dialog and the area stays.
    EXPECT_EQ(saveAsked, 1);
    EXPECT_EQ(openAsked, 0);
    EXPECT_EQ(window->Panel()->Map().Count(), 1);
}

TEST_F(AreawrightWindowTest, ZoomStepsThroughItsLimitsAndShiftWheelZooms)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 40);
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    // Each step doubles from 100%: 200, 400, 800; 800% is the top, so ZoomIn turns off there.
    for (const QString &expected : {"200%", "400%", "800%"}) {
        window->MenuClick(ZoomIn);
        EXPECT_EQ(window->ZoomText(), expected);
    }
    EXPECT_FALSE(window->Action(ZoomIn)->isEnabled());
    // The rulers follow the zoom as a factor, 8.0 at 800%.
    EXPECT_DOUBLE_EQ(window->RulerScale(), 8.0);
    window->MenuClick(ZoomNormal);
    EXPECT_EQ(window->ZoomText(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(window->RulerScale(), 1.0);
    // Two halvings from 100% reach 25%, the lowest step, which turns ZoomOut off.
    window->MenuClick(ZoomOut);
    window->MenuClick(ZoomOut);
    EXPECT_EQ(window->ZoomText(), QStringLiteral("25%"));
    EXPECT_FALSE(window->Action(ZoomOut)->isEnabled());

    // One Shift wheel notch of +120, turned away from the user, zooms in a step, from 25% to 50%.
    QWheelEvent away(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &away);
    EXPECT_EQ(window->ZoomText(), QStringLiteral("50%"));

    // Each trigger toggles the rulers, which start shown.
    window->Action(Ruler)->trigger();
    EXPECT_FALSE(window->RulersShown());
    window->Action(Ruler)->trigger();
    EXPECT_TRUE(window->RulersShown());
}

TEST_F(AreawrightWindowTest, TheFavouriteBrowserGetsTheTestPageAsOneArgument)
{
    // A folder whose name a shell would split or run.
    const QString folder = QStringLiteral("we \"ird\" $(touch pwned); x");
    // The folder name holds quotes, $( ) and a semicolon; the picture goes in it because the test
    // page is written beside the picture.
    const QString picture = WritePicture(folder + QStringLiteral("/pic.png"), 50, 50);
    const QString out = tree.path(QStringLiteral("args.txt"));
    const QString browser = tree.write(QStringLiteral("browser.sh"),
                                       "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + out.toUtf8()
                                           + ".part\"\n"
                                             "mv \""
                                           + out.toUtf8() + ".part\" \"" + out.toUtf8() + "\"\n");
    // Owner execute permission lets the window start the script directly.
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(1, 1, 20, 20, {"", "a.html", "", "", ""});
    AreaSettings().FavoriteBrowser = browser;
    window->MenuClick(TestFavorite);
    // The test page is recorded as the map's temporary file, named ~mp…html in the picture's
    // folder.
    ASSERT_EQ(window->TemporaryFiles().size(), 1);
    const QString testPage = window->TemporaryFiles().first();
    EXPECT_TRUE(testPage.startsWith(tree.path(folder) + QStringLiteral("/~mp")));
    EXPECT_TRUE(testPage.endsWith(QStringLiteral(".html")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, 10000));
    // Exactly one argument, the page path unchanged, and no pwned file: the name reached the
    // script as a single argument and was never run as shell text.
    EXPECT_EQ(tree.read(QStringLiteral("args.txt")), "1\n" + testPage.toUtf8() + "\n");
    EXPECT_FALSE(tree.exists(QStringLiteral("pwned")));
    QFile page(testPage);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<title>Test Preview Page</title>"));
    page.close();

    prompts.queueAnswer(PromptButton::No);
    window->MenuClick(Close);
    EXPECT_FALSE(QFile::exists(testPage)); // closing the map deletes its test pages
}

TEST_F(AreawrightWindowTest, InsertIntoTheEditorHandsBackThePictureAndItsMap)
{
    const QString picture = WritePicture(QStringLiteral("my pic.png"), 50, 50);
    for (bool withArea : {false, true}) {
        auto window = NewWindow();
        ASSERT_TRUE(window->OpenImageForNewMap(picture));
        if (withArea)
            window->Panel()->Map().AddRectArea(1, 2, 20, 30, {"", "a.html", "", "", ""});
        prompts.queueAnswer(PromptButton::No);
        window->MenuClick(InsertToEditor);
        // Insert ends the window as an accepted dialog whose results are the picture path and the
        // markup.
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(window->ResultImagePath(), picture);
        if (withArea) {
            EXPECT_TRUE(window->ResultMarkup().contains("src=\"file://" + picture.toUtf8().replace(' ', "%20") + "\""))
                << window->ResultMarkup().constData();
            EXPECT_TRUE(window->ResultMarkup().contains("coords=\"1,2,20,30\""));
        } else {
            // With no areas there is no map, so no markup is handed back, though the path still
            // is.
            EXPECT_TRUE(window->ResultMarkup().isEmpty());
        }
    }
}

TEST_F(AreawrightWindowTest, ChangingThePictureNeedsOneAtLeastAsLargeAndKeepsTheAreas)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    const QString smaller = WritePicture(QStringLiteral("small.png"), 40, 60);
    const QString larger = WritePicture(QStringLiteral("large.png"), 80, 50);
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(1, 2, 20, 30);
    prompts.clear();
    openAnswers << smaller << larger;
    // The first answer, 40 x 60, is taller but narrower than 50 x 50, so it is refused: both sides
    // must be at least as large.
    window->MenuClick(ChangeImage);
    EXPECT_EQ(prompts.texts(), QStringList({"The new image must be at least as large as the current image.\n\n"
                                            "The current image size is 50 x 50."}));
    // 80 x 50 passes with an equal height, and the area keeps its box unchanged.
    window->MenuClick(ChangeImage);
    EXPECT_EQ(window->Panel()->GraphicFilename(), larger);
    ASSERT_EQ(window->Panel()->Map().Count(), 1);
    EXPECT_EQ(window->Panel()->Map().Area(0)->Box, (TAreaBox{1, 2, 20, 30}));
    // The title shows only the picture's file name, not its path.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velvor Area Wright 4.0 - large.png"));
}

// A picture that cannot be read is reported as such, not as one too small, and the map keeps its
// picture and its areas.
TEST_F(AreawrightWindowTest, ChangingThePictureToOneThatCannotBeReadSaysSoAndKeepsTheMap)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    // Neither file loads: one holds no image data, the other only the PNG signature.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"not a picture", QByteArray(3000, 'x')},
        {"a PNG signature and nothing more", "\x89PNG\r\n\x1a\n"},
    };
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(1, 2, 20, 30);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same broken.png is rewritten per case and queued as the open dialog's answer.
        const QString broken = tree.write(QStringLiteral("broken.png"), c.bytes);
        prompts.clear();
        openAnswers << broken;
        window->MenuClick(ChangeImage);
        EXPECT_EQ(prompts.texts(), QStringList({"The following image could not be loaded:\n\n" + broken}));
        EXPECT_EQ(window->Panel()->GraphicFilename(), picture);
        ASSERT_EQ(window->Panel()->Map().Count(), 1);
        EXPECT_EQ(window->Panel()->Map().Area(0)->Box, (TAreaBox{1, 2, 20, 30}));
    }
}

TEST_F(AreawrightWindowTest, RecentAndDroppedFilesOpenByTheirType)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    const QString other = tree.write(QStringLiteral("notes.txt"), "x");
    auto window = NewWindow();
    // RecentFile takes the path directly, as a recent or dropped entry would, so no dialog is
    // asked.
    window->MenuClick(RecentFile, other);
    EXPECT_EQ(prompts.texts(),
              QStringList({"The following file does not appear to be a supported file type:\n\n" + other}));
    window->MenuClick(RecentFile, picture);
    EXPECT_EQ(window->Panel()->GraphicFilename(), picture);
    // Opening it puts it at the top of the recent list.
    EXPECT_EQ(window->RecentFiles().Items(0), picture);
}

} // namespace

namespace {

TEST_F(AreawrightWindowTest, ThePreviewTabShowsATestPageOfTheMap)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(1, 1, 20, 20, {"", "a.html", "", "", ""});
    // Preview writes a test page of the current map and records it as the window's only temporary
    // file.
    window->Action(ViewPreview)->trigger();
    ASSERT_FALSE(window->PreviewPage().isEmpty());
    EXPECT_EQ(window->TemporaryFiles(), QStringList({window->PreviewPage()}));
    QFile page(window->PreviewPage());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("coords=\"1,1,20,20\""));
    // The area commands belong to the design page.
    window->Panel()->SetSelectedArea(0);
    // Refreshed by hand after the selection change so the check sees current command states.
    window->UpdateCommandStates();
    EXPECT_FALSE(window->Action(Delete)->isEnabled());
    window->Action(ViewDesign)->trigger();
    EXPECT_TRUE(window->Action(Delete)->isEnabled());
}

TEST_F(AreawrightWindowTest, DelAsksBeforeDeletingTheSelectedArea)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(1, 1, 20, 20);
    // No comes first and keeps the area, so Yes on the second pass has one to delete.
    for (PromptButton answer : {PromptButton::No, PromptButton::Yes}) {
        // Reselected and refreshed on each pass so Delete is enabled before the key.
        window->Panel()->SetSelectedArea(0);
        window->UpdateCommandStates();
        prompts.queueAnswer(answer);
        QTest::keyClick(window.get(), Qt::Key_Delete);
        EXPECT_EQ(window->Panel()->Map().Count(), answer == PromptButton::Yes ? 0 : 1);
    }
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts().first().text, QStringLiteral("Do you wish to delete the selected area?"));
    // No is the default button, so Enter alone keeps the area.
    EXPECT_EQ(prompts.prompts().first().defaultButton, PromptButton::No);
}

TEST_F(AreawrightWindowTest, TheWizardStartsWhenTheWindowFirstOpensWithoutAPicture)
{
    AreaSettings().ShowWizardOnStart = true;
    auto window = NewWindow();
    int shown = 0;
    // Registered before show, because the wizard opens from the event loop after the window
    // appears, as the wait below allows for.
    WhenModal<TfrmAreawrightWizard>([&shown](TfrmAreawrightWizard &wizard) {
        ++shown;
        wizard.btnCancel->click();
    });
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 10000));
    EXPECT_EQ(shown, 1);
}

TEST_F(AreawrightWindowTest, TheOptionsRefuseAMissingBrowserAndStoreAnEmptyOne)
{
    AreaSettings().FavoriteBrowser = QStringLiteral("/old/browser");
    TfrmAreawrightOptions options;
    options.LoadFromSettings();
    options.editFavBrowser->setText(tree.path(QStringLiteral("no such browser")));
    // okClicked checks that the browser file exists; on failure it reports, leaves the dialog
    // unaccepted and writes no setting.
    options.okClicked();
    EXPECT_EQ(options.result(), int(QDialog::Rejected));
    EXPECT_EQ(prompts.texts(),
              QStringList({"The file specified for the Favorite Browser could not be found.\n\nPlease select an "
                           "existing file, or clear the Favorite Browser edit box."}));
    EXPECT_EQ(AreaSettings().FavoriteBrowser, QStringLiteral("/old/browser"));
    // An empty browser passes the check and is stored as empty.
    options.editFavBrowser->clear();
    options.chkShowWarning->setChecked(false);
    // Colors[2] is the selected colour; QColor(1, 2, 3) packs blue-green-red into 0x030201.
    options.Colors[2] = QColor(1, 2, 3);
    options.okClicked();
    EXPECT_EQ(options.result(), int(QDialog::Accepted));
    EXPECT_TRUE(AreaSettings().FavoriteBrowser.isEmpty());
    EXPECT_FALSE(AreaSettings().ShowWarningAboutSave);
    EXPECT_EQ(AreaSettings().ColorSelected, 0x030201);
}

} // namespace

namespace {

TEST_F(AreawrightWindowTest, ANewAreaIsSelectedUnlessShiftKeepsTheDrawingModeOn)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 120, 100);
    auto window = NewWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    QWidget *overlay = window->Panel()->AreaOverlay();
    struct Case {
        Qt::KeyboardModifiers keys;
        bool arrowAfter;
    };
    // Shift comes first, so the second pass starts with drawing mode still on from the first.
    for (const Case c : {Case{Qt::ShiftModifier, false}, Case{Qt::NoModifier, true}}) {
        window->Action(Rectangle)->trigger();
        const int before = window->Panel()->Map().Count();
        // Two clicks give a rectangle's corners; the second x grows by 30 per existing area,
        // (10,10)-(40,40) then (10,10)-(70,40), so each pass draws a new box.
        QTest::mouseClick(overlay, Qt::LeftButton, c.keys, QPoint(10, 10));
        QTest::mouseClick(overlay, Qt::LeftButton, c.keys, QPoint(40 + before * 30, 40));
        ASSERT_EQ(window->Panel()->Map().Count(), before + 1);
        // Without Shift the window returns to the arrow and selects the new area at index before;
        // with Shift nothing is selected and the area grid stays off.
        EXPECT_EQ(window->Panel()->AreaMode() == asNone, c.arrowAfter);
        EXPECT_EQ(window->Action(SelectArrow)->isChecked(), c.arrowAfter);
        EXPECT_EQ(window->Panel()->Map().SelectedIndex(), c.arrowAfter ? before : -1);
        EXPECT_EQ(window->AreaGrid()->isEnabled(), c.arrowAfter);
    }
    EXPECT_EQ(window->AreaList()->count(), 2);
    prompts.queueAnswer(PromptButton::No);
}

} // namespace

// The about box, opened from the Help menu's item, shows the editor's own picture above its texts.
TEST_F(AreawrightWindowTest, AboutBoxShowsItsPicture)
{
    auto window = NewWindow();
    QSize pictureSize;
    QString version;
    WhenModal<QDialog>([&](QDialog &about) {
        // Each QLabel carries either a pixmap, taken as the picture, or text; the version text
        // keeps its leading space.
        for (const QLabel *label : about.findChildren<QLabel *>()) {
            if (!label->pixmap().isNull())
                pictureSize = label->pixmap().size();
            else if (label->text().contains(QStringLiteral("Version")))
                version = label->text();
        }
        about.accept();
    });
    // The About action opens the box modally; the handler above accepts it so trigger returns.
    window->Action(About)->trigger();
    EXPECT_EQ(pictureSize, QSize(320, 180));
    EXPECT_EQ(version, QStringLiteral(" Version 4.0"));
}

// A rectangle drawn from the menu's Rectangle item hands the window back to the arrow, and the
// status bar no longer asks for a new area's corner.
TEST_F(AreawrightWindowTest, AfterDrawingTheStatusBarNoLongerAsksForACorner)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 80, 60);
    auto window = NewWindow();
    window->show();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Action(Rectangle)->trigger();
    // The status text follows the two clicks: first corner, then bottom right, then neither once
    // the area exists.
    EXPECT_EQ(window->StatusText(), QStringLiteral("Click upper left corner of new area ONCE to begin"));
    QWidget *overlay = window->Panel()->AreaOverlay();
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, {10, 10});
    EXPECT_EQ(window->StatusText(), QStringLiteral("Click bottom right corner"));
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, {40, 30});
    ASSERT_EQ(window->Panel()->Map().Count(), 1);
    EXPECT_EQ(window->Panel()->AreaMode(), asNone);
    EXPECT_FALSE(window->StatusText().contains(QStringLiteral("corner"))) << window->StatusText().toStdString();
}

// A termination request (SIGTERM) while the window holds a map: the save question is asked once,
// and Cancel keeps the window, its map and the program as they were; nothing is closed.
TEST_F(AreawrightWindowTest, ATerminationAsksOnceAboutTheMapAndCancelKeepsEverything)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 50, 50);
    auto window = NewWindow();
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(1, 1, 20, 20);
    int closes = 0;
    // The first callback counts closes; it must stay at 0, since Cancel keeps the program running.
    TerminationRequests requests({[&closes] {
                                      ++closes;
                                      return true;
                                  },
                                  [] {}},
                                 0);
    // Only one answer is queued: Cancel, for the question the request raises.
    prompts.queueAnswer(PromptButton::Cancel);
    bool keptAfterTheRequest = false;
    // Run from inside exec's event loop so the request meets a running modal window.
    QTimer::singleShot(0, window.get(), [&] {
        requests.Request();
        // Waits up to 5 s for the question, then half a second more to see that it is not asked
        // again.
        keptAfterTheRequest = QTest::qWaitFor([&] { return !prompts.prompts().isEmpty(); }, 5000);
        // A while later it has not been asked again, and is still open with its map.
        QTest::qWait(500);
        keptAfterTheRequest = keptAfterTheRequest && window->isVisible() && !requests.UnderWay();
        // The user closes it (Exit), answering No.
        window->MenuClick(Exit);
    });
    // exec returns once Exit closes the window, as Rejected since nothing accepted it.
    EXPECT_EQ(window->exec(), QDialog::Rejected);
    EXPECT_TRUE(keptAfterTheRequest);
    QStringList captions;
    for (const PromptRequest &prompt : prompts.prompts())
        captions << prompt.caption;
    // Two questions in all: one from the request and one from Exit.
    EXPECT_EQ(captions, QStringList(2, QStringLiteral("Save Changes?")));
    EXPECT_EQ(closes, 0);
}
