// The page fetcher against a real HTTP server on 127.0.0.1: results, status texts, redirects and the
// limits that end a fetch.
#include "publishing/fetcher/FileFetcher.h"
#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <limits>

namespace {

// Each test gets a fresh loopback server and fetcher.
class FileFetcherTest : public ::testing::Test
{
protected:
    // Transfers stall out after 5 s and a whole fetch after 20 s. Every StatusMessage text is
    // collected in order, so the tests can compare the full sequence.
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        fetcher.SetTransferTimeout(5000);
        fetcher.SetFetchTimeLimit(20000);
        QObject::connect(&fetcher, &TFileFetcher::StatusMessage, [this](const QString &text) { statuses << text; });
    }

    LoopbackHttpServer server;
    TFileFetcher fetcher;
    QStringList statuses;
};

TEST_F(FileFetcherTest, PageWithTitleAndLinks)
{
    HttpReply reply{200, "text/html; charset=utf-8",
                    "<html><head><title>Start</title></head><body><a href=\"a.html\">a</a>"
                    "<a href=\"b.html?x=1\">b</a><a href=\"mailto:x@y.z\">m</a><img src=\"p.png\"></body></html>"};
    // A Last-Modified header is added so that LastModified can be checked against the header's
    // value rather than the reading time.
    reply.headers.append(qMakePair(QByteArray("Last-Modified"), QByteArray("Tue, 15 Nov 1994 12:45:26 GMT")));
    server.route("/dir/", reply);
    QStringList linkEvents;
    QObject::connect(&fetcher, &TFileFetcher::Link, [&](const QString &, const QString &org, const QString &resolved) {
        linkEvents << org + QLatin1Char('|') + resolved;
    });

    const QString url = server.url(QStringLiteral("/dir/"));
    ASSERT_TRUE(fetcher.Fetch(url));
    EXPECT_EQ(fetcher.Response(), 200);
    // The charset parameter is dropped from ContentType.
    EXPECT_EQ(fetcher.ContentType(), QStringLiteral("text/html"));
    EXPECT_EQ(fetcher.MimeType(), mimeText);
    EXPECT_EQ(fetcher.ContentLength(), reply.body.size());
    EXPECT_EQ(fetcher.PageContent(), reply.body);
    EXPECT_EQ(fetcher.Title(), QStringLiteral("Start"));
    EXPECT_TRUE(fetcher.Parsed());
    EXPECT_EQ(fetcher.LastModified().toUTC(), QDateTime(QDate(1994, 11, 15), QTime(12, 45, 26), Qt::UTC));
    const QString a = server.url(QStringLiteral("/dir/a.html"));
    const QString b = server.url(QStringLiteral("/dir/b.html"));
    // PageLinks resolves the two followable links against the page address and drops the query.
    // FollowList keeps it, so b.html?x=1 appears as b.html in the one and with "?x=1" in the
    // other. The mailto link and the image go to NonFollowList.
    EXPECT_EQ(fetcher.PageLinks(), QStringList({a, b}));
    EXPECT_EQ(fetcher.FollowList(), QStringList({a, b + QStringLiteral("?x=1")}));
    EXPECT_EQ(fetcher.NonFollowList(),
              QStringList({QStringLiteral("mailto:x@y.z"), server.url(QStringLiteral("/dir/p.png"))}));
    ASSERT_EQ(fetcher.GetLinkCount(), 2);
    QString absolute, followed;
    // GetLink returns the absolute address with its query in the first argument and the followed
    // form without it in the second.
    fetcher.GetLink(1, absolute, followed);
    EXPECT_EQ(absolute, b + QStringLiteral("?x=1"));
    EXPECT_EQ(followed, b);
    // The Link signal fires for all four links, the mailto and the image included.
    EXPECT_EQ(linkEvents.size(), 4);
    EXPECT_EQ(statuses,
              QStringList({QStringLiteral("Retrieving: ") + url,
                           QStringLiteral("Header Info Received, Content Type: text/html"),
                           QStringLiteral("Successfully Downloaded File: %1 bytes.").arg(reply.body.size())}));
}

TEST_F(FileFetcherTest, HttpErrorIsAFailureWithTheStatusText)
{
    EXPECT_FALSE(fetcher.Fetch(server.url(QStringLiteral("/missing.html"))));
    EXPECT_EQ(fetcher.Response(), 404);
    // A failed HTTP status is reported as "code: text".
    EXPECT_EQ(fetcher.StatusText(), QStringLiteral("404: Not Found"));
    EXPECT_TRUE(fetcher.PageContent().isEmpty());
    EXPECT_TRUE(fetcher.FollowList().isEmpty());
}

TEST_F(FileFetcherTest, LinksAreResolvedAgainstTheAddressAfterRedirects)
{
    // /old redirects to /first, which redirects to /new/. URL keeps the address asked for, while
    // RedirectedURL and FinalURL give the last one. The relative child.html is therefore resolved
    // against /new/, not /old.
    server.redirect("/old", "/first");
    server.redirect("/first", "/new/");
    server.page("/new/", "<title>New</title><a href=\"child.html\">c</a>");
    ASSERT_TRUE(fetcher.Fetch(server.url(QStringLiteral("/old"))));
    EXPECT_EQ(fetcher.URL(), server.url(QStringLiteral("/old")));
    EXPECT_EQ(fetcher.RedirectedURL(), server.url(QStringLiteral("/new/")));
    EXPECT_EQ(fetcher.FinalURL(), server.url(QStringLiteral("/new/")));
    EXPECT_EQ(fetcher.PageLinks(), QStringList({server.url(QStringLiteral("/new/child.html"))}));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Redirected: ") + server.url(QStringLiteral("/new/"))));

    // Two addresses redirecting to each other end the fetch as a failure, with the last redirect's
    // 302 as the response.
    server.redirect("/loop1", "/loop2", 302);
    server.redirect("/loop2", "/loop1", 302);
    EXPECT_FALSE(fetcher.Fetch(server.url(QStringLiteral("/loop1"))));
    EXPECT_EQ(fetcher.Response(), 302);
}

TEST_F(FileFetcherTest, BinaryAddressServedAsHtmlIsNotParsed)
{
    // The server sends this as HTML, but the .pdf address keeps it from being parsed: no title and
    // no links.
    server.page("/report.pdf", "<title>Not really</title><a href=\"x.html\">x</a>");
    ASSERT_TRUE(fetcher.Fetch(server.url(QStringLiteral("/report.pdf"))));
    EXPECT_FALSE(fetcher.Parsed());
    EXPECT_TRUE(fetcher.Title().isEmpty());
    EXPECT_EQ(fetcher.GetLinkCount(), 0);
}

// Each refusal ends the fetch as a failure, with its own response and no content.
TEST_F(FileFetcherTest, RefusedBodiesAreFailuresNeverEmptySuccesses)
{
    // 3000 bytes is over the 1000-byte limit set below. It is refused whether the length comes in
    // a header or only shows while streaming.
    const QByteArray big(3000, 'x');
    server.route("/big-known.html", HttpReply{200, "text/html", big});
    HttpReply streamed(200, "text/html", big);
    streamed.sendLength = false;
    server.route("/big-streamed.html", streamed);
    HttpReply slow{200, "text/html", "<title>late</title>"};
    // The 3 s delay is far beyond the 300 ms transfer timeout set below.
    slow.delayMs = 3000;
    server.route("/slow.html", slow);
    // image/png is not among the types downloaded by default, so this fetch is refused.
    server.route("/logo.png", HttpReply{200, "image/png", "PNGDATA"});
    fetcher.SetMaxBodySize(1000);
    fetcher.SetTransferTimeout(300);

    const struct {
        const char *path;
        int response;
        const char *status;
    } cases[] = {
        {"/big-known.html", TFileFetcher::ResponseTooLarge, "File Too Large: more than 1000 bytes."},
        {"/big-streamed.html", TFileFetcher::ResponseTooLarge, "File Too Large: more than 1000 bytes."},
        {"/slow.html", TFileFetcher::ResponseTimedOut, "Connection Timed Out."},
        {"/logo.png", TFileFetcher::ResponseNotDownloaded, "Not Downloaded, Content Type: image/png"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.path);
        EXPECT_FALSE(fetcher.Fetch(server.url(QString::fromLatin1(test.path))));
        EXPECT_EQ(fetcher.Response(), test.response);
        EXPECT_EQ(fetcher.StatusText(), QString::fromLatin1(test.status));
        EXPECT_TRUE(fetcher.PageContent().isEmpty());
    }

    // Allowing every type but application lets the PNG download, unparsed.
    fetcher.SetDownloadFileTypes(TDownloadFileTypes::All().Without(mimeApplication));
    ASSERT_TRUE(fetcher.Fetch(server.url(QStringLiteral("/logo.png"))));
    EXPECT_EQ(fetcher.PageContent(), QByteArray("PNGDATA"));
    EXPECT_FALSE(fetcher.Parsed());
}

// The largest limits a caller can set are summed without overflow: the fetch simply completes.
TEST_F(FileFetcherTest, TheLargestTimeLimitsStillFetch)
{
    server.page("/page.html", "<title>x</title>");
    // int's maximum for both limits must not overflow when they are combined.
    fetcher.SetFetchTimeLimit(std::numeric_limits<int>::max());
    fetcher.SetTransferTimeout(std::numeric_limits<int>::max());
    ASSERT_TRUE(fetcher.Fetch(server.url(QStringLiteral("/page.html"))));
    EXPECT_EQ(fetcher.PageContent(), QByteArray("<title>x</title>"));
}

TEST_F(FileFetcherTest, HeaderOnlyWhenAsked)
{
    server.page("/page.html", "<title>x</title>");
    // With content turned off, the fetch still succeeds on the header alone, with its own status
    // text.
    fetcher.SetDontGetContent(true);
    ASSERT_TRUE(fetcher.Fetch(server.url(QStringLiteral("/page.html"))));
    EXPECT_EQ(fetcher.ContentType(), QStringLiteral("text/html"));
    EXPECT_TRUE(fetcher.PageContent().isEmpty());
    EXPECT_EQ(fetcher.StatusText(), QStringLiteral("Done, but Interrupted."));
}

TEST_F(FileFetcherTest, UnreachableHostAndAbort)
{
    // Listening and then closing leaves a port with nothing behind it, so the connect is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_FALSE(fetcher.Fetch(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_EQ(fetcher.Response(), TFileFetcher::ResponseUnreachable);
    EXPECT_EQ(fetcher.StatusText(), QStringLiteral("Host Unreachable."));

    HttpReply slow{200, "text/html", "late"};
    slow.delayMs = 5000;
    server.route("/slow.html", slow);
    // StartFetch returns at once; the test waits until the server has seen the request before
    // aborting it.
    QSignalSpy done(&fetcher, &TFileFetcher::FetchDone);
    fetcher.StartFetch(server.url(QStringLiteral("/slow.html")));
    EXPECT_TRUE(fetcher.IsBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits("/slow.html") == 1; }, 5000));
    fetcher.Abort();
    // Abort emits FetchDone(false) synchronously, before it returns.
    ASSERT_EQ(done.count(), 1); // before Abort returned
    EXPECT_FALSE(done.at(0).at(0).toBool());
    EXPECT_FALSE(fetcher.IsBusy());
    EXPECT_EQ(fetcher.Response(), TFileFetcher::ResponseAborted);
    EXPECT_EQ(fetcher.StatusText(), QStringLiteral("Connection aborted by user."));
}

TEST_F(FileFetcherTest, LastModifiedWithoutHeaderIsTheFirstReadingTime)
{
    server.page("/page.html", "<title>x</title>");
    ASSERT_TRUE(fetcher.Fetch(server.url(QStringLiteral("/page.html"))));
    // The lower bound is taken after the fetch, less one second of margin. The second call must
    // return the same time, so the first reading is kept.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime first = fetcher.LastModified();
    EXPECT_GE(first, before);
    EXPECT_LE(first, QDateTime::currentDateTime());
    EXPECT_EQ(fetcher.LastModified(), first);
}

TEST(FetcherTypes, StatusTextsAndAddressParts)
{
    EXPECT_EQ(TFileFetcher::HttpStatusText(404), QStringLiteral("Not Found"));
    // 503 has its own text, and an unlisted code such as 418 gives "Unknown Error".
    EXPECT_EQ(TFileFetcher::HttpStatusText(503), QStringLiteral("Out of Resources"));
    EXPECT_EQ(TFileFetcher::HttpStatusText(418), QStringLiteral("Unknown Error"));
    // IsSameHost ignores scheme, port and the case of the host, but different addresses are
    // different hosts.
    EXPECT_TRUE(
        TFileFetcher::IsSameHost(QStringLiteral("http://Site.Test/a"), QStringLiteral("https://site.test:81/b")));
    EXPECT_FALSE(TFileFetcher::IsSameHost(QStringLiteral("http://127.0.0.1/"), QStringLiteral("http://127.0.0.2/")));
    // GetUrlPath and NormalizeUrl both drop the query and fragment; only NormalizeUrl keeps the
    // scheme and host.
    EXPECT_EQ(TFileFetcher::GetUrlPath(QStringLiteral("http://h/a/b.html?q=1#f")), QStringLiteral("/a/b.html"));
    EXPECT_EQ(TFileFetcher::NormalizeUrl(QStringLiteral("http://h/a/b.html?q=1#f")),
              QStringLiteral("http://h/a/b.html"));
    // The major type matches in any case; an unlisted type such as font, or a type with no slash,
    // is unknown.
    EXPECT_EQ(FetcherTypes::MimeTypeOf(QStringLiteral("IMAGE/gif")), mimeImage);
    EXPECT_EQ(FetcherTypes::MimeTypeOf(QStringLiteral("font/woff")), mimeUnknown);
    EXPECT_EQ(FetcherTypes::MimeTypeOf(QStringLiteral("text")), mimeUnknown);
}

} // namespace
