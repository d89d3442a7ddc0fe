#pragma once
// A real FTP server (pyftpdlib, run by /usr/bin/python3) on 127.0.0.1 and a free port, serving a
// private temporary folder to one user. Stopped when the object goes.
#include "support/TempTree.h"

#include <QProcess>
#include <QString>
#include <QStringList>

class FtpTestServer
{
public:
    struct Options {
        QString permissions = QStringLiteral("elradfmwMT"); // pyftpdlib's permission letters
        qint64 dropAfterBytes = 0;                          // break the connection off mid-upload
        qint64 diskFullAfterBytes = 0;                      // the disk fills up mid-upload
        int diskFullReply = 426;                            // and the server says so with this code
        qint64 bytesPerSecond = 0;                          // read uploads slowly
        QStringList readOnlyFolders;                        // made below home; the user may only read there
    };
    static inline const QString User = QStringLiteral("webmaster");
    static inline const QString Password = QStringLiteral("s3cret pass:@/");

    explicit FtpTestServer(const Options &options);
    FtpTestServer() : FtpTestServer(Options{}) {}
    ~FtpTestServer();

    bool isListening() const { return m_port > 0; }
    int port() const { return m_port; }
    // The server's files: relative paths below the user's home folder.
    QByteArray read(const QString &relative) const { return m_tree.read("home/" + relative); }
    bool exists(const QString &relative) const { return m_tree.exists("home/" + relative); }
    // The size of a file of the server as it stands now (-1 when there is none).
    qint64 size(const QString &relative) const;
    QString makeDir(const QString &relative) const { return m_tree.makeDir("home/" + relative); }
    // What the server printed, for failure messages.
    QString output();
    // The server's log so far: every command received ("<- DELE /x"; the password masked), every
    // reply ("-> 550 ...") and the end of every transfer ("STOR /x completed=0 bytes=123 ...").
    QString log() const;

private:
    TempTree m_tree;
    QProcess m_process;
    int m_port = 0;
    QByteArray m_output;
};
