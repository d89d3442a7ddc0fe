#pragma once
// A session bus and an unlocked keyring of the test's own, in a private folder: started for one
// test, stopped with it. The bus offers no service activation, so nothing of the real session is
// ever started; the program under test reaches the keyring through DBUS_SESSION_BUS_ADDRESS,
// which points at this bus while the fixture lives.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SessionKeyring
{
public:
    SessionKeyring();
    ~SessionKeyring();
    SessionKeyring(const SessionKeyring &) = delete;
    SessionKeyring &operator=(const SessionKeyring &) = delete;

    // Empty when both are running; else what failed.
    QString error() const { return m_error; }

private:
    bool startBus();
    bool startKeyring();
    bool secretServiceOwned() const;

    QTemporaryDir m_folder;
    QProcess m_bus;
    QProcess m_keyring;
    QByteArray m_address;
    QByteArray m_previousAddress;
    QString m_error;
};
