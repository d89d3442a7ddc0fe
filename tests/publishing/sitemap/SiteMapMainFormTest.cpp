// The site-map generator window, offscreen: a local walk over a real folder through the wizard up to
// the written page and its saved profile; the checks of the site source; what a loaded profile puts into
// the controls; closing without a map hands nothing on.
#include "publishing/sitemap/SiteMapMainForm.h"
#include "publishing/sitemap/ReqFilesForm.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSettings.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Builds three titled pages, index, about and sub/page, so a local walk finds exactly three files.
// The fixture keeps the index path for the form and the profile checks.
class SiteMapMainFormTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        index = site.write(QStringLiteral("www/index.html"), "<title>Welcome</title>");
        site.write(QStringLiteral("www/about.html"), "<title>About Us</title>");
        site.write(QStringLiteral("www/sub/page.html"), "<title>Deep Page</title>");
    }

    // A file that cannot be opened reads as empty, so a missing map fails the content checks
    // instead of stopping the test.
    QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempTree site;
    QString index;
    // Prompts are recorded so their texts can be checked or printed; No is the answer given when
    // none is queued.
    PromptRecorder prompts{PromptButton::No};
};

TEST_F(SiteMapMainFormTest, LocalWalkThroughTheWizardWritesThePageAndItsProfile)
{
    // An empty profile path opens a new, untitled profile on the first page.
    TfrmSiteMapMain form({});
    form.show();
    EXPECT_EQ(form.CurrentPage(), TfrmSiteMapMain::InformationPage);
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("&Close"));
    form.optLocal->click();
    form.editIndex->setText(index);
    form.editWebsite->setText(QStringLiteral("http://www.site.test"));
    const QString output = site.path(QStringLiteral("www/sitemap.html"));
    form.editOutputFile->setText(output);

    // Next adds the missing trailing slash to the address and starts the walk. The results page
    // appears only later, hence the wait of up to 30 seconds.
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    EXPECT_EQ(form.editWebsite->text(), QStringLiteral("http://www.site.test/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
    EXPECT_EQ(form.lblHeader->text(), QStringLiteral("Velvor Google Sitewalker - Site Map Results"));
    EXPECT_EQ(form.btnNext->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(form.btnBack->isEnabled());
    // The total counts index.html, about.html and sub/page.html.
    EXPECT_EQ(form.lblTotalFiles->text(), QStringLiteral("Total Files Found: 3"));
    EXPECT_EQ(form.lblFileCount->text(), QStringLiteral("3"));
    EXPECT_FALSE(form.miFtpUpload->isEnabled());

    // Writing a page ends with the list of files to put online.
    bool filesListed = false;
    // Rejecting the file list still leaves the map generated; the test only needs to know the list
    // was shown.
    WhenModal<TwinReqFiles>([&](TwinReqFiles &d) {
        filesListed = true;
        d.reject();
    });
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    EXPECT_TRUE(filesListed);
    // If generation failed, the recorded prompt texts are printed to show why.
    ASSERT_TRUE(form.MapGenerated()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    const QByteArray page = readFile(output);
    for (const char *expected :
         {"<html", "http://www.site.test/about.html", "About Us", "Deep Page", "http://www.site.test/sub/page.html"})
        EXPECT_TRUE(page.contains(expected)) << expected;
    EXPECT_EQ(form.GeneratedHtml(), page);
    EXPECT_EQ(form.btnNext->text(), QStringLiteral("Done"));
    EXPECT_TRUE(form.miFtpUpload->isEnabled());
    // An untitled profile is kept beside the map it wrote.
    const QString profileFile = site.path(QStringLiteral("www/sitemap.swk"));
    ASSERT_TRUE(QFile::exists(profileFile));
    TMapProfile reread;
    TSiteMapSettings settings;
    ASSERT_TRUE(LoadSiteMapProfile(profileFile, reread, settings));
    EXPECT_EQ(reread.IndexPage(), index);
    EXPECT_EQ(reread.SpiderType(), mstLocal);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velvor Google Sitewalker 4.5 - ") + profileFile);

    // Editing an item after writing makes the map worth saving again.
    TSiteMapNode *first = form.Tree().FirstNode();
    ASSERT_NE(first, nullptr);
    // Renaming a node through the tree model marks the map as changed again. Next returns to Save
    // and upload is disabled until the map is rewritten.
    form.Tree().setData(form.Tree().IndexOfNode(first), QStringLiteral("Start"));
    EXPECT_EQ(form.btnNext->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(form.btnNext->isEnabled());
    EXPECT_FALSE(form.miFtpUpload->isEnabled());

    // Back leads to the first page, never to the searching page.
    form.ButtonClick(TfrmSiteMapMain::TagBack);
    EXPECT_EQ(form.CurrentPage(), TfrmSiteMapMain::InformationPage);
    // Closing after a map was generated ends the dialog as Accepted.
    form.ButtonClick(TfrmSiteMapMain::TagCancel);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SiteMapMainFormTest, SiteSourceChecks)
{
    const QString noScheme = QStringLiteral("The website address must begin with \"http://\" or \"https://\".");
    const QString noAddress = QStringLiteral("Please enter your website address.");
    struct Case {
        const char *typed;
        bool stops;
        QString message;
        const char *after;
    } const cases[] = {
        {"http://", true, noAddress, "http://"},
        {"   ", true, noAddress, "   "},
        {"www.example.com", false, {}, "http://www.example.com"},
        {"HTTPS://Host.example", false, {}, "HTTPS://Host.example"},
        {"ftp.x", true, noScheme, "ftp.x"},
    };
    TfrmSiteMapMain form({});
    form.show();
    form.optWebsite->click();
    for (const Case &c : cases) {
        prompts.clear();
        form.editWebsite->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(form.ValidateSiteSource(), c.stops) << c.typed;
        EXPECT_EQ(prompts.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.typed;
        EXPECT_EQ(form.editWebsite->text(), QString::fromLatin1(c.after)) << c.typed;
    }
    // A local profile needs the folder of its index page.
    prompts.clear();
    form.optLocal->click();
    // Locally, a missing index-page folder stops validation even though the website address is
    // valid.
    form.editIndex->setText(site.path(QStringLiteral("gone/index.html")));
    form.editWebsite->setText(QStringLiteral("http://www.site.test/"));
    EXPECT_TRUE(form.ValidateSiteSource());
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("The Index Page folder cannot be found, please enter a valid path.")});
}

TEST_F(SiteMapMainFormTest, LoadedProfileFillsTheControls)
{
    TMapProfile profile;
    // The profile asks for clipboard output and both ignore lists, and it is saved so the form can
    // load it from disk.
    PrepareNewSiteMapProfile(profile);
    profile.SetSpiderType(mstLocal);
    profile.SetIndexPage(index);
    profile.SetWebsite(QStringLiteral("http://www.site.test/"));
    profile.SetOutputType(moutClipboard);
    profile.SetIgnoreFolders(site.path(QStringLiteral("www/sub/")));
    profile.SetIgnoreFiles(site.path(QStringLiteral("www/about.html")));
    TSiteMapSettings settings;
    const QString file = site.path(QStringLiteral("clip.swk"));
    ASSERT_TRUE(SaveSiteMapProfileAs(file, profile, settings));

    TfrmSiteMapMain form(file);
    form.show();
    EXPECT_TRUE(form.optLocal->isChecked());
    EXPECT_EQ(form.editIndex->text(), index);
    EXPECT_TRUE(form.editIndex->isEnabled());
    // The clipboard has no control here: the profile writes a file instead.
    EXPECT_TRUE(form.rbOutputFile->isChecked());
    EXPECT_EQ(form.Profile().OutputType(), moutFile);
    EXPECT_FALSE(form.Profile().Modified());
    EXPECT_EQ(form.Profile().IgnoreFolders(), site.path(QStringLiteral("www/sub/")));

    // Spidering the site instead empties both ignore lists.
    form.optWebsite->click();
    EXPECT_FALSE(form.editIndex->isEnabled());
    EXPECT_TRUE(form.Profile().IgnoreFolders().isEmpty());
    EXPECT_TRUE(form.Profile().IgnoreFiles().isEmpty());

    // The changed profile is offered for saving on close; Cancel keeps the window open.
    prompts.queueAnswer(PromptButton::Cancel);
    form.ButtonClick(TfrmSiteMapMain::TagCancel);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(prompts.prompts().last().caption, QStringLiteral("Save Profile"));
}

// A map handed to the editor writes no file, so there is nothing to upload.
TEST_F(SiteMapMainFormTest, FtpUploadWaitsForAWrittenFile)
{
    TfrmSiteMapMain form({});
    form.show();
    form.optLocal->click();
    form.editIndex->setText(index);
    form.editWebsite->setText(QStringLiteral("http://www.site.test"));
    const QString output = site.path(QStringLiteral("www/sitemap.html"));
    form.editOutputFile->setText(output);
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
    // Choosing editor output after the walk means generation writes nothing to the output path, so
    // the upload item stays disabled.
    form.rbOutputEditor->click();
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    ASSERT_TRUE(form.MapGenerated());
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(form.miFtpUpload->isEnabled());
}

TEST_F(SiteMapMainFormTest, ClosingWithoutAMapHandsNothingToTheEditor)
{
    // The timer fires inside the generator's own modal loop and closes its visible window before
    // any map is made.
    QTimer::singleShot(0, [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TfrmSiteMapMain *>(top); form && form->isVisible())
                form->ButtonClick(TfrmSiteMapMain::TagCancel);
    });
    QByteArray html = "stale";
    QString fileName = QStringLiteral("stale");
    // A false result also empties both out-parameters, so the stale values do not survive.
    EXPECT_FALSE(ExecuteSiteMapGenerator({}, html, fileName));
    EXPECT_TRUE(html.isEmpty());
    EXPECT_TRUE(fileName.isEmpty());
}

} // namespace
