/*
 * Launches the FTP script under Python and reads its standard output until a LISTENING line gives
 * the port, with every wait drawn from one deadline.
 */
#include "support/FtpServerProcess.h"

#include <QDeadlineTimer>

namespace FtpServerProcess {

int Start(QProcess &process, const QStringList &arguments, QByteArray *output)
{
    const QDeadlineTimer deadline(StartDeadlineMs);
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(VELVOR_SOURCE_DIR "/tests/publishing/ftp_server.py")} + arguments);
    // Each wait is at least 1 ms, so a deadline that has just run out never passes a timeout of
    // zero or below to QProcess.
    if (!process.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1))))
        return 0;
    QByteArray printed;
    int port = 0;
    // A wait that ends without output only means that the server is still starting.
    while (port == 0 && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        printed += process.readAllStandardOutput();
        // The port is the text between "LISTENING " (10 characters) and the next newline;
        // "LISTENING 2121\n" gives 2121, and a line not yet complete keeps the loop reading.
        const qsizetype at = printed.indexOf("LISTENING ");
        const qsizetype end = printed.indexOf('\n', at);
        if (at >= 0 && end > at)
            port = printed.mid(at + 10, end - at - 10).trimmed().toInt();
    }
    // Appended even when the port is 0, so the caller can show what the server printed before it
    // failed.
    if (output)
        *output += printed;
    return port;
}

} // namespace FtpServerProcess
