#pragma once
// Starts the test FTP server (tests/publishing/ftp_server.py, pyftpdlib run by /usr/bin/python3) on
// 127.0.0.1 and waits for the port it listens on. One wait for the tests and the benchmarks: the
// whole deadline applies, however long a busy machine takes to start Python and load pyftpdlib.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace FtpServerProcess {

// How long the server may take to start listening.
constexpr int StartDeadlineMs = 15000;

// Starts the server with the script's arguments (--root, --user, ...) in process, set up by the
// caller (channels, files). The port it listens on, or 0 when it did not start within the deadline
// or ended; output receives what it printed on its standard output meanwhile.
int Start(QProcess &process, const QStringList &arguments, QByteArray *output = nullptr);

} // namespace FtpServerProcess
