// The site-map generator window over a site on 127.0.0.1: the wizard writes the page and its profile;
// Cancel in the middle of a crawl leaves a usable window; a map for the editor closes the window and is
// handed on; one window at a time; the toolbar, the help file and the options reached from the window.
#include "publishing/LoopbackHttpServer.h"
#include "publishing/sitemap/ReqFilesForm.h"
#include "publishing/sitemap/SiteMapAnimation.h"
#include "publishing/sitemap/SiteMapItemPropForm.h"
#include "publishing/sitemap/SiteMapLocalWalk.h"
#include "publishing/sitemap/SiteMapMainForm.h"
#include "publishing/sitemap/SiteMapOptions.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSettings.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace {

// Each test gets a loopback HTTP server with three pages. The root links to a.html and dir/b.html,
// and b links back to a.html through "../", so a crawl finds three files. The program folder is
// empty, so no help file exists.
class SiteMapWindowTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().ProgramFolder = programFolder.path() + QLatin1Char('/');
        ASSERT_TRUE(server.isListening());
        server.page("/", "<title>Start</title><a href=\"a.html\">a</a> <a href=\"dir/b.html\">b</a>");
        server.page("/a.html", "<title>Page A</title>");
        server.page("/dir/b.html", "<title>Page B</title><a href=\"../a.html\">back</a>");
    }

    // Returns an empty array when the file cannot be opened, so a missing file compares as empty.
    QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts a web crawl of the server's root without setting an output file and without waiting.
    // Callers set the output and wait for the results page themselves.
    void startWebSearch(TfrmSiteMapMain &form)
    {
        form.show();
        form.optWebsite->click();
        form.editWebsite->setText(server.url(QStringLiteral("/")));
        form.ButtonClick(TfrmSiteMapMain::TagNext);
    }

    // Spiders the address through the window's buttons, up to the results page, with output as the
    // map's file.
    void spider(TfrmSiteMapMain &form, const QString &address, const QString &output)
    {
        form.show();
        form.optWebsite->click();
        form.editWebsite->setText(address);
        form.editOutputFile->setText(output);
        QTest::mouseClick(form.btnNext, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
    }
    // "Save" on the results page, when it writes the map's file: the list of files to upload that
    // follows is closed.
    void saveMapFile(TfrmSiteMapMain &form)
    {
        // The handler is set up before the click, because the click opens the modal files list.
        WhenModal<TwinReqFiles>([](TwinReqFiles &d) { d.reject(); });
        QTest::mouseClick(form.btnNext, Qt::LeftButton);
    }

    TempTree programFolder;
    TempTree site;
    LoopbackHttpServer server{QHostAddress(QStringLiteral("127.0.0.1"))};
    PromptRecorder prompts{PromptButton::No};
};

TEST_F(SiteMapWindowTest, SpideredSiteIsWrittenWithItsProfile)
{
    TfrmSiteMapMain form({});
    site.makeDir(QStringLiteral("out"));
    const QString output = site.path(QStringLiteral("out/sitemap.html"));
    startWebSearch(form);
    // The output file is set while the crawl is running; it is read only when the map is saved.
    form.editOutputFile->setText(output);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
    // The three files are the root, a.html and dir/b.html. The link back from b does not count
    // a.html twice.
    EXPECT_EQ(form.lblTotalFiles->text(), QStringLiteral("Total Files Found: 3"));
    EXPECT_FALSE(form.aniSearch->IsActive());

    QString filesShown;
    WhenModal<TwinReqFiles>([&](TwinReqFiles &d) {
        filesShown = d.fileFilter();
        d.reject();
    });
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    ASSERT_TRUE(form.MapGenerated()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    // The files list names the map and the three pictures, each followed by ';'.
    EXPECT_EQ(filesShown, QStringLiteral("sitemap.html;smfolder.gif;smfile.gif;smimg.gif;"));
    const QByteArray page = readFile(output);
    for (const QString &expected : {QStringLiteral("Page A"), QStringLiteral("Page B"),
                                    server.url(QStringLiteral("/a.html")), server.url(QStringLiteral("/dir/b.html"))})
        EXPECT_TRUE(page.contains(expected.toUtf8())) << expected.toStdString();
    EXPECT_EQ(form.GeneratedHtml(), page);
    EXPECT_EQ(form.lblGenerationStatus->text(), QStringLiteral("Site Map Complete!"));
    EXPECT_EQ(form.lblOutputStatus->text(), QStringLiteral("Your Site Map file has now been created. "));
    EXPECT_TRUE(form.memoGenerated->toPlainText().contains(QStringLiteral("Page B")));
    EXPECT_TRUE(form.btnUpload->isEnabled());
    // Once the map exists, the Cancel button turns into Close.
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("&Close"));

    TMapProfile reread;
    TSiteMapSettings settings;
    // The profile is saved beside the map under the same base name with the .swk extension.
    ASSERT_TRUE(LoadSiteMapProfile(site.path(QStringLiteral("out/sitemap.swk")), reread, settings));
    EXPECT_EQ(reread.SpiderType(), mstWebsite);
    EXPECT_EQ(reread.Website(), server.url(QStringLiteral("/")));
    EXPECT_EQ(reread.OutputFileName(), output);
}

TEST_F(SiteMapWindowTest, CancelInTheMiddleOfACrawlLeavesAUsableWindow)
{
    // A chain of slow pages: each links to the next.
    for (int n = 0; n < 30; ++n) {
        HttpReply reply(
            200, "text/html",
            QStringLiteral("<title>Page %1</title><a href=\"p%2.html\">next</a>").arg(n).arg(n + 1).toUtf8());
        // Each page is delayed by 150 ms. Thirty pages in a chain take at least 4.5 seconds, so
        // Cancel lands in the middle of the crawl.
        reply.delayMs = 150;
        server.route(n == 0 ? QByteArray("/") : QStringLiteral("/p%1.html").arg(n).toUtf8(), reply);
    }
    TfrmSiteMapMain form({});
    startWebSearch(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.lblFileCount->text().toInt() >= 2; }, 30000));
    EXPECT_TRUE(form.aniSearch->IsActive());
    // Next stays disabled while the crawl runs.
    EXPECT_FALSE(form.btnNext->isEnabled());
    form.ButtonClick(TfrmSiteMapMain::TagCancel);
    EXPECT_TRUE(form.isVisible()) << "Cancel stops the crawl, not the window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
    EXPECT_FALSE(form.aniSearch->IsActive());
    // The count is the last space-separated word of the label.
    const int found = form.lblTotalFiles->text().section(QLatin1Char(' '), -1).toInt();
    EXPECT_GE(found, 2);
    // Fewer than 30 pages shows that Cancel stopped the crawl early.
    EXPECT_LT(found, 30);
    EXPECT_EQ(form.Tree().Count() > 0, true);

    // The window goes on working: back, and a new search to its end.
    form.ButtonClick(TfrmSiteMapMain::TagBack);
    EXPECT_EQ(form.CurrentPage(), TfrmSiteMapMain::InformationPage);
    // The root is replaced with a page that has a single link, so the new search finds exactly two
    // files.
    server.page("/", "<title>Start</title><a href=\"a.html\">a</a>");
    form.ButtonClick(TfrmSiteMapMain::TagNext);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
    EXPECT_EQ(form.lblTotalFiles->text(), QStringLiteral("Total Files Found: 2"));
}

TEST_F(SiteMapWindowTest, AMapForTheEditorClosesTheWindowAndIsHandedOn)
{
    const QString index = site.write(QStringLiteral("www/index.html"), "<title>Welcome</title>");
    site.write(QStringLiteral("www/about.html"), "<title>About Us</title>");
    bool driven = false;
    // The timer fires once ExecuteSiteMapGenerator has opened its window as the active modal
    // widget, and then drives that window from inside its loop.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfrmSiteMapMain *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        driven = true;
        form->optLocal->click();
        form->editIndex->setText(index);
        form->editWebsite->setText(QStringLiteral("http://www.site.test/"));
        form->ButtonClick(TfrmSiteMapMain::TagNext);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
        form->rbOutputEditor->click();
        // Saving the profile is declined when the window closes.
        form->ButtonClick(TfrmSiteMapMain::TagNext);
    });
    QByteArray html;
    QString fileName;
    EXPECT_TRUE(ExecuteSiteMapGenerator({}, html, fileName));
    EXPECT_TRUE(driven);
    EXPECT_TRUE(html.startsWith("<!DOCTYPE HTML"));
    EXPECT_TRUE(html.contains("About Us"));
    // The file name handed on is sitemap.html in the root folder of the index page.
    EXPECT_EQ(fileName, TSiteMapLocalWalk::RootFolder(index) + QStringLiteral("sitemap.html"));
    QStringList captions;
    for (const PromptRequest &prompt : prompts.prompts())
        captions << prompt.caption;
    // The "Done" message is looked for among all the prompts, not by its position.
    EXPECT_TRUE(captions.contains(QStringLiteral("Done"))) << captions.join(QLatin1Char('|')).toStdString();
}

TEST_F(SiteMapWindowTest, CtrlEnterInTheTreeEditsTheSelectedItem)
{
    TfrmSiteMapMain form({});
    startWebSearch(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.CurrentPage() == TfrmSiteMapMain::ResultsPage; }, 30000));
    TSiteMapNode *pageA = nullptr;
    // Page A is found by its title in the built tree.
    for (TSiteMapNode *node : form.Tree().NodesInTreeOrder())
        if (node->Data.Text == QLatin1String("Page A"))
            pageA = node;
    ASSERT_NE(pageA, nullptr);
    form.tvMap->setCurrentIndex(form.Tree().IndexOfNode(pageA));
    WhenModal<TfrmSiteMapItemProp>([](TfrmSiteMapItemProp &d) {
        d.editLinkText->setText(QStringLiteral("First Page"));
        d.spinPriority->setValue(0.8);
        d.cboChangeFreq->setCurrentIndex(cfWeekly);
        d.okButton()->click();
    });
    // The window is made active so that the key press reaches the tree.
    QApplication::setActiveWindow(&form);
    // Ctrl+Return opens the item dialog for the current node. The handler changes the text, the
    // priority and the change frequency, and confirms.
    QTest::keyClick(form.tvMap, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pageA->Data.Text, QStringLiteral("First Page"));
    // The label shows the page's address followed by its change frequency and its priority.
    EXPECT_EQ(form.lblLinkFileName->text(),
              server.url(QStringLiteral("/a.html")) + QStringLiteral("  [Change Freq: Weekly Pri: 0.8]"));
}

TEST_F(SiteMapWindowTest, OneWindowAtATime)
{
    TfrmSiteMapMain open({});
    open.show();
    QByteArray html;
    QString fileName;
    // While another main window is open, the generator returns false and leaves html empty.
    EXPECT_FALSE(ExecuteSiteMapGenerator({}, html, fileName));
    EXPECT_TRUE(html.isEmpty());
}

TEST_F(SiteMapWindowTest, ToolbarHelpAndOptions)
{
    TfrmSiteMapMain form({});
    form.show();
    QStringList buttons;
    for (QAction *action : form.tbMain->actions())
        buttons << action->text();
    EXPECT_EQ(buttons, QStringList({"&Open...", "&Options...", "FTP Upload...", "&Scheduler...", "Submit to &Google",
                                    "Help...", "E&xit"}));
    EXPECT_FALSE(form.miAbout->isVisible());
    EXPECT_FALSE(form.miFtpUpload->isEnabled());

    QApplication::setActiveWindow(&form);
    // The program folder has no help file, so F1 raises a single message naming the path it looked
    // for.
    QTest::keyClick(&form, Qt::Key_F1);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("File Not Found"));
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("The help file could not be found:\n\n") + Globals().ProgramFolder + "Sitewalker.chm");

    // Options opened from the window start on the first tab. The load-last box is stored into the
    // window's settings.
    WhenModal<TfrmSiteMapOptions>([](TfrmSiteMapOptions &d) {
        EXPECT_EQ(d.pcOptions->currentIndex(), 0);
        d.chkLoadLast->setChecked(true);
        d.okButton()->click();
    });
    form.btnOptions->click();
    EXPECT_TRUE(form.Settings().LoadLast());
}

// The same site served at the host's root and in a folder of it gives the same map, whether the start
// address names the folder (with or without its "/") or the folder's index page: one tree growing
// from the home page, each page once.
TEST_F(SiteMapWindowTest, ASiteInAFolderIsMappedAsTheSameSiteAtTheRoot)
{
    // The same five pages are served at the root and under /site. "/" and "/index.html" both serve
    // the home page, so the two addresses of home must merge into one node.
    for (const QByteArray folder : {QByteArray(), QByteArray("/site")}) {
        const QByteArray home = "<title>Home</title><a href=\"about.html\">About Us</a> <a href=\"sub/\">sub</a>"
                                "<a href=\"sub/deeper/page.html\">deep</a>";
        server.page(folder + "/", home);
        server.page(folder + "/index.html", home);
        server.page(folder + "/about.html", "<title>About Us</title>");
        server.page(folder + "/sub/", "<title>Sub</title>");
        server.page(folder + "/sub/deeper/page.html", "<title>Deep Page</title>");
    }
    // "/site" without a slash redirects to the folder.
    server.redirect("/site", "/site/");
    const struct {
        QString start;
        QString base;
    } cases[] = {
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/site/"), QStringLiteral("/site/")},
        {QStringLiteral("/site"), QStringLiteral("/site/")},
        {QStringLiteral("/site/index.html"), QStringLiteral("/site/")},
    };
    QByteArray rootMap;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        TfrmSiteMapMain form({});
        // The pointer difference &c - cases is the case index 0 to 3, so each case writes its own
        // map0.html to map3.html.
        const QString output = site.path(QStringLiteral("map%1.html").arg(&c - cases));
        spider(form, server.url(c.start), output);
        saveMapFile(form);
        ASSERT_TRUE(form.MapGenerated());
        EXPECT_EQ(form.Tree().TopLevelCount(), 1);
        QByteArray page = readFile(output);
        const QByteArray list = page.mid(page.indexOf("<body"), page.indexOf("</body>") - page.indexOf("<body"));
        // The case's base address is replaced with "BASE/", so maps crawled from different bases
        // can be compared byte for byte.
        const QByteArray map = QByteArray(list).replace(server.url(c.base).toUtf8(), "BASE/");
        EXPECT_EQ(map.count("About Us"), 1) << map.constData();
        // A single nested list start means a single tree.
        EXPECT_EQ(map.count("\r\n<ul>"), 1) << map.constData();
        // The first case crawls the root; every later case must give the same map.
        if (rootMap.isEmpty())
            rootMap = map;
        else
            EXPECT_EQ(map, rootMap);
    }
}

// A start address where nothing listens: the window says why nothing was found, and saving that empty
// map over the map written before asks first; No keeps the old map.
TEST_F(SiteMapWindowTest, AnUnreachableStartIsExplainedAndTheEmptyMapReplacesNothingUnasked)
{
    // Listening on port 0 gets a free port. Closing the server then leaves nothing listening at
    // that address.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    // The old map has eleven items, so it can be told apart from an empty one.
    const QByteArray oldMap = "<html><body><ul>" + QByteArray("<dt>item</dt>").repeated(11) + "</ul></body></html>";
    const QString output = site.write(QStringLiteral("out/sitemap.html"), oldMap);

    // The answers are used in order: Ok for the "No Pages Found" message, then No for the question
    // about replacing the old map.
    prompts.queueAnswer(PromptButton::Ok);
    prompts.queueAnswer(PromptButton::No);
    TfrmSiteMapMain form({});
    spider(form, address, output);
    {
        // Were the map written, the list of files to upload would follow: it is closed then.
        QTimer closer;
        // Every 5 ms the timer closes the files list if it is showing. It stops when it goes out
        // of scope after the click.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto *files = dynamic_cast<TwinReqFiles *>(QApplication::activeModalWidget()))
                files->reject();
        });
        closer.start(5);
        QTest::mouseClick(form.btnNext, Qt::LeftButton);
    }
    EXPECT_EQ(form.lblTotalFiles->text(), QStringLiteral("Total Files Found: 0"));
    ASSERT_EQ(prompts.prompts().size(), 2) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("No Pages Found"));
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("No page was found: the start address could not be fetched.\n\n") + address
                  + QStringLiteral("\n\nHost Unreachable."));
    EXPECT_EQ(prompts.prompts()[1].caption, QStringLiteral("Empty Site Map"));
    // The question's default button is No.
    EXPECT_EQ(prompts.prompts()[1].defaultButton, PromptButton::No);
    EXPECT_TRUE(prompts.prompts()[1].text.endsWith(output));
    EXPECT_FALSE(form.MapGenerated());
    EXPECT_EQ(readFile(output), oldMap);
    // Next stays enabled, so the save can be tried again.
    EXPECT_TRUE(form.btnNext->isEnabled());

    // Yes writes the empty map.
    prompts.queueAnswer(PromptButton::Yes);
    // With Yes queued, the empty map is written; saveMapFile closes the files list that follows.
    saveMapFile(form);
    EXPECT_TRUE(form.MapGenerated());
    EXPECT_EQ(readFile(output), form.GeneratedHtml());
}

TEST(SiteMapAnimation, ElevenDifferentFramesOnATransparentGround)
{
    QList<QImage> frames;
    for (int frame = 0; frame < TSiteMapAnimation::FrameCount; ++frame)
        frames << TSiteMapAnimation::DrawFrame(frame, 48).toImage();
    EXPECT_EQ(frames.size(), 11);
    // The top-left pixel of frame 0 is fully transparent.
    EXPECT_EQ(frames[0].pixelColor(0, 0).alpha(), 0);
    // Frames 0 and 5 must differ, showing that the frame index changes the drawing.
    EXPECT_NE(frames[0], frames[5]);
}

} // namespace
