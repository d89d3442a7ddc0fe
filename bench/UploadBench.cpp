// Uploading many small files: 200 files of 2 KB to a pyftpdlib server on 127.0.0.1 (run by
// /usr/bin/python3), in active and in passive mode, beside the curl program sending the same files
// in one process over one connection, with the ratios of the times printed at the end.
// The files and the server's folder live in temporary folders; the server is stopped at the end.
#include "publishing/upload/UploadJob.h"
#include "support/FtpServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "EndServer.h"
#include "RecordingReporter.h"

#include <cstdio>
#include <string>

namespace {

constexpr int FileCount = 200;
constexpr int FileBytes = 2048;
const QString User = QStringLiteral("bench");
const QString Password = QStringLiteral("bench-pass");

QStringList files;
int serverPort = 0;
QString serverRoot;

class QuietEvents : public UploadJobEvents
{
public:
    void stepChanged(UploadStep, const QString &) override {}
    void fileStarted(int, const QString &, qint64) override {}
    void bytesSent(qint64, qint64) override {}
    void logLine(const QString &) override {}
    bool confirmCreateFolder(const QString &) override { return true; }
};

void makeFiles(const QString &folder)
{
    for (int i = 0; i < FileCount; ++i) {
        const QString path = QStringLiteral("%1/page%2.html").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(FileBytes, char('a' + i % 26)));
        files << path;
    }
}

bool allArrived(const QString &folder)
{
    for (const QString &path : files)
        if (QFileInfo(serverRoot + QLatin1Char('/') + folder + QLatin1Char('/') + QFileInfo(path).fileName()).size()
            != FileBytes)
            return false;
    return true;
}

void OurUploadOf200Files(benchmark::State &state)
{
    const bool passive = state.range(0) != 0;
    const QString folder = passive ? QStringLiteral("ours-passive") : QStringLiteral("ours-active");
    QDir().mkpath(serverRoot + QLatin1Char('/') + folder);
    UploadRequest request;
    request.files = files;
    request.remoteFolder = folder;
    request.host = QStringLiteral("127.0.0.1");
    request.port = QString::number(serverPort);
    request.user = User;
    request.password = Password;
    request.passive = passive;
    QList<qint64> sizes;
    if (!UploadJob::Check(request, &sizes).isEmpty()) {
        state.SkipWithError("the request was refused");
        return;
    }
    for (auto _ : state) {
        UploadJob job(request, sizes);
        QuietEvents events;
        const UploadResult result = job.Run(events);
        if (result.outcome != UploadOutcome::Completed) {
            state.SkipWithError(("the upload failed: " + result.error.toStdString()).c_str());
            return;
        }
    }
    if (!allArrived(folder))
        state.SkipWithError("files are missing on the server");
    state.counters["files_per_s"] = benchmark::Counter(double(FileCount) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
// Argument 1: passive mode; 0: active mode.
BENCHMARK(OurUploadOf200Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same files sent by the curl program in one run: "-T {a,b,...}" uploads each into the folder
// over one connection. The login goes in a config file, never on the command line.
void CurlUploadOf200Files(benchmark::State &state)
{
    const bool passive = state.range(0) != 0;
    const QString folder = passive ? QStringLiteral("curl-passive") : QStringLiteral("curl-active");
    QDir().mkpath(serverRoot + QLatin1Char('/') + folder);
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("the curl program is not installed");
        return;
    }
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("curl.conf"));
    QFile configFile(config);
    if (!configFile.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the curl configuration cannot be written");
        return;
    }
    configFile.write("user = \"" + (User + QLatin1Char(':') + Password).toUtf8() + "\"\n");
    configFile.write("upload-file = \"{" + files.join(QLatin1Char(',')).toUtf8() + "}\"\n");
    configFile.write("url = \"ftp://127.0.0.1:" + QByteArray::number(serverPort) + '/' + folder.toUtf8() + "/\"\n");
    configFile.write(passive ? "ftp-pasv\n" : "ftp-port = \"-\"\n");
    configFile.write("silent\nshow-error\nfail\n");
    configFile.close();
    for (auto _ : state) {
        QProcess process;
        process.start(curl, {QStringLiteral("--config"), config});
        if (!process.waitForFinished(300000) || process.exitCode() != 0) {
            state.SkipWithError(("curl failed: " + process.readAllStandardError().toStdString()).c_str());
            return;
        }
    }
    if (!allArrived(folder))
        state.SkipWithError("files are missing on the server");
}
// Passive mode once only: the curl program of Debian 12 (libcurl 7.88) waits about a second before
// each passive data connection, so that run takes minutes.
BENCHMARK(CurlUploadOf200Files)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CurlUploadOf200Files)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir filesDir;
    QTemporaryDir serverDir;
    if (!filesDir.isValid() || !serverDir.isValid())
        return 1;
    makeFiles(filesDir.path());
    serverRoot = serverDir.path();

    QProcess server;
    // The server logs every command; nobody reads that, and a full pipe would stall the server.
    server.setStandardErrorFile(QProcess::nullDevice());
    serverPort = FtpServerProcess::Start(server, {QStringLiteral("--root"), serverRoot, QStringLiteral("--user"), User,
                                                  QStringLiteral("--password"), Password});
    if (serverPort == 0) {
        std::fprintf(stderr, "the FTP server did not start (python3-pyftpdlib installed?)\n");
        server.kill();
        server.waitForFinished(5000);
        return 1;
    }

    RecordingReporter reporter;
    reporter.RunAll(argc, argv);
    EndServer(server);

    const auto timeOf = [&reporter](const std::string &name) { return reporter.timeOf(name); };
    const double oursActive = timeOf("OurUploadOf200Files/0/iterations:3/real_time");
    const double oursPassive = timeOf("OurUploadOf200Files/1/iterations:3/real_time");
    const double curlActive = timeOf("CurlUploadOf200Files/0/iterations:3/real_time");
    const double curlPassive = timeOf("CurlUploadOf200Files/1/iterations:1/real_time");
    if (oursActive > 0 && curlActive > 0)
        std::printf("upload (active mode) / curl (active mode) time ratio: %.2f\n", oursActive / curlActive);
    if (oursPassive > 0 && curlPassive > 0)
        std::printf("upload (passive mode) / curl (passive mode) time ratio: %.2f\n", oursPassive / curlPassive);
    if (oursPassive > 0 && curlActive > 0)
        std::printf("upload (passive mode) / curl (active mode) time ratio: %.2f\n", oursPassive / curlActive);
    return 0;
}
