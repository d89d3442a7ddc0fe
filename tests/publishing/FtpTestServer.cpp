/*
 * Starts the helper FTP server process with arguments built from the Options, and stops it when
 * the object is destroyed. The TempTree holds both the served home folder and server.log, so every
 * access to the server's files prefixes "home/". Standard output is kept across calls in m_output.
 */
#include "FtpTestServer.h"

#include "support/FtpServerProcess.h"

#include <QFileInfo>

FtpTestServer::FtpTestServer(const Options &options)
{
    // home is created first because its path goes into the arguments as --root.
    m_tree.makeDir(QStringLiteral("home"));
    QStringList arguments{QStringLiteral("--root"),     m_tree.path(QStringLiteral("home")),
                          QStringLiteral("--user"),     User,
                          QStringLiteral("--password"), Password,
                          QStringLiteral("--perm"),     options.permissions,
                          QStringLiteral("--log"),      m_tree.path(QStringLiteral("server.log"))};
    // Each read-only folder is created below home before the start, and is named to the server by
    // its path relative to home.
    for (const QString &folder : options.readOnlyFolders) {
        m_tree.makeDir("home/" + folder);
        arguments << QStringLiteral("--read-only") << folder;
    }
    // A value of zero or less leaves its option out. --disk-full-reply is passed only together
    // with --disk-full-after.
    if (options.dropAfterBytes > 0)
        arguments << QStringLiteral("--drop-after") << QString::number(options.dropAfterBytes);
    if (options.diskFullAfterBytes > 0)
        arguments << QStringLiteral("--disk-full-after") << QString::number(options.diskFullAfterBytes)
                  << QStringLiteral("--disk-full-reply") << QString::number(options.diskFullReply);
    if (options.bytesPerSecond > 0)
        arguments << QStringLiteral("--bytes-per-second") << QString::number(options.bytesPerSecond);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // The returned value is kept as the port. isListening counts any value above zero as a running
    // server.
    m_port = FtpServerProcess::Start(m_process, arguments, &m_output);
}

FtpTestServer::~FtpTestServer()
{
    // terminate asks the process to end. kill follows only if it has not finished within five
    // seconds.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

qint64 FtpTestServer::size(const QString &relative) const
{
    const QFileInfo file(m_tree.path("home/" + relative));
    return file.exists() ? file.size() : -1;
}

QString FtpTestServer::log() const
{
    return QString::fromUtf8(m_tree.read(QStringLiteral("server.log")));
}

QString FtpTestServer::output()
{
    // Waits up to 300 ms for more output. Standard output accumulates in m_output, while standard
    // error is read afresh on each call and is not kept.
    m_process.waitForReadyRead(300);
    m_output += m_process.readAllStandardOutput();
    return QString::fromUtf8(m_output + m_process.readAllStandardError());
}
