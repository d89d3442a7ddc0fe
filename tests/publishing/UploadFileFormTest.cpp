// The upload dialog against a real FTP server on 127.0.0.1, with its profile in the real store.
#include "publishing/upload/UploadFileForm.h"

#include "FtpTestServer.h"
#include "LoginLineBreaks.h"
#include "ProfileStoreFixture.h"
#include "UploadDialogCloser.h"
#include "common/IniUnit.h"
#include "publishing/compressor/HtmlCompressor.h"
#include "publishing/profiles/ServerProfiles.h"
#include "publishing/upload/ByteProgressBar.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray Page =
    "<html>\r\n<body>\r\n  <p>Some   <strong>bold</strong>\r\n  text.</p>\r\n</body>\r\n</html>\r\n";

QByteArray patternBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + i / 251) & 0xff);
    return bytes;
}

class UploadFileFormTest : public ProfileStoreTest
{
protected:
    // The profile "Test Server" for the server, in passive mode.
    static ServerProfile profileFor(const FtpTestServer &server)
    {
        ServerProfile profile;
        profile.name = QStringLiteral("Test Server");
        profile.username = FtpTestServer::User;
        profile.password = FtpTestServer::Password;
        profile.host = QStringLiteral("127.0.0.1");
        profile.port = QString::number(server.port());
        profile.passive = true;
        return profile;
    }
    static void storeProfile(const ServerProfile &profile)
    {
        QString error;
        ASSERT_TRUE(ServerProfiles::SaveServerProfile(profile, {}, &error)) << error.toStdString();
    }
    // Stores the profile "Test Server" for the server, with the given password.
    static void storeProfile(const FtpTestServer &server, const QString &password = FtpTestServer::Password)
    {
        ServerProfile profile = profileFor(server);
        profile.password = password;
        storeProfile(profile);
    }

    // Shows the dialog (not modally) and waits until it closes or a prompt asks something.
    static void runUntilClosedOrAsked(TfrmUploadFile &dialog, const PromptRecorder &prompts,
                                      qsizetype promptsBefore = 0)
    {
        dialog.show();
        WaitUntil([&] { return !dialog.isVisible() || prompts.prompts().size() > promptsBefore; });
    }

    void fill(TfrmUploadFile &dialog, const QStringList &files, const QString &folder)
    {
        dialog.FFileList = files;
        dialog.FProfileName = QStringLiteral("Test Server");
        dialog.FRemoteFolder = folder;
    }

    TempTree local;
};

} // namespace

TEST_F(UploadFileFormTest, SendsEveryFileByteExactAndSummarisesTheCompression)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeProfile(server);
    Ini_Unit::IniWriteInteger(Globals().IniPath, "Upload", "CompressOnUpload", 1);
    server.makeDir(QStringLiteral("web"));
    const QByteArray binary = patternBytes(200000);
    const QStringList files{local.write("index.html", Page), local.write("data/pic.bin", binary),
                            local.write("about.htm", Page)};
    PromptRecorder prompts;

    TfrmUploadFile dialog;
    fill(dialog, files, QStringLiteral("web"));
    runUntilClosedOrAsked(dialog, prompts);
    // The summary comes just before the dialog closes.
    WaitUntil([&] { return !dialog.isVisible(); });

    EXPECT_EQ(dialog.result(), QDialog::Accepted) << server.output().toStdString();
    HtmlCompressor compressor;
    compressor.Center = false;
    compressor.InvCommas = false;
    const QByteArray compressed = compressor.CompressText(Page);
    EXPECT_EQ(server.read("web/index.html"), compressed);
    EXPECT_EQ(server.read("web/about.htm"), compressed);
    EXPECT_EQ(server.read("web/pic.bin"), binary);

    const qint64 total = 2 * Page.size() + binary.size();
    EXPECT_EQ(dialog.statServer->text(), QStringLiteral("Test Server"));
    EXPECT_EQ(dialog.lblTotal->text(), QStringLiteral("Total Transfer Progress: (%1 bytes to transfer)").arg(total));
    EXPECT_EQ(dialog.pbFullStatus->byteMaximum(), total);
    EXPECT_EQ(dialog.pbFullStatus->byteValue(), total);
    // The first listed file goes last.
    EXPECT_EQ(dialog.statFile->text(), files[0] + QStringLiteral(" (Compressed)"));

    ASSERT_EQ(prompts.prompts().size(), 1);
    const PromptRequest &summary = prompts.prompts().first();
    EXPECT_EQ(summary.icon, PromptIcon::Information);
    EXPECT_TRUE(summary.text.startsWith(
        QStringLiteral("Transfer Completed.\n\nTotal Bytes of Original HTML: \t\t\t%1\n").arg(2 * Page.size())))
        << summary.text.toStdString();
    EXPECT_TRUE(summary.text.endsWith(QStringLiteral("% savings in file size for HTML files.")));
}

TEST_F(UploadFileFormTest, WithoutTheCompleteMessageTheDialogStillClosesWithOk)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeProfile(server);
    Ini_Unit::IniWriteInteger(Globals().IniPath, "Upload", "ShowCompleteMessage", 0);
    PromptRecorder prompts;

    TfrmUploadFile dialog;
    fill(dialog, {local.write("page.html", Page)}, QString());
    runUntilClosedOrAsked(dialog, prompts);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.prompts().isEmpty());
    // Compression is off by default: the page goes as it is.
    EXPECT_EQ(server.read("page.html"), Page);
}

TEST_F(UploadFileFormTest, AMissingFolderIsMadeOnYesAndLeftOnNo)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeProfile(server);
    const QString file = local.write("a.txt", "text");
    {
        PromptRecorder prompts(PromptButton::No);
        TfrmUploadFile dialog;
        fill(dialog, {file}, QStringLiteral("new/folder"));
        runUntilClosedOrAsked(dialog, prompts);
        ASSERT_EQ(prompts.texts(), QStringList({"Host Directory Does not exist. Do you want to create it?"}));
        EXPECT_EQ(prompts.prompts().first().buttons, PromptButton::Yes | PromptButton::No);
        EXPECT_EQ(prompts.prompts().first().icon, PromptIcon::Warning);
        // The dialog stays open without a further message; the user ends it.
        QTest::qWait(300);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompts.prompts().size(), 1);
        dialog.btnCancel->click();
        EXPECT_FALSE(server.exists("new"));
    }
    PromptRecorder prompts(PromptButton::Yes);
    TfrmUploadFile dialog;
    fill(dialog, {file}, QStringLiteral("new/folder"));
    runUntilClosedOrAsked(dialog, prompts);
    WaitUntil([&] { return !dialog.isVisible(); });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(server.read("new/folder/a.txt"), QByteArray("text"));
}

TEST_F(UploadFileFormTest, AWrongPasswordIsReportedAndTheDialogStaysOpen)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeProfile(server, QStringLiteral("not the password"));
    PromptRecorder prompts;

    TfrmUploadFile dialog;
    fill(dialog, {local.write("a.txt", "x")}, QString());
    runUntilClosedOrAsked(dialog, prompts);

    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompts.prompts().size(), 1);
    const PromptRequest &error = prompts.prompts().first();
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("Error "))) << error.text.toStdString();
    EXPECT_GT(error.text.size(), 6);
    EXPECT_EQ(error.icon, PromptIcon::Warning);
    EXPECT_FALSE(error.text.contains(QStringLiteral("not the password")));
    EXPECT_FALSE(server.exists("a.txt"));
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// After a failed or refused start the dialog's own line says that the upload failed or was not
// done: behind the error box, and after it.
TEST_F(UploadFileFormTest, TheLineSaysTheUploadFailedOrWasNotDone)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    int refusedPort = 0;
    {
        QTcpServer unused;
        ASSERT_TRUE(unused.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        refusedPort = unused.serverPort();
    }
    const QString failed = QStringLiteral("Upload failed. Nothing was sent.");
    const struct {
        const char *name;
        QString password;
        int port; // 0: the server's
        QString folder;
        PromptButton answer;
        QString line;
    } cases[] = {
        {"wrong password", QStringLiteral("not the password"), 0, {}, PromptButton::Ok, failed},
        {"refused port", FtpTestServer::Password, refusedPort, {}, PromptButton::Ok, failed},
        {"folder not made", FtpTestServer::Password, 0, QStringLiteral("missing"), PromptButton::No,
         QStringLiteral("Upload not done. The folder was not created; nothing was sent.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ServerProfile profile = profileFor(server);
        profile.password = c.password;
        if (c.port)
            profile.port = QString::number(c.port);
        storeProfile(profile);
        PromptRecorder prompts(c.answer);
        TfrmUploadFile dialog;
        QString lineBehindTheBox;
        prompts.setObserver([&](const PromptRequest &) { lineBehindTheBox = dialog.lblProgress->text(); });
        fill(dialog, {local.write("a.txt", "x")}, c.folder);
        runUntilClosedOrAsked(dialog, prompts);
        ASSERT_EQ(prompts.prompts().size(), 1);
        if (c.answer == PromptButton::Ok)
            EXPECT_EQ(lineBehindTheBox.toStdString(), c.line.toStdString()) << prompts.texts().first().toStdString();
        EXPECT_TRUE(WaitUntil([&] { return dialog.lblProgress->text() == c.line; }, 10000))
            << dialog.lblProgress->text().toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(server.exists("a.txt"));
        dialog.btnCancel->click();
        EXPECT_FALSE(dialog.isVisible());
    }
}

// The box that Cancel shows once the server has said what it holds of the file name: a part of it
// of the size the server's own file has, nothing, or (when the cancel came too late) the whole.
QString boxForServerFile(const FtpTestServer &server, const QString &name, qint64 bytesToSend)
{
    CancelledFile file;
    file.bytesToSend = bytesToSend;
    file.serverBytes = server.size(name);
    file.holding = !server.exists(name)              ? CancelledFile::Holding::Nothing
                   : file.serverBytes == bytesToSend ? CancelledFile::Holding::Whole
                                                     : CancelledFile::Holding::Part;
    return TfrmUploadFile::CancelledFileText(name, file);
}

// The end of the file's transfer in the server's log: "completed=0 bytes=123".
QRegularExpression transferEnd(const QString &name)
{
    return QRegularExpression(
        QStringLiteral("STOR \\S*/%1 completed=(\\d) bytes=(\\d+)").arg(QRegularExpression::escape(name)));
}

// That end, waited for.
QRegularExpressionMatch transferEndOf(const FtpTestServer &server, const QString &name)
{
    QRegularExpressionMatch ended;
    WaitUntil([&] { return (ended = transferEnd(name).match(server.log())).hasMatch(); }, 20000);
    return ended;
}

// Cancel in mid-file aborts the file: the server, which reads slowly, never receives what the
// system still held for it, and ends the file as aborted rather than complete; the box says how
// much of it the server holds, in the server's own figure.
TEST_F(UploadFileFormTest, CancelAbortsTheFileAndTellsWhatTheServerHolds)
{
    FtpTestServer::Options options;
    options.bytesPerSecond = 32 * 1024;
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    const QByteArray big = patternBytes(512 * 1024);
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive mode" : "active mode");
        ServerProfile profile = profileFor(server);
        profile.passive = passive;
        storeProfile(profile);
        const QString name = passive ? QStringLiteral("passive.bin") : QStringLiteral("active.bin");
        PromptRecorder prompts;

        QElapsedTimer clock;
        {
            TfrmUploadFile dialog;
            fill(dialog, {local.write(name, big)}, QString());
            dialog.show();
            // The step text keeps everything up to its first "..." and adds the byte count.
            static const QRegularExpression progress(QStringLiteral("^Transferring\\.\\.\\. [1-9][0-9]* bytes$"));
            ASSERT_TRUE(WaitUntil([&] {
                return progress.match(dialog.lblProgress->text()).hasMatch() && server.size(name) >= 32 * 1024;
            })) << dialog.lblProgress->text().toStdString();
            EXPECT_GT(dialog.pbStatus->byteValue(), 0);
            EXPECT_EQ(dialog.pbStatus->byteMaximum(), big.size());

            clock.start();
            dialog.btnCancel->click();
            EXPECT_TRUE(dialog.cancelled());
            ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }, 20000));
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        // The rest of the file would take many seconds; the dialog waited only for the server's word.
        EXPECT_LT(clock.elapsed(), 5000);
        const QRegularExpressionMatch ended = transferEndOf(server, name);
        ASSERT_TRUE(ended.hasMatch()) << server.log().toStdString();
        EXPECT_EQ(ended.captured(1), QStringLiteral("0")) << ended.captured(0).toStdString();
        EXPECT_LT(server.size(name), big.size());
        // No "Error ": the server's own figure for the part it holds.
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.texts().first(), boxForServerFile(server, name, big.size()));
        EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("only a part")));
        EXPECT_EQ(prompts.prompts().first().icon, PromptIcon::Information);
    }
}

// An ordinary page is small enough for the system to take all of it at once, long before a slow
// server has read it: Cancel still aborts it, at any point before the server confirms it, and the
// box says what the server holds. Compressed or not, the server's file is never whole afterwards.
TEST_F(UploadFileFormTest, CancelAbortsAPageTheSystemHoldsWhole)
{
    // The server reads 64 KB at a time and then waits as long as that takes at its speed: slow
    // enough that the rest of the page waits in the system for seconds after the first read.
    FtpTestServer::Options options;
    options.bytesPerSecond = 10 * 1000;
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    QByteArray page = "<html><body>\r\n";
    for (int line = 0; page.size() < 120000 - 40; ++line)
        page += "<p>Line " + QByteArray::number(line) + " of the page.</p>\r\n";
    page += "</body></html>\r\n";
    page = page.left(120000 - 16) + "</body></html>\r\n";
    ASSERT_EQ(page.size(), 120000);

    enum class Point { Transferring, ServerHasPart, EveryByteAcknowledged };
    const struct {
        const char *name;
        Point point;
        bool passive;
        bool compress;
    } cases[] = {
        {"as soon as the transfer shows", Point::Transferring, true, false},
        {"once the server holds a part", Point::ServerHasPart, true, false},
        {"once the server's system holds every byte", Point::EveryByteAcknowledged, true, false},
        {"active mode, every byte acknowledged", Point::EveryByteAcknowledged, false, false},
        {"compressed, every byte acknowledged", Point::EveryByteAcknowledged, true, true},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ServerProfile profile = profileFor(server);
        profile.passive = c.passive;
        storeProfile(profile);
        Ini_Unit::IniWriteInteger(Globals().IniPath, "Upload", "CompressOnUpload", c.compress ? 1 : 0);
        const QString name = QStringLiteral("page%1.html").arg(++row);
        const QString source = local.write(name, page);
        HtmlCompressor compressor;
        compressor.Center = false;
        compressor.InvCommas = false;
        const qint64 sentSize = c.compress ? compressor.CompressText(page).size() : page.size();
        PromptRecorder prompts;
        qsizetype abortsBefore = 0;
        bool endedBeforeCancel = false;
        {
            TfrmUploadFile dialog;
            fill(dialog, {source}, QString());
            dialog.show();
            ASSERT_TRUE(WaitUntil([&] {
                switch (c.point) {
                case Point::Transferring: return dialog.lblProgress->text().startsWith(QStringLiteral("Transferring"));
                case Point::ServerHasPart: return server.size(name) > 0;
                case Point::EveryByteAcknowledged:
                    return dialog.pbStatus->byteMaximum() == sentSize && dialog.pbStatus->byteValue() == sentSize;
                }
                return false;
            })) << dialog.lblProgress->text().toStdString();
            // What the slow server has read so far is far from the whole page.
            ASSERT_LT(server.size(name), sentSize);
            abortsBefore = server.log().count(QStringLiteral("<- ABOR"));
            endedBeforeCancel = transferEnd(name).match(server.log()).hasMatch();
            dialog.btnCancel->click();
            EXPECT_EQ(dialog.lblProgress->text(), TfrmUploadFile::CancellingText());
            ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }, 20000));
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        // Only a machine too busy to click within seconds lets the server end the page first; the
        // box must then still say what the server holds.
        if (server.exists(name) && !endedBeforeCancel) {
            const QRegularExpressionMatch ended = transferEndOf(server, name);
            ASSERT_TRUE(ended.hasMatch()) << server.log().toStdString();
            EXPECT_EQ(ended.captured(1), QStringLiteral("0")) << server.log().toStdString();
            EXPECT_GT(server.log().count(QStringLiteral("<- ABOR")), abortsBefore) << server.log().toStdString();
            EXPECT_LT(server.size(name), sentSize);
        }
        ASSERT_EQ(prompts.prompts().size(), 1) << prompts.texts().join("; ").toStdString();
        const QString box = prompts.texts().first();
        if (server.exists(name))
            EXPECT_EQ(box, boxForServerFile(server, name, sentSize));
        else
            EXPECT_TRUE(box.contains(QStringLiteral("nothing of it"))) << box.toStdString();
    }
}

// The bars show what the server has acknowledged: never more than the server holds, but for what
// its own socket still holds unread, however much the system would take in at once.
TEST_F(UploadFileFormTest, TheBarsFollowWhatTheServerHolds)
{
    FtpTestServer::Options options;
    options.bytesPerSecond = 64 * 1024;
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeProfile(server);
    PromptRecorder prompts;
    const QByteArray big = patternBytes(1024 * 1024);
    // What the slow server has acknowledged but not yet stored: its socket's buffer (twice 32 KB),
    // a read of 64 KB and its file's buffer, with room to spare for a busy machine.
    constexpr qint64 AllowedLead = 256 * 1024;

    TfrmUploadFile dialog;
    fill(dialog, {local.write("big.bin", big)}, QString());
    dialog.show();
    qint64 largestLead = 0;
    qint64 highestBar = 0;
    QElapsedTimer clock;
    clock.start();
    // The bars first, then the server: what the server holds only grows meanwhile.
    while (highestBar < 384 * 1024 && clock.elapsed() < 30000 && prompts.prompts().isEmpty()) {
        const qint64 bar = qMax(dialog.pbStatus->byteValue(), dialog.pbFullStatus->byteValue());
        largestLead = qMax(largestLead, bar - qMax<qint64>(server.size("big.bin"), 0));
        highestBar = qMax(highestBar, bar);
        QTest::qWait(20);
    }
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join("; ").toStdString();
    EXPECT_LE(largestLead, AllowedLead);
    // The bars moved along with the server.
    EXPECT_GE(highestBar, 384 * 1024);
    dialog.btnCancel->click();
}

// A refusal is named in the server's words, whichever way the data connection is made.
TEST_F(UploadFileFormTest, AFolderTheServerRefusesIsNamedInBothModes)
{
    FtpTestServer::Options options;
    options.readOnlyFolders = {QStringLiteral("site")};
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    for (const bool passive : {true, false}) {
        ServerProfile profile = profileFor(server);
        profile.passive = passive;
        storeProfile(profile);
        PromptRecorder prompts;
        TfrmUploadFile dialog;
        fill(dialog, {local.write("page.html", Page)}, QStringLiteral("site"));
        runUntilClosedOrAsked(dialog, prompts);

        EXPECT_TRUE(dialog.isVisible()) << "passive " << passive;
        EXPECT_EQ(prompts.texts(), QStringList({"Error The server replied \"550 Not enough privileges.\"."}))
            << "passive " << passive << ": " << server.log().toStdString();
        EXPECT_FALSE(server.exists("site/page.html")) << "passive " << passive;
        dialog.btnCancel->click();
    }
}

// A line break in the login would end its command early and send the rest as a command of its
// own: a stored profile holding one is refused before anything is sent.
TEST_F(UploadFileFormTest, ALoginWithALineBreakNeverReachesTheServer)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    const QString page = local.write("page.html", Page);
    const QString victim = server.makeDir(QStringLiteral("up")) + QStringLiteral("/victim.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    for (const LoginWithLineBreak &login : LoginsWithLineBreaks(FtpTestServer::User, FtpTestServer::Password)) {
        ServerProfile profile = profileFor(server);
        profile.username = login.user;
        profile.password = login.password;
        storeProfile(profile);
        PromptRecorder prompts;
        TfrmUploadFile dialog;
        fill(dialog, {page}, QStringLiteral("up"));
        runUntilClosedOrAsked(dialog, prompts);
        EXPECT_EQ(prompts.texts(), QStringList({login.expected})) << login.name;
        dialog.btnCancel->click();
    }
    // The server saw no command at all.
    EXPECT_FALSE(server.log().contains(QStringLiteral("<- "))) << server.log().toStdString();
    EXPECT_EQ(server.read("up/victim.txt"), QByteArray("keep me"));
    EXPECT_FALSE(server.exists("up/page.html"));
}

TEST_F(UploadFileFormTest, UploadFileListIsTrueExactlyWhenEveryFileWasSent)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeProfile(server);
    server.makeDir(QStringLiteral("site"));
    PromptRecorder prompts;
    const QStringList files{local.write("one.txt", "1"), local.write("two.txt", "22")};

    EXPECT_TRUE(UploadFileList(files, QStringLiteral("Test Server"), QStringLiteral("site")));
    EXPECT_EQ(server.read("site/one.txt"), QByteArray("1"));
    EXPECT_EQ(server.read("site/two.txt"), QByteArray("22"));
    EXPECT_EQ(prompts.texts(), QStringList({"Transfer Completed."}));

    // A file that cannot be opened is reported; the dialog waits for Cancel and the result is false.
    prompts.clear();
    const UploadDialogCloser closer(prompts);
    EXPECT_FALSE(UploadFileList({local.path("gone.html")}, QStringLiteral("Test Server"), QString()));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith("Cannot open file \"" + local.path("gone.html") + "\"."))
        << prompts.texts().first().toStdString();
}

// A server whose disk fills up in mid-file refuses it on the control connection and closes the
// data connection: the error gives the server's reply, not a lost connection.
TEST_F(UploadFileFormTest, AFullServerDiskIsReportedWithTheServersReply)
{
    const struct {
        int code;
        const char *reply;
    } cases[] = {
        {426, "426 Insufficient storage space; transfer aborted."},
        {452, "452 Insufficient storage space; transfer aborted."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        FtpTestServer::Options options;
        options.diskFullAfterBytes = 256 * 1024;
        options.diskFullReply = c.code;
        FtpTestServer server(options);
        ASSERT_TRUE(server.isListening()) << server.output().toStdString();
        storeProfile(server);
        PromptRecorder prompts;
        const QByteArray big = patternBytes(4 * 1024 * 1024);

        TfrmUploadFile dialog;
        fill(dialog, {local.write("big.bin", big)}, QString());
        runUntilClosedOrAsked(dialog, prompts);

        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.texts().first().toStdString(),
                  QStringLiteral("Error The server replied \"%1\".").arg(c.reply).toStdString());
        EXPECT_EQ(server.size("big.bin"), 256 * 1024);
        dialog.btnCancel->click();
    }
}

// A server that goes away after the client queued the whole file never confirms it: the box shows
// what the server confirmed (nothing of that file), and the error says in words what happened.
TEST_F(UploadFileFormTest, AServerLostInMidFileIsShownAsUnconfirmed)
{
    FtpTestServer::Options options;
    options.dropAfterBytes = 1521152;
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    storeProfile(server);
    PromptRecorder prompts;
    const QByteArray confirmed = "<p>sent whole</p>";
    const QByteArray big = patternBytes(2208951);

    TfrmUploadFile dialog;
    // The last listed file goes first and arrives whole; the big one is then cut off.
    fill(dialog, {local.write("big.bin", big), local.write("first.html", confirmed)}, QString());
    runUntilClosedOrAsked(dialog, prompts);

    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.texts().first(),
              QStringLiteral("Error The connection to the server was lost before the server confirmed the file."));
    EXPECT_EQ(server.read("first.html"), confirmed);
    EXPECT_LT(server.read("big.bin").size(), big.size());
    EXPECT_EQ(dialog.pbStatus->byteValue(), 0);
    EXPECT_EQ(dialog.pbFullStatus->byteValue(), confirmed.size());
    EXPECT_EQ(dialog.lblProgress->text(),
              QStringLiteral("Transfer failed. The server confirmed %1 of %2 bytes.")
                  .arg(confirmed.size())
                  .arg(confirmed.size() + big.size()));
    dialog.btnCancel->click();
}
