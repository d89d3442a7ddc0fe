// Open From Web: the address rules, where dependent files land, and whole downloads against a real
// HTTP server on 127.0.0.1 serving a page with pictures, scripts, styles and hostile links.
#include "LoopbackHttpServer.h"
#include "publishing/fetcher/FileFetcher.h"
#include "publishing/openweb/OpenFromWebForm.h"
#include "publishing/openweb/OpenFromWebRules.h"
#include "publishing/openweb/PageDownload.h"
#include "support/PromptRecorder.h"
#include "support/TableRows.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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

TEST(OpenFromWebRules, DependentLinkTypes)
{
    EXPECT_EQ(DependentLinkTypes(true, true), TLinkTypes::All().Without(ltA_href));
    EXPECT_EQ(DependentLinkTypes(false, false), TLinkTypes{});
    EXPECT_TRUE(DependentLinkTypes(true, false).Contains(ltIMG_src));
    EXPECT_FALSE(DependentLinkTypes(true, false).Contains(ltSCRIPT_src));
    EXPECT_TRUE(DependentLinkTypes(false, true).Contains(ltLINK_href));
    EXPECT_FALSE(DependentLinkTypes(false, true).Contains(ltTD_background));
}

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
        {"http://h/site/x.js", ""}, // not longer than the page's address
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
    EXPECT_EQ(WithCrLfLines("a\nb\r\nc"), QByteArray("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(WithCrLfLines("a\r\n"), QByteArray("a\r\n"));
    EXPECT_EQ(WithCrLfLines(""), QByteArray());
}

class PageDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        fetcher.SetTransferTimeout(5000);
        fetcher.SetFetchTimeLimit(20000);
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
    EXPECT_EQ(result.savedFiles.size(), 4);
    EXPECT_EQ(server.hits("/site/pics/a.png"), 1);
    for (const char *never : {"/secret.png", "/up.png", "/esc.png", "/top.png", "/site/pics/o.png", "/site/next.html"})
        EXPECT_EQ(server.hits(never), 0) << never;
}

TEST_F(PageDownloadTest, PicturesOnlyLeaveScriptsAndStylesBehind)
{
    const QString folder = tree.makeDir(QStringLiteral("out"));
    ASSERT_TRUE(
        DownloadPage(fetcher, {server.url(QStringLiteral("/site/i.htm")), DependentLinkTypes(true, false), folder})
            .fetched);
    EXPECT_EQ(filesUnder(folder), QStringList({"back.gif", "pics/a.png", "pics/big name.png"}));
}

TEST_F(PageDownloadTest, ASymbolicLinkInsideTheFolderDoesNotLeadOutOfIt)
{
    const QString folder = tree.makeDir(QStringLiteral("out"));
    const QString outside = tree.makeDir(QStringLiteral("outside"));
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
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmOpenFromWeb *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->optSave->setChecked(true);
        dialog->txtLocalFile->setText(saved);
        dialog->GetPage();
    });
    EXPECT_EQ(ShowOpenFromWeb(text, url, localFile), 3);
    EXPECT_EQ(localFile, saved);
    EXPECT_EQ(text, saved.toUtf8());
    EXPECT_TRUE(tree.read(QStringLiteral("mirror/index.html")).endsWith("</html>\r\n"));
    EXPECT_TRUE(tree.exists(QStringLiteral("mirror/pics/a.png")));
    ASSERT_FALSE(prompts.prompts().isEmpty());
    EXPECT_EQ(prompts.prompts().last().caption, QStringLiteral("Please Note"));

    url = server.url(QStringLiteral("/site"));
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmOpenFromWeb *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->txtUrl->setText(server.url(QStringLiteral("/site/i.htm")));
        dialog->GetPage();
    });
    EXPECT_EQ(ShowOpenFromWeb(text, url, localFile), 1);
    EXPECT_EQ(url, server.url(QStringLiteral("/site/i.htm")));
    EXPECT_TRUE(text.startsWith("<html>"));
}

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
    EXPECT_EQ(dialog.txtUrl->text(), server.url(QStringLiteral("/missing/")));
}

} // namespace
