// The markup validator against a stand-in validation service on 127.0.0.1: the multipart upload it
// receives, the saved reply, and the status texts of failures.
#include "LoopbackHttpServer.h"
#include "ProfileStoreFixture.h"
#include "publishing/validator/ValidatorUpload.h"
#include "publishing/validator/W3CValidatorForm.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

class MarkupValidatorTest : public ProfileStoreTest
{
protected:
    void SetUp() override
    {
        ProfileStoreTest::SetUp();
        ASSERT_TRUE(server.isListening());
        // The body holds a two-byte non-ASCII sequence and ends in CR LF; the upload test checks
        // that these bytes go out unchanged.
        document = tree.write(QStringLiteral("site/folder/page one.html"),
                              "<html><body>\xC3\xA9 test</body></html>\r\n");
        reply = tree.path(QStringLiteral("reply/~validate.html"));
        tree.makeDir(QStringLiteral("reply"));
    }

    LoopbackHttpServer server;
    QString document;
    QString reply;
};

TEST_F(MarkupValidatorTest, UploadsTheDocumentUnderItsBaseNameAndSavesTheReply)
{
    // A longer old reply shows that the new reply replaces the whole file and does not just
    // overwrite its beginning.
    tree.write(QStringLiteral("reply/~validate.html"), "an older reply that is longer than the new one");
    server.page("/check", "<html>Passed</html>");
    EXPECT_TRUE(ShowW3CValidator(document, reply, server.url(QStringLiteral("/check"))));

    EXPECT_EQ(tree.read(QStringLiteral("reply/~validate.html")), QByteArray("<html>Passed</html>"));
    ASSERT_EQ(server.rawRequests().size(), 1);
    const QByteArray request = server.rawRequests().first();
    EXPECT_TRUE(request.startsWith("POST /check HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("User-Agent: [-=WinHTTP demo=-]\r\n"));
    EXPECT_TRUE(request.contains("Content-Type: multipart/form-data; boundary="));
    EXPECT_TRUE(request.contains("Content-Disposition: form-data; name=\"uploaded_file\"; filename=\"page one.html\""));
    // The file's bytes must sit between the part's blank line and the CR LF that comes before the
    // next boundary.
    EXPECT_TRUE(request.contains("\r\n\r\n<html><body>\xC3\xA9 test</body></html>\r\n\r\n--"));
    // Only the base name may appear in the request, never the folder the document lies in.
    EXPECT_FALSE(request.contains(tree.path().toUtf8()));
}

TEST_F(MarkupValidatorTest, FailuresStayOpenWithTheirStatusUntilClosed)
{
    const struct {
        int status;
        const char *text;
    } cases[] = {{404, "HTTP Error #404: Document not found"},
                 {500, "HTTP Error #500: CGI script failed"},
                 {503, "HTTP Error #503"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // Each case replaces the previous case's reply for the same target.
        server.route("/check", HttpReply{c.status, "text/html", "<html>no</html>"});
        TfrmW3CValidator dialog;
        dialog.setFiles(document, reply, server.url(QStringLiteral("/check")));
        dialog.show();
        // The button reading Close marks that the run has ended.
        ASSERT_TRUE(WaitUntil([&] { return dialog.btnCancel->text() == QLatin1String("Close"); })) << c.status;
        EXPECT_EQ(dialog.lblStatus->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(dialog.isVisible());
        // The running sign has stopped and leaves no empty box behind.
        EXPECT_FALSE(dialog.RzAnimator1->isVisible()) << c.status;
        dialog.btnCancel->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // No failed run leaves a reply file behind.
    EXPECT_FALSE(tree.exists(QStringLiteral("reply/~validate.html")));
}

TEST_F(MarkupValidatorTest, CancelAbortsThenCloseReturnsFalse)
{
    HttpReply slow{200, "text/html", "<html>late</html>"};
    // The delay is much longer than the test waits, so the reply cannot arrive before the cancel.
    slow.delayMs = 20000;
    server.route("/check", slow);
    bool result = true;
    QString status;
    // ShowW3CValidator blocks in its modal dialog, so the clicks are queued through a zero timer
    // to run inside that modal loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmW3CValidator *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Waiting for the request makes the cancel cut off a request already sent.
        ASSERT_TRUE(WaitUntil([&] { return server.rawRequests().size() == 1; }));
        dialog->btnCancel->click();
        ASSERT_TRUE(WaitUntil([&] { return dialog->btnCancel->text() == QLatin1String("Close"); }));
        status = dialog->lblStatus->text();
        // The second click, now on Close, ends the modal run and lets ShowW3CValidator return.
        dialog->btnCancel->click();
    });
    result = ShowW3CValidator(document, reply, server.url(QStringLiteral("/check")));
    EXPECT_FALSE(result);
    EXPECT_EQ(status, QStringLiteral("Connection aborted by user"));
    EXPECT_FALSE(tree.exists(QStringLiteral("reply/~validate.html")));
}

TEST_F(MarkupValidatorTest, UnreachableServiceAndTheAddressSetting)
{
    // Used only as a setting value; this server has no route for it.
    const QString closedPort = server.url(QStringLiteral("/check"));
    TfrmW3CValidator dialog;
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails.
    dialog.setFiles(document, reply, QStringLiteral("http://127.0.0.1:1/check"));
    dialog.show();
    ASSERT_TRUE(WaitUntil([&] { return dialog.btnCancel->text() == QLatin1String("Close"); }));
    EXPECT_EQ(dialog.lblStatus->text(), QStringLiteral("Remote host Unreachable"));

    // With no settings file written yet, the default address is used.
    EXPECT_EQ(Validator::ServiceAddress(), Validator::DefaultServiceAddress);
    tree.write(QStringLiteral("brisk.ini"), "[Validator]\r\nServiceAddress=" + closedPort.toUtf8() + "\r\n");
    // The address is read from the settings file at each call, so the file written just before
    // takes effect at once.
    EXPECT_EQ(Validator::ServiceAddress(), closedPort);
}

} // namespace
