#include "FtpTestServer.h"

#include <QDeadlineTimer>

FtpTestServer::FtpTestServer(const Options &options)
{
    m_tree.makeDir(QStringLiteral("home"));
    QStringList arguments{QStringLiteral(VELVOR_SOURCE_DIR "/tests/publishing/ftp_server.py"),
                          QStringLiteral("--root"),
                          m_tree.path(QStringLiteral("home")),
                          QStringLiteral("--user"),
                          User,
                          QStringLiteral("--password"),
                          Password,
                          QStringLiteral("--perm"),
                          options.permissions};
    if (options.dropAfterBytes > 0)
        arguments << QStringLiteral("--drop-after") << QString::number(options.dropAfterBytes);
    if (options.bytesPerSecond > 0)
        arguments << QStringLiteral("--bytes-per-second") << QString::number(options.bytesPerSecond);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10000))
        return;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_port == 0) {
        m_process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        m_output += m_process.readAllStandardOutput();
        const qsizetype at = m_output.indexOf("LISTENING ");
        const qsizetype end = m_output.indexOf('\n', at);
        if (at >= 0 && end > at)
            m_port = m_output.mid(at + 10, end - at - 10).trimmed().toInt();
        if (m_process.state() != QProcess::Running)
            break;
    }
}

FtpTestServer::~FtpTestServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString FtpTestServer::output()
{
    m_process.waitForReadyRead(300);
    m_output += m_process.readAllStandardOutput();
    return QString::fromUtf8(m_output + m_process.readAllStandardError());
}
