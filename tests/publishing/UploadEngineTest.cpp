// Uploads against a real FTP server on 127.0.0.1.
#include "publishing/upload/UploadEngine.h"

#include "FtpTestServer.h"
#include "publishing/compressor/HtmlCompressor.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// One bytesSent report, tagged with the index of the file that fileStarted announced last, or -1
// if no file had been announced yet.
struct Progress {
    int index;
    qint64 fileBytes;
    qint64 overallBytes;
};

// Everything an upload reported, in order.
struct UploadRun {
    // Signal arguments are appended in arrival order; steps and stepTexts, and fileOrder,
    // fileTexts and fileSizes, grow together, so the same position in each list belongs to the
    // same report.
    QList<UploadStep> steps;
    QStringList stepTexts;
    QList<int> fileOrder;
    QStringList fileTexts;
    QList<qint64> fileSizes;
    QList<Progress> progress;
    QStringList log;
    QStringList questions;
    // Empty until finished arrives; waitForEnd polls it, and every test checks it before reading
    // the outcome.
    std::optional<UploadResult> result;
};

using QuestionAnswer = std::function<void(UploadEngine &)>;

// Question answers are called from inside the createFolderQuestion handler, so the reply reaches
// the engine while it is still handling that question.
void answerYes(UploadEngine &engine)
{
    engine.answerCreateFolder(true);
}

void answerNo(UploadEngine &engine)
{
    engine.answerCreateFolder(false);
}

// Every lambda holds run (and one holds engine) by reference, so both must still exist whenever
// the engine emits; onQuestion is captured by value, so a temporary function object is fine.
void connectRecorder(UploadEngine &engine, UploadRun &run, const QuestionAnswer &onQuestion)
{
    QObject::connect(&engine, &UploadEngine::stepChanged, [&run](UploadStep step, const QString &text) {
        run.steps << step;
        run.stepTexts << text;
    });
    QObject::connect(&engine, &UploadEngine::fileStarted, [&run](int index, const QString &text, qint64 size) {
        run.fileOrder << index;
        run.fileTexts << text;
        run.fileSizes << size;
    });
    QObject::connect(&engine, &UploadEngine::bytesSent, [&run](qint64 fileBytes, qint64 overallBytes) {
        // value(size - 1, -1) gives -1 when fileOrder is empty, so a report that comes before any
        // fileStarted is kept with index -1 instead of failing.
        run.progress << Progress{run.fileOrder.value(run.fileOrder.size() - 1, -1), fileBytes, overallBytes};
    });
    QObject::connect(&engine, &UploadEngine::logLine, [&run](const QString &line) { run.log << line; });
    // The folder is recorded before the answer is given, so questions holds it even when the
    // answer ends the upload at once.
    QObject::connect(&engine, &UploadEngine::createFolderQuestion, [&run, &engine, onQuestion](const QString &folder) {
        run.questions << folder;
        onQuestion(engine);
    });
    // Only this handler sets result, and waitForEnd stops once it is set.
    QObject::connect(&engine, &UploadEngine::finished, [&run](const UploadResult &result) { run.result = result; });
}

// Waits, within a bounded time, until the engine reports the end.
void waitForEnd(const UploadRun &run, int timeoutMs = 30000)
{
    // Each round blocks for at most 50 ms waiting for events, so the loop returns soon after
    // finished, or after timeoutMs with result still empty; the caller has to check result.
    QElapsedTimer clock;
    clock.start();
    while (!run.result && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// A failed start is recorded as a non-fatal expectation that carries the engine's error text. If
// no end is then reported, waitForEnd uses its full timeout and the returned run has no result.
UploadRun upload(const UploadRequest &request, const QuestionAnswer &onQuestion = answerYes)
{
    UploadEngine engine;
    UploadRun run;
    connectRecorder(engine, run, onQuestion);
    QString error;
    EXPECT_TRUE(engine.start(request, &error)) << error.toStdString();
    waitForEnd(run);
    return run;
}

// Builds a login for the test server on the loopback address. The port goes in as text because
// start parses and checks it, as the fault test shows. Passive mode is the default here;
// compressHtml keeps its default unless the caller sets it.
UploadRequest requestFor(const FtpTestServer &server, const QStringList &files, const QString &folder)
{
    UploadRequest request;
    request.files = files;
    request.remoteFolder = folder;
    request.host = QStringLiteral("127.0.0.1");
    request.port = QString::number(server.port());
    request.user = FtpTestServer::User;
    request.password = FtpTestServer::Password;
    request.passive = true;
    return request;
}

// A fixed pattern that is the same on every run and contains every byte value, including zero, CR
// and LF, so any change to line endings or text would show. For example, i = 0 gives 0, i = 1
// gives 7, and i = 256 gives (1792 + 1) & 0xff = 1.
QByteArray binaryBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xff);
    return bytes;
}

// The bytes the server should hold for a compressed page: the compressor with Center, InvCommas
// and BlockquoteToUl off. The comparisons only pass if the engine compresses with the same
// settings.
QByteArray compressedForUpload(const QByteArray &html)
{
    HtmlCompressor compressor;
    compressor.Center = false;
    compressor.InvCommas = false;
    compressor.BlockquoteToUl = false;
    return compressor.CompressText(html);
}

// CRLF line ends and runs of blanks give the compressor something to remove; the second test
// asserts that the result is shorter.
const QByteArray page =
    "<html>\r\n<body>\r\n  <p>Some   <strong>bold</strong>\r\n  text.</p>\r\n</body>\r\n</html>\r\n";

} // namespace

// Only .html and .htm files are compressed; a C header or a ".ht" file whose extension merely
// occurs inside ".html" goes as it is.
TEST(UploadEngineTest, CompressesOnlyHtmlExtensions)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    // The source has a tag and runs of blanks, so compressing it would change it; identical bytes
    // on the server show that neither file was compressed.
    const QByteArray source = "int a;\r\n\r\n    int b;   /* <b>bold</b> */\r\n";
    const QStringList files{local.write("api.h", source), local.write("notes.ht", source)};
    UploadRequest request = requestFor(server, files, QString());
    request.compressHtml = true;

    const UploadRun run = upload(request);

    ASSERT_TRUE(run.result) << server.output().toStdString();
    EXPECT_EQ(run.result->outcome, UploadOutcome::Completed) << run.result->error.toStdString();
    EXPECT_EQ(server.read("api.h"), source);
    EXPECT_EQ(server.read("notes.ht"), source);
    // Files go last first, and neither name gets the " (Compressed)" suffix.
    EXPECT_EQ(run.fileTexts, QStringList({files[1], files[0]}));
}

TEST(UploadEngineTest, SendsFilesLastFirstIntoANewNestedFolderCompressingHtml)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    const QByteArray binary = binaryBytes(300000);
    const QByteArray notes = "line 1\r\nline  2\r\n";
    const QStringList files{local.write("index.html", page), local.write("notes.txt", notes),
                            local.write("pictures/pic.bin", binary), local.write("My Page #1?.HTM", page)};
    // The folder holds a blank, a non-ASCII letter and a literal "%20", and it must reach the
    // question and the server exactly as written. Three of its levels do not exist yet.
    UploadRequest request = requestFor(server, files, QStringLiteral("web/new dir/ä%20"));
    request.compressHtml = true;

    const UploadRun run = upload(request);

    ASSERT_TRUE(run.result) << server.output().toStdString();
    EXPECT_EQ(run.result->outcome, UploadOutcome::Completed) << run.result->error.toStdString();
    EXPECT_EQ(run.result->filesSent, 4);
    // The whole nested path is asked about once, not once per level.
    EXPECT_EQ(run.questions, QStringList({"web/new dir/ä%20"}));
    EXPECT_EQ(run.steps, QList<UploadStep>({UploadStep::Connecting, UploadStep::Connected, UploadStep::MakingDirectory,
                                            UploadStep::FindingInitialDirectory, UploadStep::Transferring}));
    // Only the first step text is checked exactly; it names the host from the request.
    EXPECT_EQ(run.stepTexts.first(), QStringLiteral("Connecting to 127.0.0.1..."));

    const QString folder = QStringLiteral("web/new dir/ä%20/");
    const QByteArray compressed = compressedForUpload(page);
    ASSERT_LT(compressed.size(), page.size());
    EXPECT_EQ(server.read(folder + "index.html"), compressed);
    EXPECT_EQ(server.read(folder + "My Page #1?.HTM"), compressed);
    EXPECT_EQ(server.read(folder + "notes.txt"), notes);
    EXPECT_EQ(server.read(folder + "pic.bin"), binary);

    // Index 3 goes first. The files are sent in reverse list order.
    EXPECT_EQ(run.fileOrder, QList<int>({3, 2, 1, 0}));
    // Both index.html and the upper-case .HTM file count as HTML and get the suffix; the .txt and
    // .bin files do not.
    EXPECT_EQ(run.fileTexts, QStringList({files[3] + " (Compressed)", files[2], files[1], files[0] + " (Compressed)"}));
    // The sizes reported at the start of each file are the sizes actually sent, so the compressed
    // size for pages.
    EXPECT_EQ(run.fileSizes, QList<qint64>({compressed.size(), binary.size(), notes.size(), compressed.size()}));
    // The overall count adds the listed (uncompressed) sizes of the files already sent.
    bool sawBinaryProgress = false;
    // File 3 is sent before file 2 and is listed at page.size() bytes, not its compressed size. So
    // for file 2 the overall count is page.size() + fileBytes, and for file 1 it is page.size() +
    // 300000 + fileBytes.
    for (const Progress &p : run.progress) {
        if (p.index == 2) {
            // Each report for file 2 overwrites the flag, so it ends true only if the last report
            // for that file carried bytes.
            sawBinaryProgress = p.fileBytes > 0;
            EXPECT_EQ(p.overallBytes, page.size() + p.fileBytes);
        }
        if (p.index == 1) {
            EXPECT_EQ(p.overallBytes, page.size() + binary.size() + p.fileBytes);
        }
    }
    EXPECT_TRUE(sawBinaryProgress);
    // Only the two pages count toward the HTML totals, before and after compression.
    EXPECT_EQ(run.result->originalHtmlBytes, 2 * page.size());
    EXPECT_EQ(run.result->compressedHtmlBytes, 2 * compressed.size());
    for (const QString &line : run.log)
        EXPECT_FALSE(line.contains(FtpTestServer::Password)) << line.toStdString();
}

// Each page is compressed beside the style sheets and scripts it links: a menu its sheet shows
// inline keeps the blanks between its items on the server, a page with a script keeps strong, and
// a page linking a sheet that is not there arrives as it is.
TEST(UploadEngineTest, CompressedPagesArriveAsTheirLinkedSheetsAndScriptsAllow)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    local.write("css/menu.css", "nav li { display: inline }");
    local.write("js/count.js", "document.title = document.getElementsByTagName('b').length;");
    const QByteArray menu = "<link rel=stylesheet href=\"css/menu.css\">\r\n<ul>\r\n  <li>Home</li>\r\n"
                            "  <li>About</li>\r\n  <li>Contact</li>\r\n</ul>\r\n";
    const QByteArray counted = "<script src=\"js/count.js\"></script>\r\n<p><strong>a</strong>   <b>b</b></p>\r\n";
    const QByteArray missing = "<link rel=stylesheet href=\"css/gone.css\">\r\n<p>a   b</p>\r\n";
    UploadRequest request = requestFor(
        server, {local.write("menu.html", menu), local.write("counted.html", counted), local.write("missing.html", missing)},
        QString());
    request.compressHtml = true;

    const UploadRun run = upload(request);

    ASSERT_TRUE(run.result) << server.output().toStdString();
    EXPECT_EQ(run.result->outcome, UploadOutcome::Completed) << run.result->error.toStdString();
    // The linked sheet shows the menu items inline, so a single blank stays between them where the
    // line breaks were.
    EXPECT_EQ(server.read("menu.html"),
              QByteArray("<link rel=stylesheet href=\"css/menu.css\"><ul> <li>Home</li> <li>About</li> <li>Contact</li> "
                         "</ul>"));
    EXPECT_EQ(server.read("counted.html"),
              QByteArray("<script src=\"js/count.js\"></script><p><strong>a</strong> <b>b</b></p>"));
    // The page links a sheet that cannot be found, so it is sent unchanged.
    EXPECT_EQ(server.read("missing.html"), missing);
}

TEST(UploadEngineTest, EmptyFolderSendsToTheLoginFolderInActiveMode)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    UploadRequest request = requestFor(server, {local.write("a.html", page)}, QString());
    // Active mode: the server connects back to the client for the data.
    request.passive = false;

    const UploadRun run = upload(request);

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Completed) << run.result->error.toStdString();
    EXPECT_TRUE(run.questions.isEmpty());
    // Without compression the file goes as it is and nothing is counted.
    EXPECT_EQ(server.read("a.html"), page);
    // compressHtml keeps its default here, so the page is neither compressed nor counted.
    EXPECT_EQ(run.result->originalHtmlBytes, 0);
    EXPECT_EQ(run.fileTexts, QStringList({local.path("a.html")}));
}

TEST(UploadEngineTest, ExistingFolderIsEnteredWithoutAQuestion)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    // The folder exists before the upload, so entering it needs no question.
    server.makeDir(QStringLiteral("pub/site"));
    TempTree local;

    const UploadRun run = upload(requestFor(server, {local.write("a.txt", "x")}, QStringLiteral("pub/site")));

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Completed) << run.result->error.toStdString();
    EXPECT_TRUE(run.questions.isEmpty());
    EXPECT_EQ(server.read("pub/site/a.txt"), QByteArray("x"));
}

TEST(UploadEngineTest, WrongPasswordIsReported)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    UploadRequest request = requestFor(server, {local.write("a.txt", "x")}, QStringLiteral("web"));
    request.password = QStringLiteral("wrong");

    const UploadRun run = upload(request);

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Failed);
    EXPECT_FALSE(run.result->error.isEmpty());
    EXPECT_TRUE(run.questions.isEmpty());
    // Login fails before any folder question or file is started.
    EXPECT_TRUE(run.fileOrder.isEmpty());
}

TEST(UploadEngineTest, NoServerListeningIsReported)
{
    // The server lives only in the inner block, so its port is released when the block ends and
    // nothing listens on it afterwards. The request is built by hand, without user or password,
    // because it never gets past connecting.
    int freePort = 0;
    {
        FtpTestServer server;
        ASSERT_TRUE(server.isListening());
        freePort = server.port();
    }
    TempTree local;
    UploadRequest request;
    request.files = {local.write("a.txt", "x")};
    request.host = QStringLiteral("127.0.0.1");
    request.port = QString::number(freePort);

    const UploadRun run = upload(request);

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Failed);
    EXPECT_FALSE(run.result->error.isEmpty());
}

TEST(UploadEngineTest, DecliningTheMissingFolderEndsWithoutSending)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;

    // answerNo declines the question, so the engine must end as Declined without creating the
    // folder or starting a file.
    const UploadRun run = upload(requestFor(server, {local.write("a.txt", "x")}, QStringLiteral("missing")), answerNo);

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Declined);
    EXPECT_EQ(run.questions, QStringList({"missing"}));
    EXPECT_FALSE(server.exists("missing"));
    EXPECT_TRUE(run.fileOrder.isEmpty());
}

TEST(UploadEngineTest, AFolderTheServerWillNotMakeIsAnError)
{
    FtpTestServer::Options options;
    options.permissions = QStringLiteral("elrw"); // no folder making
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;

    const UploadRun run = upload(requestFor(server, {local.write("a.txt", "x")}, QStringLiteral("a/b")));

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Failed);
    EXPECT_FALSE(run.result->error.isEmpty());
    // The question is still asked and answered yes; the failure comes when the server refuses to
    // make the folder, and not even the first level "a" is left behind.
    EXPECT_EQ(run.questions.size(), 1);
    EXPECT_FALSE(server.exists("a"));
}

TEST(UploadEngineTest, ARefusedFileIsAnErrorNotAFolderQuestion)
{
    FtpTestServer::Options options;
    options.permissions = QStringLiteral("elr"); // no writing
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    server.makeDir(QStringLiteral("site"));
    TempTree local;

    // Two files, so the order shows that only the first one tried, index 1, was started before the
    // refusal.
    const UploadRun run = upload(
        requestFor(server, {local.write("b.txt", "y"), local.write("a.txt", "x")}, QStringLiteral("site")));

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Failed);
    EXPECT_FALSE(run.result->error.isEmpty());
    EXPECT_TRUE(run.questions.isEmpty());
    // The first refusal stops the upload.
    EXPECT_EQ(run.fileOrder, QList<int>({1}));
    EXPECT_EQ(run.result->filesSent, 0);
}

TEST(UploadEngineTest, AConnectionBrokenOffMidTransferIsReported)
{
    FtpTestServer::Options options;
    // The server cuts the connection after 64 KB of an 8 MB file.
    options.dropAfterBytes = 64 * 1024;
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;

    const UploadRun run = upload(requestFor(server, {local.write("big.bin", binaryBytes(8 * 1024 * 1024))}, QString()));

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Failed);
    EXPECT_FALSE(run.result->error.isEmpty());
    EXPECT_EQ(run.result->filesSent, 0);
}

TEST(UploadEngineTest, CancelReturnsAtOnceAndTheTransferStopsPromptly)
{
    FtpTestServer::Options options;
    // At 256 KB/s the 16 MB file would take about 64 s, so an end within the 5 s wait below can
    // only come from the cancel.
    options.bytesPerSecond = 256 * 1024;
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    UploadEngine engine;
    UploadRun run;
    connectRecorder(engine, run, answerYes);
    ASSERT_TRUE(engine.start(requestFor(server, {local.write("big.bin", binaryBytes(16 * 1024 * 1024))}, QString())));
    QElapsedTimer clock;
    clock.start();
    // The loop waits for the first progress report. The test then requires that the upload has not
    // ended, so the cancel really lands mid-transfer.
    while (run.progress.isEmpty() && !run.result && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_FALSE(run.progress.isEmpty());
    ASSERT_FALSE(run.result);

    clock.restart();
    engine.cancel();
    // cancel() left the worker to stop by itself: the end has not been reported yet.
    EXPECT_TRUE(engine.isRunning());
    EXPECT_FALSE(run.result);
    // cancel() must return within a second instead of waiting for the worker.
    EXPECT_LT(clock.elapsed(), 1000);
    // The rest of the file would take a minute at this speed.
    waitForEnd(run, 5000);
    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Cancelled);
    EXPECT_TRUE(run.result->error.isEmpty());
    EXPECT_FALSE(engine.isRunning());
    // The server, asked afterwards, holds the part it had received; its size is the server's own.
    // (The first progress report, of no bytes, may come before the file's store command went out.)
    EXPECT_EQ(run.result->cancelledFile.index, 0);
    // The holding is either NothingSent, when no store command had gone out, or Part, whose size
    // must match what the server itself reports for the file.
    if (run.result->cancelledFile.holding != CancelledFile::Holding::NothingSent) {
        EXPECT_EQ(run.result->cancelledFile.holding, CancelledFile::Holding::Part);
        EXPECT_EQ(run.result->cancelledFile.serverBytes, server.size("big.bin"));
    } else {
        EXPECT_FALSE(server.exists("big.bin"));
    }
    // bytesToSend is the full file size, however much of it was sent.
    EXPECT_EQ(run.result->cancelledFile.bytesToSend, 16 * 1024 * 1024);
}

TEST(UploadEngineTest, DestroyingTheEngineWhileItWaitsForAnAnswerEndsTheWorker)
{
    FtpTestServer server;
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    // run is declared outside the engine's block, so the recorder's references stay valid while
    // the engine is destroyed.
    UploadRun run;
    QElapsedTimer clock;
    {
        UploadEngine engine;
        // This handler never answers, so the engine is left waiting on the question when it is
        // destroyed.
        connectRecorder(engine, run, [](UploadEngine &) {});
        ASSERT_TRUE(engine.start(requestFor(server, {local.write("a.txt", "x")}, QStringLiteral("missing"))));
        clock.start();
        while (run.questions.isEmpty() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_EQ(run.questions.size(), 1);
        // The clock is restarted just before the block ends, so it measures the engine's
        // destruction; it must take under 5 s and must report no end.
        clock.restart();
    }
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(run.result);
}

TEST(UploadEngineTest, FaultsFoundBeforeConnectingNameTheirCause)
{
    TempTree local;
    const QString good = local.write("a.html", "x");
    struct Fault {
        const char *name;
        std::function<void(UploadRequest &)> change;
        QString expected;
    };
    // Each entry changes one field of an otherwise valid request, and start must refuse it before
    // connecting. A line break is shown as a blank per character, so "a\r\nDELE x" appears as "a
    // DELE x". The messages for user and password do not repeat the value.
    const Fault faults[] = {
        {"missing file", [&](UploadRequest &r) { r.files << local.path("gone.html"); },
         "Cannot open file \"" + local.path("gone.html") + "\"."},
        {"folder instead of a file", [&](UploadRequest &r) { r.files << local.makeDir("dir"); },
         "Cannot open file \"" + local.path("dir") + "\". It is a folder."},
        {"port that is no number", [](UploadRequest &r) { r.port = "ftp"; },
         "The port \"ftp\" is not a number from 1 to 65535."},
        {"port out of range", [](UploadRequest &r) { r.port = "65536"; },
         "The port \"65536\" is not a number from 1 to 65535."},
        {"port zero", [](UploadRequest &r) { r.port = "0"; }, "The port \"0\" is not a number from 1 to 65535."},
        {"empty server", [](UploadRequest &r) { r.host = ""; }, "The server address \"\" is not valid."},
        {"server with a path", [](UploadRequest &r) { r.host = "example.com/x"; },
         "The server address \"example.com/x\" is not valid."},
        {"folder with a line break", [](UploadRequest &r) { r.remoteFolder = "a\r\nDELE x"; },
         "The remote folder \"a  DELE x\" contains a line break."},
        {"file name with a line break", [&](UploadRequest &r) { r.files << local.write("b\nc.html", "x"); },
         "The file name \"" + local.path("b c.html") + "\" contains a line break."},
        {"user name with a line break", [](UploadRequest &r) { r.user = "me\r\nDELE x"; },
         "The user name contains a line break."},
        {"password with a line break", [](UploadRequest &r) { r.password = "pw\nDELE x"; },
         "The password contains a line break."},
    };
    for (const Fault &fault : faults) {
        UploadRequest request;
        request.files = {good};
        request.host = QStringLiteral("127.0.0.1");
        // Port 21 is only a valid number here; every fault is caught before any connection.
        request.port = QStringLiteral("21");
        fault.change(request);
        // A fresh engine for each fault, so one refusal cannot affect the next.
        UploadEngine engine;
        QString error;
        EXPECT_FALSE(engine.start(request, &error)) << fault.name;
        // Only the start of the message is fixed; more text may follow it.
        EXPECT_TRUE(error.startsWith(fault.expected)) << fault.name << ": " << error.toStdString();
        EXPECT_FALSE(engine.isRunning()) << fault.name;
    }
}

TEST(UploadEngineTest, AnEngineLeftByItsOwnerEndsTheTransferAndDeletesItself)
{
    FtpTestServer::Options options;
    options.bytesPerSecond = 128 * 1024;
    FtpTestServer server(options);
    ASSERT_TRUE(server.isListening()) << server.output().toStdString();
    TempTree local;
    QObject owner;
    // The engine has an owner, and the QPointer turns null once the engine is deleted, so deletion
    // can be checked without touching freed memory.
    QPointer<UploadEngine> engine = new UploadEngine(&owner);
    UploadRun run;
    connectRecorder(*engine, run, answerYes);
    ASSERT_TRUE(engine->start(requestFor(server, {local.write("big.bin", binaryBytes(8 * 1024 * 1024))}, QString())));
    QElapsedTimer clock;
    clock.start();
    while (run.progress.isEmpty() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_FALSE(run.progress.isEmpty());

    clock.restart();
    // The engine must leave its owner at once, so the owner's destruction no longer deletes it,
    // and the call must return within a second.
    engine->cancelAndDeleteWhenDone();
    EXPECT_EQ(engine->parent(), nullptr);
    EXPECT_LT(clock.elapsed(), 1000);
    waitForEnd(run, 5000);
    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->outcome, UploadOutcome::Cancelled);
    // Posted deferred deletes are delivered here; after the cancelled end the engine must have
    // deleted itself, which clears the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(engine.isNull());
}
