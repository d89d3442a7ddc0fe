// Open From Web: the address rules, where dependent files land, and whole downloads against a real
// HTTP server on 127.0.0.1 serving a page with pictures, scripts, styles and hostile links.
#include "LoopbackHttpServer.h"
#include "support/DialogRunner.h"
#include "publishing/fetcher/FileFetcher.h"
#include "publishing/openweb/OpenFromWebForm.h"
#include "publishing/openweb/OpenFromWebRules.h"
#include "publishing/openweb/PageDownload.h"
#include "support/FullDisk.h"
#include "support/PromptRecorder.h"
#include "support/TableRows.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace OpenFromWeb;

namespace {

TEST(OpenFromWebRules, RefusedAddresses)
{
    const QString textOnly = QStringLiteral("Only text based files can be opened with this feature.");
    const QString scheme = QStringLiteral("URL must start with \"http://\".");
    const struct {
        const char *url;
        QString refusal;
    } cases[] = {
        {"http://h/a.jpeg", textOnly},
        {"http://h/setup.EXE", textOnly},
        {"https://h/a.gif", textOnly},
        {"http://h/a.jpg", {}},
        {"HTTP://h/", {}},
        {"https://h/", scheme},
        {"ftp://h/index.html", scheme},
        {"http:/", scheme},
        {"http://", "No URL to Get!"},
        {"http://example.com", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RefusalOf(QString::fromLatin1(c.url)), c.refusal) << c.url;
}

// A trailing slash is added when the last segment has no dot, so "docs" becomes "docs/" and
// "page.html" is kept. A dot in an earlier segment, as in "v1.2", does not count.
TEST(OpenFromWebRules, CompletedAddresses)
{
    const struct {
        const char *url, *completed;
    } cases[] = {
        {"http://h", "http://h/"},
        {"http://h/", "http://h/"},
        {"http://h/docs", "http://h/docs/"},
        {"http://h/docs/", "http://h/docs/"},
        {"http://h/docs/page.html", "http://h/docs/page.html"},
        {"http://h/v1.2/docs", "http://h/v1.2/docs/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompleteUrl(QString::fromLatin1(c.url)), QString::fromLatin1(c.completed)) << c.url;
}

// The first flag brings in picture links such as ltIMG_src and ltTD_background, the second scripts
// and styles such as ltSCRIPT_src and ltLINK_href. Both give every type but ltA_href, and neither
// gives none.
TEST(OpenFromWebRules, DependentLinkTypes)
{
    EXPECT_EQ(DependentLinkTypes(true, true), TLinkTypes::All().Without(ltA_href));
    EXPECT_EQ(DependentLinkTypes(false, false), TLinkTypes{});
    EXPECT_TRUE(DependentLinkTypes(true, false).Contains(ltIMG_src));
    EXPECT_FALSE(DependentLinkTypes(true, false).Contains(ltSCRIPT_src));
    EXPECT_TRUE(DependentLinkTypes(false, true).Contains(ltLINK_href));
    EXPECT_FALSE(DependentLinkTypes(false, true).Contains(ltTD_background));
}

// An empty result means refused. Only links on the same host, in the page's folder or below it,
// map. Queries and fragments are dropped and escapes are decoded. Any "..", encoded slash or
// backslash, NUL, empty or "." segment, or a path ending in a slash is refused.
TEST(OpenFromWebRules, LocalPathsStayInsideTheFolder)
{
    const QString page = QStringLiteral("http://h/site/i.htm");
    const QString folder = QStringLiteral("/save/here");
    const struct {
        const char *link, *path;
    } cases[] = {
        {"http://h/site/pics/a.png", "/save/here/pics/a.png"},
        {"http://h/site/pics/big%20name.png", "/save/here/pics/big name.png"},
        {"http://h/site/style.css?v=2", "/save/here/style.css"},
        {"http://h/site/x.js", "/save/here/x.js"}, // whatever the length of its name
        {"http://h/site/i.htm#top", "/save/here/i.htm"},
        {"http://h/site/../secret.png", ""},
        {"http://h/site/%2e%2e/secret.png", ""},
        {"http://h/site/%2e%2e%2fsecret.png", ""},
        {"http://h/site/pics%2f..%2f..%2fx.png", ""},
        {"http://h/site/a%5c..%5c..%5cx.png", ""},
        {"http://h/site/nul%00name.png", ""},
        {"http://h/site/pics//a.png", ""},
        {"http://h/site/pics/./a.png", ""},
        {"http://h/site/pics/", ""},
        {"http://h/elsewhere/long/a.png", ""},
        {"http://other/site/pics/a.png", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MapUrlToLocalPath(page, folder, QString::fromLatin1(c.link)), QString::fromLatin1(c.path)) << c.link;
}

TEST(OpenFromWebRules, LinesEndInCrLf)
{
    // Lone LF and CR LF both end up as CR LF, a last line without an ending gets one, and an empty
    // input stays empty.
    EXPECT_EQ(WithCrLfLines("a\nb\r\nc"), QByteArray("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(WithCrLfLines("a\r\n"), QByteArray("a\r\n"));
    EXPECT_EQ(WithCrLfLines(""), QByteArray());
}

class PageDownloadTest : public ::testing::Test
{
protected:
    // The page links to files in /site/, above it, behind encoded traversals, at an absolute path
    // and on another host name, plus a missing picture and an anchor. Every file but gone.png is
    // routed, so a fetch that should not happen would succeed and show in hits.
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        // Transfer and total limits keep a stalled transfer from hanging the suite.
        fetcher.SetTransferTimeout(5000);
        fetcher.SetFetchTimeLimit(20000);
        // "localhost" on the same port is the same server under another host name, which the
        // download must still treat as another server.
        const QByteArray otherHost = "http://localhost:" + QByteArray::number(server.port());
        server.page("/site/i.htm",
                    "<html><head><link rel=stylesheet href=\"css/s.css\"><script src=\"js/app.js\"></script></head>"
                    "<body background=\"back.gif\"><img src=\"pics/a.png\"><img src=\"pics/a.png\">"
                    "<img src=\"pics/big%20name.png\"><img src=\"../secret.png\"><img src=\"%2e%2e%2fup.png\">"
                    "<img src=\"pics%2f..%2f..%2fesc.png\"><img src=\"/top.png\"><img src=\""
                        + otherHost
                        + "/site/pics/o.png\"><img src=\"pics/gone.png\"><a href=\"next.html\">next</a></body></html>");
        for (const char *path :
             {"/site/css/s.css", "/site/js/app.js", "/site/back.gif", "/site/pics/a.png", "/site/pics/big%20name.png",
              "/secret.png", "/up.png", "/esc.png", "/top.png", "/site/pics/o.png", "/site/next.html"})
            server.route(path, HttpReply{200, QByteArray(path).endsWith(".js") ? "application/javascript" : "image/png",
                                         QByteArray("bytes of ") + path});
    }

    QStringList filesUnder(const QString &folder) const
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(folder.size() + 1);
        files.sort();
        return files;
    }

    LoopbackHttpServer server;
    TFileFetcher fetcher;
    TempTree tree;
};

TEST_F(PageDownloadTest, OnlySafeFilesOfThePageLandInsideTheFolder)
{
    // A file already at css/s.css must not be overwritten. It keeps "kept" and is listed as
    // skipped.
    tree.write(QStringLiteral("out/css/s.css"), "kept");
    const QString folder = tree.makeDir(QStringLiteral("out"));
    const PageDownloadResult result = DownloadPage(
        fetcher, {server.url(QStringLiteral("/site/i.htm")), DependentLinkTypes(true, true), folder});

    ASSERT_TRUE(result.fetched);
    EXPECT_TRUE(result.content.startsWith("<html>"));
    EXPECT_EQ(filesUnder(folder),
              QStringList({"back.gif", "css/s.css", "js/app.js", "pics/a.png", "pics/big name.png"}));
    EXPECT_EQ(filesUnder(tree.path()), QStringList({"out/back.gif", "out/css/s.css", "out/js/app.js", "out/pics/a.png",
                                                    "out/pics/big name.png"}));
    EXPECT_EQ(tree.read(QStringLiteral("out/css/s.css")), QByteArray("kept"));
    EXPECT_EQ(tree.read(QStringLiteral("out/pics/big name.png")), QByteArray("bytes of /site/pics/big%20name.png"));
    // Five files are present but only four were saved, since css/s.css was already there. a.png
    // was fetched once though the page links it twice.
    EXPECT_EQ(result.savedFiles.size(), 4);
    EXPECT_EQ(server.hits("/site/pics/a.png"), 1);
    // None of the refused links is even requested from the server.
    for (const char *never : {"/secret.png", "/up.png", "/esc.png", "/top.png", "/site/pics/o.png", "/site/next.html"})
        EXPECT_EQ(server.hits(never), 0) << never;

    // Every file of the page that is not saved is named with the reason.
    const QString notBelow = QStringLiteral("it is not in the page's folder or below it");
    const QString noFile = QStringLiteral("its address names no file that can be saved in the page's folder");
    const QString other = QStringLiteral("http://localhost:%1").arg(server.port());
    QStringList skipped;
    for (const SkippedFile &file : result.skippedFiles)
        skipped << file.url + QStringLiteral(": ") + file.reason;
    // The list follows the page's order. An encoded link is reported as resolved against the page,
    // with the slash escape written as "%2F".
    const QStringList expected = {
        server.url(QStringLiteral("/site/css/s.css: a file of that name is already there")),
        server.url(QStringLiteral("/secret.png: ")) + notBelow,
        server.url(QStringLiteral("/site/..%2Fup.png: ")) + noFile,
        server.url(QStringLiteral("/site/pics%2F..%2F..%2Fesc.png: ")) + noFile,
        server.url(QStringLiteral("/top.png: ")) + notBelow,
        other + QStringLiteral("/site/pics/o.png: it is on another server"),
        server.url(QStringLiteral("/site/pics/gone.png: 404: Not Found")),
    };
    EXPECT_EQ(skipped.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // With a limit of 2, the first two skipped files are listed and the rest counted: 7 - 2 gives
    // "... and 5 more.".
    const QString text = SkippedFilesText(result.skippedFiles, 2);
    EXPECT_EQ(text, QStringLiteral("The page was saved, but not these files it needs:\n\n")
                        + server.url(QStringLiteral("/site/css/s.css"))
                        + QStringLiteral(": a file of that name is already there\n")
                        + server.url(QStringLiteral("/secret.png")) + QStringLiteral(": ") + notBelow
                        + QStringLiteral("\n... and 5 more."));
}

// Whatever the names of the page and its files, every file below the page's folder is saved at its
// place beside the page.
TEST_F(PageDownloadTest, EveryFileBelowThePageFolderIsSavedWhateverTheLengthOfTheNames)
{
    const struct {
        const char *page;
        const char *style;
        const char *picture;
    } cases[] = {
        {"/site/withimg.html", "style.css", "img/pic.png"},
        {"/site/p.html", "style.css", "img/pic.png"},
        {"/site/", "s.css", "i/p.png"},
        {"/site/a-long-name-for-a-page.html", "x.css", "y.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // Links are relative to the page's folder, so the files are routed under /site/ whatever
        // the page's path.
        const QByteArray folderUrl = "/site/";
        server.page(c.page, QByteArray("<html><head><link rel=\"stylesheet\" href=\"") + c.style
                                + "\"></head><body><img src=\"" + c.picture + "\"></body></html>");
        // The server lives across cases and the first two cases share names, so hits are taken
        // before each download and must grow by exactly one.
        QList<int> hitsBefore;
        for (const char *file : {c.style, c.picture}) {
            server.route(folderUrl + file, HttpReply{200, "text/css", QByteArray("bytes of ") + file});
            hitsBefore << server.hits(folderUrl + file);
        }
        // The folder name is the page path without slashes, e.g. "/site/withimg.html" gives
        // "sitewithimg.html-out" and "/site/" gives "site-out".
        const QString folder = tree.makeDir(QString::fromLatin1(c.page).remove(QLatin1Char('/'))
                                            + QStringLiteral("-out"));
        const PageDownloadResult result = DownloadPage(
            fetcher, {server.url(QString::fromLatin1(c.page)), DependentLinkTypes(true, true), folder});
        ASSERT_TRUE(result.fetched);
        QStringList expected{QString::fromLatin1(c.style), QString::fromLatin1(c.picture)};
        expected.sort();
        EXPECT_EQ(filesUnder(folder), expected);
        for (const char *file : {c.style, c.picture}) {
            EXPECT_EQ(server.hits(folderUrl + file), hitsBefore.takeFirst() + 1) << file;
            // Makes the folder relative to the tree so tree.read can take it.
            EXPECT_EQ(tree.read(folder.mid(tree.path().size() + 1) + QLatin1Char('/') + QString::fromLatin1(file)),
                      QByteArray("bytes of ") + file);
        }
        EXPECT_TRUE(result.skippedFiles.isEmpty());
    }
}

// On a full disk no file is left half written, and each one is named with the reason.
TEST_F(PageDownloadTest, OnAFullDiskTheFilesAreNamedAndNoneIsLeftHalfWritten)
{
    FullDisk disk(tree);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    server.page("/site/full.html", "<link rel=\"stylesheet\" href=\"big.css\"><img src=\"pics/big.png\">");
    // 32 KiB per file, more than a filled disk can take.
    const QByteArray big(32 * 1024, 'b');
    server.route("/site/big.css", HttpReply{200, "text/css", big});
    server.route("/site/pics/big.png", HttpReply{200, "image/png", big});
    // The disk is filled before the download, so the page is fetched into memory but no file can
    // be written.
    ASSERT_TRUE(disk.fill());
    const PageDownloadResult result = DownloadPage(
        fetcher, {server.url(QStringLiteral("/site/full.html")), DependentLinkTypes(true, true), disk.folder()});
    ASSERT_TRUE(result.fetched);
    EXPECT_TRUE(result.savedFiles.isEmpty());
    ASSERT_EQ(result.skippedFiles.size(), 2);
    for (const SkippedFile &file : result.skippedFiles)
        EXPECT_TRUE(file.reason.startsWith(QStringLiteral("it could not be written: "))
                    || file.reason == QStringLiteral("its folder could not be made"))
            << file.url.toStdString() << ": " << file.reason.toStdString();
    // chopped(1) drops the folder's trailing slash. Only the filler remains, so no partly written
    // file is left behind.
    EXPECT_EQ(filesUnder(disk.folder().chopped(1)), QStringList({QStringLiteral("filler")}));
}

TEST_F(PageDownloadTest, PicturesOnlyLeaveScriptsAndStylesBehind)
{
    const QString folder = tree.makeDir(QStringLiteral("out"));
    ASSERT_TRUE(
        DownloadPage(fetcher, {server.url(QStringLiteral("/site/i.htm")), DependentLinkTypes(true, false), folder})
            .fetched);
    // The body background, back.gif, counts as a picture, while the stylesheet and the script are
    // left out.
    EXPECT_EQ(filesUnder(folder), QStringList({"back.gif", "pics/a.png", "pics/big name.png"}));
}

TEST_F(PageDownloadTest, ASymbolicLinkInsideTheFolderDoesNotLeadOutOfIt)
{
    const QString folder = tree.makeDir(QStringLiteral("out"));
    const QString outside = tree.makeDir(QStringLiteral("outside"));
    // pics inside the folder is a symbolic link to a folder outside it, so a write to pics/a.png
    // would leave the folder.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/pics")));
    ASSERT_TRUE(
        DownloadPage(fetcher, {server.url(QStringLiteral("/site/i.htm")), DependentLinkTypes(true, true), folder})
            .fetched);
    EXPECT_EQ(filesUnder(outside), QStringList());
}

TEST_F(PageDownloadTest, AProgramInsteadOfAPageIsAFailureWithItsReason)
{
    server.route("/site/tool", HttpReply{200, "application/octet-stream", "MZ binary"});
    const PageDownloadResult result = DownloadPage(fetcher, {server.url(QStringLiteral("/site/tool")), {}, {}});
    EXPECT_FALSE(result.fetched);
    EXPECT_TRUE(result.content.isEmpty());
    // A type that is not text fails the fetch, and the status names the type.
    EXPECT_EQ(fetcher.StatusText(), QStringLiteral("Not Downloaded, Content Type: application/octet-stream"));
}

// The dialog end to end: the page saved to disk with CR LF lines, with its files, and the result codes.
TEST_F(PageDownloadTest, DialogSavesThePageOrHandsItBack)
{
    PromptRecorder prompts;
    const QString saved = tree.path(QStringLiteral("mirror/index.html"));
    tree.makeDir(QStringLiteral("mirror"));
    QString url = server.url(QStringLiteral("/site/i.htm"));
    QString localFile;
    QByteArray text;
    // A zero-delay single shot runs once the modal loop of ShowOpenFromWeb is up, and drives the
    // dialog from inside it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmOpenFromWeb *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->optSave->setChecked(true);
        dialog->txtLocalFile->setText(saved);
        dialog->GetPage();
    });
    // When saving, the call returns 3, and text holds the saved file's path as UTF-8 rather than
    // the page.
    EXPECT_EQ(ShowOpenFromWeb(text, url, localFile), 3);
    EXPECT_EQ(localFile, saved);
    EXPECT_EQ(text, saved.toUtf8());
    EXPECT_TRUE(tree.read(QStringLiteral("mirror/index.html")).endsWith("</html>\r\n"));
    EXPECT_TRUE(tree.exists(QStringLiteral("mirror/pics/a.png")));
    // The first prompt lists the skipped files, with gone.png and its 404; the last is the "Please
    // Note" box.
    ASSERT_GE(prompts.prompts().size(), 2);
    EXPECT_TRUE(prompts.prompts().first().text.contains(server.url(QStringLiteral("/site/pics/gone.png"))
                                                        + QStringLiteral(": 404: Not Found")))
        << prompts.prompts().first().text.toStdString();
    EXPECT_EQ(prompts.prompts().last().caption, QStringLiteral("Please Note"));

    url = server.url(QStringLiteral("/site"));
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmOpenFromWeb *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->txtUrl->setText(server.url(QStringLiteral("/site/i.htm")));
        dialog->GetPage();
    });
    // Without saving, the call returns 1 with the page in text, and url becomes the address typed
    // in the dialog.
    EXPECT_EQ(ShowOpenFromWeb(text, url, localFile), 1);
    EXPECT_EQ(url, server.url(QStringLiteral("/site/i.htm")));
    EXPECT_TRUE(text.startsWith("<html>"));
}

// A page saved with one of its pictures missing: the box that lists the missing picture, and the
// dialog behind it, say how the whole fetch ended, not what the picture's reply did last.
TEST_F(PageDownloadTest, DialogStatusSaysHowTheFetchEndedWhileTheSkippedFilesShow)
{
    server.page("/one/p.html", "<html><body><img src=\"here.png\"><img src=\"gone.png\"></body></html>");
    server.route("/one/here.png", HttpReply{200, "image/png", "png bytes"});
    TfrmOpenFromWeb dialog;
    dialog.show();
    dialog.txtUrl->setText(server.url(QStringLiteral("/one/p.html")));
    dialog.optSave->setChecked(true);
    dialog.txtLocalFile->setText(tree.path(QStringLiteral("p.html")));

    struct {
        QString box, status;
        // barShown starts true, so if no box ever shows, the bar check fails; barValue goes into
        // the failure message.
        bool barShown = true;
        int barValue = -1;
    } whileBoxShows;
    // The handler records the dialog's state while the box is up, then closes the box with its OK
    // button, or rejects it if there is none.
    WhenModal<QMessageBox>([&](QMessageBox &box) {
        whileBoxShows = {box.text(), dialog.lblStatus->text(), dialog.pbStatus->isVisible(), dialog.pbStatus->value()};
        QAbstractButton *ok = nullptr;
        for (QAbstractButton *button : box.buttons())
            if (button->text() == QStringLiteral("OK"))
                ok = button;
        ok ? ok->click() : box.reject();
    });
    QPushButton *get = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("&Get"))
            get = button;
    ASSERT_NE(get, nullptr);
    // The Get button, found by its text, is clicked with the mouse, so the real click path runs
    // rather than a direct GetPage call.
    QTest::mouseClick(get, Qt::LeftButton);

    EXPECT_TRUE(whileBoxShows.box.contains(server.url(QStringLiteral("/one/gone.png: 404: Not Found"))))
        << whileBoxShows.box.toStdString();
    const QString outcome = QStringLiteral("Page saved with 1 file; 1 file it needs was not saved.");
    EXPECT_EQ(whileBoxShows.status, outcome);
    // The progress bar must already be hidden while the box shows, not only after it closes.
    EXPECT_FALSE(whileBoxShows.barShown) << "the bar stood at " << whileBoxShows.barValue;
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.lblStatus->text(), outcome);
    EXPECT_TRUE(dialog.pbStatus->isHidden());
    EXPECT_EQ(tree.read(QStringLiteral("here.png")), QByteArray("png bytes"));
}

TEST(PageDownloadStatus, NamesWhatWasAndWasNotSaved)
{
    const auto resultOf = [](int saved, int skipped) {
        PageDownloadResult result;
        result.fetched = true;
        for (int i = 0; i < saved; ++i)
            result.savedFiles << QStringLiteral("f%1").arg(i);
        for (int i = 0; i < skipped; ++i)
            result.skippedFiles.append({QStringLiteral("u%1").arg(i), QStringLiteral("r")});
        return result;
    };
    const struct {
        int saved, skipped;
        const char *status;
    } cases[] = {{0, 0, "Page saved."},
                 {3, 0, "Page saved with 3 files."},
                 {0, 2, "Page saved; 2 files it needs were not saved."},
                 {1, 1, "Page saved with 1 file; 1 file it needs was not saved."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // Zero counts are left out, and "file" and "was" switch to "files" and "were" for counts
        // other than 1.
        EXPECT_EQ(SavedDownloadStatusText(resultOf(c.saved, c.skipped)), QString::fromLatin1(c.status));
    }
}

// Refused addresses raise their message and leave the dialog open. A 404 then shows its status and
// a hidden bar short of its maximum, and leaves the completed address in the box.
TEST_F(PageDownloadTest, DialogKeepsRefusedAddressesOpen)
{
    PromptRecorder prompts;
    TfrmOpenFromWeb dialog;
    const struct {
        const char *url, *message;
    } cases[] = {{"https://h/", "URL must start with \"http://\"."},
                 {"http://h/a.zip", "Only text based files can be opened with this feature."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        dialog.txtUrl->setText(QString::fromLatin1(c.url));
        dialog.GetPage();
        ASSERT_FALSE(prompts.prompts().isEmpty());
        EXPECT_EQ(prompts.prompts().last().text, QString::fromLatin1(c.message));
    }
    dialog.txtUrl->setText(server.url(QStringLiteral("/missing")));
    dialog.GetPage();
    EXPECT_EQ(dialog.lblStatus->text(), QStringLiteral("404: Not Found"));
    EXPECT_LT(dialog.pbStatus->value(), dialog.pbStatus->maximum()); // a failure is no full bar
    EXPECT_TRUE(dialog.pbStatus->isHidden());
    // "/missing" has no dot in its last segment, so the address written back into the box ends in
    // a slash.
    EXPECT_EQ(dialog.txtUrl->text(), server.url(QStringLiteral("/missing/")));
}

} // namespace
