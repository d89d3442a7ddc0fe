// The profile options: what the dialog shows of a profile and stores back, the ignore lists for a local
// and for a web profile, the query list, and the colour sample drawn from a temporary file.
#include "publishing/sitemap/SiteMapOptions.h"
#include "common/GeneralUtils.h"
#include "platform/ColorPickerButton.h"
#include "publishing/mysites/BriskFTP.h"
#include "publishing/mysites/MySitesStore.h"
#include "publishing/sitemap/SiteMapColorPreview.h"
#include "publishing/sitemap/SiteMapColors.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapServerChoice.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBrowser>
#include <QTextBlock>

namespace {

class SiteMapOptionsTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // The ini file is placed inside the per-test user folder that the base fixture prepares,
        // next to whatever else the test writes there.
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
        index = site.write(QStringLiteral("www/index.html"), "<title>Home</title>");
        site.makeDir(QStringLiteral("www/images"));
        // The index page is set after PrepareNewSiteMapProfile, so the profile points at
        // www/index.html; the local folder browser then starts in www/, as the second test checks.
        PrepareNewSiteMapProfile(profile);
        profile.SetIndexPage(index);
    }

    // Returns the text of each row in list order, duplicates kept, so whole lists compare in one
    // assertion; an empty list gives an empty QStringList.
    QStringList entries(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    TempTree site;
    QString index;
    TMapProfile profile;
    TBriskFTP ftp;
    // Collects the message boxes raised during a test; tests read back their texts and captions,
    // clear them and queue answers in advance.
    PromptRecorder prompts;
};

TEST_F(SiteMapOptionsTest, ShowsTheProfileAndStoresTheChoicesBack)
{
    PWServerData server;
    server.ItemName = QStringLiteral("Home Site");
    server.HostName = QStringLiteral("127.0.0.1");
    std::vector<PWServerData> servers{server};
    // My Sites holds only "Home Site". The profile's "Gone Site" therefore matches nothing: the
    // combo shows one entry, no choice is made, and storing writes an empty server name.
    ASSERT_TRUE(MySites::SaveServers(servers, nullptr));
    profile.SetServerName(QStringLiteral("Gone Site"));
    profile.SetServerDir(QStringLiteral("public_html/"));
    profile.SetIgnoreFolders(site.path(QStringLiteral("www/images/")));
    profile.SetFollowQueryParts({QStringLiteral("sort=")});
    profile.SetclrText(SiteMapColors::NoColor);
    // Modified is cleared here so that the true read after store() shows that storing marked the
    // profile as changed.
    profile.SetModified(false);

    TfrmSiteMapOptions dialog(ftp);
    // The arguments are the profile, the state of the load-last box, whether the profile walks
    // local files (the web test passes false), and the tab to open on, here 2.
    dialog.fill(profile, true, true, 2);
    EXPECT_EQ(dialog.pcOptions->currentIndex(), 2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Profile Options"));
    EXPECT_EQ(dialog.editFileTypes->text(), DefaultSiteMapFileTypes);
    EXPECT_EQ(entries(dialog.lstIgnoreFolders), QStringList{site.path(QStringLiteral("www/images/"))});
    EXPECT_TRUE(dialog.chkLoadLast->isChecked());
    EXPECT_EQ(dialog.cboDefFreq->currentText(), QStringLiteral("monthly"));
    EXPECT_EQ(entries(dialog.lstQueries), QStringList{QStringLiteral("sort=")});
    EXPECT_EQ(dialog.colorPickers[1]->text(), QStringLiteral("None"));
    EXPECT_EQ(dialog.serverChoice->cboServer->count(), 1);
    EXPECT_EQ(dialog.serverChoice->serverName(), QString()) << "a name no longer in My Sites";

    // Unchecking "add images" disables the dependent box for folder images.
    dialog.chkAddImages->setChecked(false);
    EXPECT_FALSE(dialog.chkNoFolderImages->isEnabled());
    dialog.cboDefFreq->setCurrentIndex(cfNever);
    dialog.spinDefPri->setValue(0.9);
    dialog.chkLoadLast->setChecked(false);
    // Picker 0 is the background. Red 0x12, green 0x34, blue 0x56 come back as 0x563412: red sits
    // in the low byte and blue in the high byte.
    dialog.colorPickers[0]->chooseColor(QColor(0x12, 0x34, 0x56));
    bool loadLast = true;
    // The load-last choice comes back through the reference argument and not through the profile.
    dialog.store(profile, loadLast);
    EXPECT_FALSE(loadLast);
    EXPECT_FALSE(profile.AddImages());
    EXPECT_EQ(profile.DefFreq(), cfNever);
    EXPECT_DOUBLE_EQ(profile.DefPri(), 0.9);
    EXPECT_EQ(profile.clrBackground(), 0x563412);
    // The text colour was never touched, so NoColor survives the round trip.
    EXPECT_EQ(profile.clrText(), SiteMapColors::NoColor);
    EXPECT_EQ(profile.ServerName(), QString());
    // The server folder is kept even though the server name was dropped.
    EXPECT_EQ(profile.ServerDir(), QStringLiteral("public_html/"));
    EXPECT_EQ(profile.FollowQueryParts(), QStringList{QStringLiteral("sort=")});
    EXPECT_TRUE(profile.Modified());
}

TEST_F(SiteMapOptionsTest, LocalIgnoreListsTakeFoldersBelowTheIndexAndLowerCasedFiles)
{
    TfrmSiteMapOptions dialog(ftp);
    QStringList asked;
    // The folder chooser is replaced so the title and start folder can be recorded. It returns
    // www/images without a trailing slash; the list shows the folder with one added.
    dialog.chooseFolder = [&](const QString &title, const QString &root) {
        asked << title + QLatin1Char('|') + root;
        return site.path(QStringLiteral("www/images"));
    };
    // The two names differ only in letter case. Lower-casing makes them equal, so only one entry
    // is kept and no message is raised.
    dialog.chooseFiles = [&](const QString &) {
        return QStringList{site.path(QStringLiteral("www/Old.HTML")), site.path(QStringLiteral("www/old.html"))};
    };
    // A tab index of -1 leaves the dialog on its first tab.
    dialog.fill(profile, false, true, -1);
    EXPECT_EQ(dialog.pcOptions->currentIndex(), 0);

    dialog.btnAddFolder->click();
    const QString images = site.path(QStringLiteral("www/images/"));
    EXPECT_EQ(entries(dialog.lstIgnoreFolders), QStringList{images});
    // The chooser starts in the folder of the profile's index page.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Select a Folder to Ignore|") + site.path(QStringLiteral("www/"))});
    // The same folder again is pointed out, not listed twice.
    dialog.btnAddFolder->click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The folder you selected is already in the list.")});
    EXPECT_EQ(entries(dialog.lstIgnoreFolders), QStringList{images});
    // The entry already in the list is selected instead of being added again, and that selection
    // enables Remove.
    EXPECT_TRUE(dialog.lstIgnoreFolders->item(0)->isSelected());
    EXPECT_TRUE(dialog.btnRemoveFolder->isEnabled());

    dialog.btnAddFile->click();
    EXPECT_EQ(entries(dialog.lstIgnoreFiles), QStringList{site.path(QStringLiteral("www/old.html")).toLower()});

    // Del removes the selected entries when removing is possible.
    dialog.lstIgnoreFolders->item(0)->setSelected(true);
    // The key goes straight to the list widget, which handles Del itself.
    QTest::keyClick(dialog.lstIgnoreFolders, Qt::Key_Delete);
    EXPECT_TRUE(entries(dialog.lstIgnoreFolders).isEmpty());
    // With the list empty, nothing is selected and Remove is disabled again.
    EXPECT_FALSE(dialog.btnRemoveFolder->isEnabled());

    // Without the index page's folder nothing is asked and nothing added.
    prompts.clear();
    profile.SetIndexPage(site.path(QStringLiteral("nowhere/index.html")));
    // Fill is called again so that the dialog sees the index page in the missing folder.
    dialog.fill(profile, false, true, -1);
    asked.clear();
    dialog.btnAddFolder->click();
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Select Index File First"));
}

TEST_F(SiteMapOptionsTest, WebIgnoreListsTakeTypedAddresses)
{
    TfrmSiteMapOptions dialog(ftp);
    // Each address is answered twice, so that the second click of each button meets a duplicate.
    // There are four answers for the four clicks below.
    QStringList answers{QStringLiteral("http://site.test/old/"), QStringLiteral("http://site.test/old/"),
                        QStringLiteral("http://site.test/a.html"), QStringLiteral("http://site.test/a.html")};
    QStringList captions;
    // The text prompt is replaced. It always confirms and hands out the next queued answer,
    // recording the caption it was asked with.
    dialog.askText = [&](const QString &caption, const QString &, bool &ok) {
        captions << caption;
        ok = true;
        return answers.takeFirst();
    };
    dialog.fill(profile, false, false, -1);
    dialog.btnAddFolder->click();
    dialog.btnAddFolder->click();
    dialog.btnAddFile->click();
    dialog.btnAddFile->click();
    EXPECT_EQ(captions, QStringList({"Enter Folder to Ignore", "Enter Folder to Ignore", "Enter File to Ignore",
                                     "Enter File to Ignore"}));
    EXPECT_EQ(entries(dialog.lstIgnoreFolders), QStringList{QStringLiteral("http://site.test/old/")});
    EXPECT_EQ(entries(dialog.lstIgnoreFiles), QStringList{QStringLiteral("http://site.test/a.html")});
    // Only the repeated folder raises a message; the repeated file is dropped without one.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The folder you selected is already in the list.")});
}

TEST_F(SiteMapOptionsTest, QueriesAreAddedAsTypedAndRemovedOneAtATime)
{
    TfrmSiteMapOptions dialog(ftp);
    // The dialog opens on tab 3, with the query box empty.
    dialog.fill(profile, false, false, 3);
    EXPECT_FALSE(dialog.btnAddQuery->isEnabled());
    dialog.editQueryAdd->setText(QStringLiteral("   "));
    // Text made only of spaces does not enable Add.
    EXPECT_FALSE(dialog.btnAddQuery->isEnabled());
    dialog.editQueryAdd->setText(QStringLiteral(" session= "));
    // Return in the edit box adds the query just as Add does. The text is kept untrimmed and stays
    // in the box, so the click below adds the same query a second time.
    QTest::keyClick(dialog.editQueryAdd, Qt::Key_Return);
    dialog.btnAddQuery->click();
    EXPECT_EQ(entries(dialog.lstQueries), QStringList({" session= ", " session= "}));
    EXPECT_EQ(dialog.editQueryAdd->text(), QStringLiteral(" session= "));
    // Remove needs a current row, and adding does not set one.
    EXPECT_FALSE(dialog.btnRemoveQuery->isEnabled());
    dialog.lstQueries->setCurrentRow(1);
    EXPECT_TRUE(dialog.btnRemoveQuery->isEnabled());
    dialog.btnRemoveQuery->click();
    EXPECT_EQ(dialog.lstQueries->count(), 1);

    // The Yes answer is for the confirmation that Reset raises before it restores the default file
    // types.
    prompts.queueAnswer(PromptButton::Yes);
    dialog.editFileTypes->setText(QStringLiteral("*.htm;"));
    dialog.btnResetFileTypes->click();
    EXPECT_EQ(dialog.editFileTypes->text(), DefaultSiteMapFileTypes);
    EXPECT_EQ(prompts.prompts().last().caption, QStringLiteral("Reset File Types"));

    bool loadLast = false;
    dialog.store(profile, loadLast);
    // One of the two copies was removed, and the stored query keeps its spaces.
    EXPECT_EQ(profile.FollowQueryParts(), QStringList{QStringLiteral(" session= ")});
}

TEST(SiteMapColorPreview, SamplePageShowsTheFiveColoursAndNoneAsEmpty)
{
    // The values are taken in the order background, text, active link, visited link, link. The -1
    // for text becomes an empty text="" attribute. The other values are written as six upper-case
    // hex digits after '#', and each line ends in CR LF.
    const QByteArray page = BuildColorPreviewPage({0xFFFFFF, -1, 0xFF0000, 0x800080, 0x0000FF});
    EXPECT_EQ(page,
              QByteArray("<html>\r\n"
                         "<body bgcolor=\"#FFFFFF\"text=\"\"link=\"#0000FF\"vlink=\"#800080\"alink=\"#FF0000\">\r\n"
                         "Page Text will look like this!<BR><BR>\r\n"
                         "<font color=\"#0000FF\"><u>Links will look like this!</u></font><BR>\r\n"
                         "<font color=\"#800080\"><U>Visited Links will look like this!</U></font><BR>\r\n"
                         "<font color=\"#FF0000\"><U>Active Links will look like this!</U></font><BR><BR>\r\n"
                         "</body>\r\n"
                         "</html>\r\n"));
}

TEST_F(SiteMapOptionsTest, ColoursRedrawTheSampleFromATemporaryFileThatIsGoneAfterwards)
{
    TfrmSiteMapOptions dialog(ftp);
    dialog.fill(profile, false, true, 1);
    // The dialog is shown before the sample is checked.
    dialog.show();
    EXPECT_TRUE(dialog.htmlPreview->toPlainText().contains(QStringLiteral("Links will look like this!")));
    // Choosing a colour redraws the sample at once; the new value appears in the preview's HTML.
    dialog.colorPickers[2]->chooseColor(QColor(0x00, 0x80, 0x00));
    EXPECT_TRUE(dialog.htmlPreview->toHtml().contains(QStringLiteral("#008000")));
    // The default choice of picker 4 is "no colour": -1 in the set and "None" on the button.
    dialog.colorPickers[4]->chooseDefault();
    EXPECT_EQ(dialog.colors()[4], -1);
    EXPECT_EQ(dialog.colorPickers[4]->text(), QStringLiteral("None"));
    dialog.btnResetColors->click();
    // Reset gives all five defaults, including black 0x000000 for the text, whatever the profile
    // held.
    EXPECT_EQ(dialog.colors(), (TSiteMapColorSet{0xFFFFFF, 0x000000, 0xFF0000, 0x800080, 0x0000FF}));
    // The temporary sample file is checked in both the private temp folder and the program folder,
    // and it must exist in neither.
    EXPECT_FALSE(QFile::exists(GeneralUtils::PrivateTempFolder() + QStringLiteral("~sitemap.html")));
    EXPECT_FALSE(QFile::exists(Globals().ProgramFolder + QStringLiteral("~sitemap.html")));
}

// The sample's first line is drawn in the chosen text colour, as the written page's text="..." asks.
TEST_F(SiteMapOptionsTest, TheSampleTextIsDrawnInTheTextColour)
{
    TfrmSiteMapOptions dialog(ftp);
    dialog.fill(profile, false, true, 1);
    dialog.show();
    const auto textPixels = [&](const QColor &wanted) {
        QTextDocument *document = dialog.htmlPreview->document();
        // The first block is the "Page Text" line, so only that line's rectangle is searched.
        const QRect line = document->documentLayout()->blockBoundingRect(document->begin()).toAlignedRect();
        const QImage drawn = dialog.htmlPreview->viewport()->grab().toImage();
        int count = 0;
        // The loops also stop at the grabbed image's edge, in case the block's rectangle reaches
        // past the viewport.
        for (int y = line.top(); y <= line.bottom() && y < drawn.height(); ++y)
            for (int x = line.left(); x <= line.right() && x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Smoothed edges lie between the colour and the white ground; the glyphs' cores are the colour.
                count += qAbs(pixel.red() - wanted.red()) < 40 && qAbs(pixel.green() - wanted.green()) < 40
                         && qAbs(pixel.blue() - wanted.blue()) < 40;
            }
        return count;
    };
    // Navy is a useful case. Its blue channel of 0x80 is 128 away from black, well past the
    // tolerance of 40, so navy glyphs are not counted as black.
    for (const QColor &colour : {QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0x80)}) {
        dialog.colorPickers[1]->chooseColor(colour);
        EXPECT_GT(textPixels(colour), 10) << colour.name().toStdString();
        // No black pixel at all shows that the chosen colour replaced the default black rather
        // than being drawn beside it.
        EXPECT_EQ(textPixels(Qt::black), 0) << colour.name().toStdString();
    }
    dialog.btnResetColors->click();
    // Reset sets the text colour to black, so the glyphs turn black again.
    EXPECT_GT(textPixels(Qt::black), 10);
}

} // namespace
