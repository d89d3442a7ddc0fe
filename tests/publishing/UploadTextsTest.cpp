/*
 * Checks the text helpers used around an upload: the savings percentage, the completion summary,
 * the progress label, and the FTP address builder (port parsing, host checking, folder and
 * file-name encoding, line-break detection). Most tests compare pure functions against exact
 * strings. The last test shows the summary in a real modal box through AskQuestion and measures
 * its label.
 */
#include "publishing/upload/FtpAddress.h"
#include "platform/PromptService.h"
#include "publishing/upload/UploadSummary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(UploadSummaryTest, SavingsAreRoundedWholePercents)
{
    // Savings are (original - uploaded) / original as a whole percent: 200 of 1000 and 30 of 150
    // both give 20.
    EXPECT_EQ(SavingsPercent(1000, 800), 20);
    EXPECT_EQ(SavingsPercent(150, 120), 20);
    // Rounding goes to the nearest whole percent, and growth counts as negative savings: 2/1000 is
    // 0.2% and gives 0, while 1006 bytes is 0.6% larger and gives -1.
    EXPECT_EQ(SavingsPercent(1000, 998), 0);
    EXPECT_EQ(SavingsPercent(1000, 1006), -1);
}

TEST(UploadSummaryTest, SavingsLinesOnlyWhenSomethingWasCompressed)
{
    // The two byte rows and the savings sentence appear only when compression was on and the
    // original count is nonzero; otherwise only the heading line is left.
    EXPECT_EQ(
        UploadSummaryText(true, 1000, 800),
        QStringLiteral("Transfer Completed.\n\nTotal Bytes of Original HTML: \t\t\t1000\n"
                       "Total Bytes of Compressed HTML Uploaded: \t800\n\n20% savings in file size for HTML files."));
    EXPECT_EQ(UploadSummaryText(false, 1000, 800), QStringLiteral("Transfer Completed."));
    EXPECT_EQ(UploadSummaryText(true, 0, 0), QStringLiteral("Transfer Completed."));
}

TEST(UploadSummaryTest, ProgressLineKeepsTheStepUpToItsDots)
{
    // The label keeps everything up to and including the "..." and replaces any older byte count
    // after it, so repeated updates never pile counts up.
    EXPECT_EQ(ProgressLabelText("Transferring...", 1234), QStringLiteral("Transferring... 1234 bytes"));
    EXPECT_EQ(ProgressLabelText("Transferring... 1234 bytes", 99), QStringLiteral("Transferring... 99 bytes"));
    // Dots inside a host name do not cut the text; only the trailing "..." ends the kept step.
    EXPECT_EQ(ProgressLabelText("Connected to a.b...", 0), QStringLiteral("Connected to a.b... 0 bytes"));
}

TEST(FtpAddressTest, PortsAreDecimalNumbersInRange)
{
    // Surrounding spaces are trimmed; 0 is the refusal value, so "0" itself, out-of-range, signed,
    // hex, mixed and overlong zero-padded input all give 0.
    EXPECT_EQ(FtpAddress::ParsePort("21"), 21);
    EXPECT_EQ(FtpAddress::ParsePort(" 2121 "), 2121);
    EXPECT_EQ(FtpAddress::ParsePort("65535"), 65535);
    for (const char *bad : {"", "0", "65536", "-21", "21a", "0x15", "ftp", "000000021"})
        EXPECT_EQ(FtpAddress::ParsePort(bad), 0) << bad;
}

TEST(FtpAddressTest, HostsThatCouldChangeTheAddressAreRefused)
{
    // A bare IPv6 literal gains brackets, and an already bracketed one is kept. Any character that
    // could add a user, port, path, query or escape makes the host empty.
    EXPECT_EQ(FtpAddress::UrlHost("ftp.example.com"), QByteArray("ftp.example.com"));
    EXPECT_EQ(FtpAddress::UrlHost(" 10.0.0.1 "), QByteArray("10.0.0.1"));
    EXPECT_EQ(FtpAddress::UrlHost("::1"), QByteArray("[::1]"));
    EXPECT_EQ(FtpAddress::UrlHost("[fe80::1]"), QByteArray("[fe80::1]"));
    for (const char *bad : {"", "a b", "a/b", "user@host", "host:21", "a?b", "a#b", "a%2fb", "a\\b", "[::g]"})
        EXPECT_TRUE(FtpAddress::UrlHost(bad).isEmpty()) << bad;
    EXPECT_EQ(FtpAddress::ServerUrl("example.com", 2121), QByteArray("ftp://example.com:2121"));
    // A refused port leaves the whole server URL empty.
    EXPECT_TRUE(FtpAddress::ServerUrl("example.com", 0).isEmpty());
}

TEST(FtpAddressTest, FolderAndFileNamesArePercentEncoded)
{
    // Folders always come out with a leading and trailing slash, and empty segments are dropped.
    EXPECT_EQ(FtpAddress::FolderPath(""), QByteArray("/"));
    EXPECT_EQ(FtpAddress::FolderPath("pub/web/yourname/images"), QByteArray("/pub/web/yourname/images/"));
    EXPECT_EQ(FtpAddress::FolderPath("a//b/"), QByteArray("/a/b/"));
    // A leading slash becomes its own %2F segment, so an absolute folder stays separate from a
    // relative one.
    EXPECT_EQ(FtpAddress::FolderPath("/srv/www"), QByteArray("/%2F/srv/www/"));
    EXPECT_EQ(FtpAddress::FolderPath("/"), QByteArray("/%2F/"));
    // Each segment is percent-encoded as UTF-8 (ä is %C3%A4), and a literal % is escaped again, so
    // "%20" turns into "%2520" rather than a space.
    EXPECT_EQ(FtpAddress::FolderPath("new dir/ä%20?#;"), QByteArray("/new%20dir/%C3%A4%2520%3F%23%3B/"));
    EXPECT_EQ(FtpAddress::EncodedFileName("My Page #1?.htm"), QByteArray("My%20Page%20%231%3F.htm"));
    EXPECT_TRUE(FtpAddress::HasLineBreak("a\rb"));
    EXPECT_TRUE(FtpAddress::HasLineBreak("a\nb"));
    EXPECT_FALSE(FtpAddress::HasLineBreak("a b"));
}

// The summary's tabs line the byte counts up; in the box each count stays on its label's row: the
// label is as wide as its widest line with the tabs opened out.
TEST(UploadSummaryTest, EachByteCountStaysOnTheRowOfItsLabel)
{
    // The timer fires once AskQuestion's modal loop runs. It measures the label holding the exact
    // summary, then clicks the first button so AskQuestion can return.
    const QString text = UploadSummaryText(true, 123456, 98765);
    int labelWidth = 0, textWidth = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            for (const QLabel *label : box->findChildren<QLabel *>())
                if (label->text() == text) {
                    labelWidth = label->contentsRect().width();
                    textWidth = label->fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, text).width();
                }
            box->buttons().first()->click();
        }
    });
    AskQuestion(text, QStringLiteral("Information"), PromptButton::Ok, PromptIcon::Information);
    // Without this check a box that was never found would leave both widths at 0, and the width
    // comparison would pass anyway.
    ASSERT_GT(textWidth, 0);
    EXPECT_GE(labelWidth, textWidth);
}
