#pragma once
// Logins that carry a second FTP command after a line break (CR, LF or CR LF), in the user name or
// in the password, with the message that refuses each.
#include <QList>
#include <QString>

struct LoginWithLineBreak {
    const char *name;
    QString user;
    QString password;
    QString expected;
    bool inUserName;
};

inline QList<LoginWithLineBreak> LoginsWithLineBreaks(const QString &user, const QString &password,
                                                      const QString &command = QStringLiteral("DELE /up/victim.txt"))
{
    const QString userFault = QStringLiteral("The user name contains a line break.");
    const QString passwordFault = QStringLiteral("The password contains a line break.");
    return {
        {"user, CR", user + "\r" + command, password, userFault, true},
        {"user, LF", user + "\n" + command, password, userFault, true},
        {"user, CR LF", user + "\r\n" + command, password, userFault, true},
        {"password, CR", user, password + "\r" + command, passwordFault, false},
        {"password, LF", user, password + "\n" + command, passwordFault, false},
        {"password, CR LF", user, password + "\r\n" + command, passwordFault, false},
    };
}
