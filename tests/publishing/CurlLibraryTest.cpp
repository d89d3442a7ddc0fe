// libcurl is loaded on the first FTP use; when it cannot be, every step of a session fails with
// the reason, sends nothing and crashes nothing.
#include "publishing/upload/CurlLibrary.h"
#include "publishing/upload/FtpSession.h"

#include <gtest/gtest.h>

#include <QBuffer>

TEST(CurlLibraryTest, TheSystemLibraryLoadsWithEveryFunction)
{
    // Needs libcurl installed on the machine running the tests; the error string is shown when it
    // is missing.
    EXPECT_NE(CurlLibrary::System().Functions(), nullptr) << CurlLibrary::System().ErrorString().toStdString();
    EXPECT_TRUE(CurlLibrary::System().ErrorString().isEmpty());
}

TEST(CurlLibraryTest, WithoutTheLibraryEveryStepFailsWithTheReason)
{
    struct Case {
        const char *what;
        QString name;
        int version;
        const char *reason; // in QLibrary's text
    };
    // "z" loads as a library but has no curl_global_init, so the failure names the missing symbol
    // rather than the file.
    const Case cases[] = {
        {"no such library", QStringLiteral("velvor-no-such-curl"), 4, "velvor-no-such-curl"},
        {"a library without libcurl's functions", QStringLiteral("z"), 1, "curl_global_init"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CurlLibrary missing(c.name, c.version);
        EXPECT_EQ(missing.Functions(), nullptr);
        const QString error = missing.ErrorString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("The FTP library could not be loaded: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();

        // A session over the missing library must give each step the library's exact error text as
        // a Failed result.
        FtpSession session({"ftp://127.0.0.1:21", QStringLiteral("user"), QStringLiteral("password"), true}, missing);
        QByteArray content("never sent");
        QBuffer source(&content);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const FtpSession::Result steps[] = {
            session.Connect(),
            session.ChangeFolder("/folder/", true),
            session.Put("/folder/", "page.html", source, content.size(), [](qint64) { ADD_FAILURE() << "progress"; }),
        };
        for (const FtpSession::Result &step : steps) {
            EXPECT_EQ(step.status, FtpSession::Status::Failed);
            EXPECT_EQ(step.message, error);
        }
        // A source still at position 0 shows that Put read nothing from it.
        EXPECT_EQ(source.pos(), 0);
        // Cancel and Quit after the failed steps must not crash.
        session.Cancel();
        session.Quit();
    }
}
