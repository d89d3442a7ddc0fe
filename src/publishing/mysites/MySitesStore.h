#pragma once
// The "My Sites" server profiles, a store of their own in the registry store of the current user,
// beside (and independent of) the editor's server profiles: one key per profile below
// MySites::Key, named by its ItemName ("Untitled <position>" when that is empty), all values
// strings: integers in decimal, flags "1" or "0" (only "1" reads as true), the password (only with
// SavePassword) where ProfilePasswords keeps it: the desktop keyring, or the profiles' scrambled
// stored form (PasswordScrambler, with the key of the upload settings) when none runs, and
// the bookmarks as "Bookmark 0", "Bookmark 1", ... up to the first missing or empty one.
//
// Also the proxy settings of the publishing dialogs, a key of their own.
#include <QString>
#include <QStringList>

#include <vector>

struct PWServerData {
    QString ItemName;
    QString HostName;
    QString Username;
    QString Password; // plain, in memory only
    QString HostDirName;
    QString LocalDirName;
    QString Comment;
    int Port = 0;
    int Protocol = 0; // index into MySites::ConnectionTypes()
    int Timeout = 0;  // seconds
    bool Anonymous = false;
    bool PassiveMode = true;
    bool SavePassword = false;
    bool Secure = false;
    bool UseNoop = false; // "Stay Connected"
    QStringList Bookmarks;
    // The key the record was read from; a save under another name removes it, so that a renamed
    // profile never stays behind under its old name.
    QString StoredKeyName;

    bool operator==(const PWServerData &) const = default;
};

namespace MySites {

inline const QString Key = QStringLiteral("Software\\Velvor Software\\Internet\\Profiles");
inline const QString ProxyKey = QStringLiteral("Software\\Velvor Software\\Internet\\Proxy");

// "FTP", "SFTP", "FTP + SSL", "FTP + SSL + Data", "FTP + SSL Implicit", by Protocol index.
const QStringList &ConnectionTypes();
// True for a profile that must not be reached in clear: a protocol other than plain FTP, or Secure.
bool UsesSecureProtocol(const PWServerData &data);

// "1" or "0"; read back as true exactly for "1".
QString BoolToFlag(bool value);
bool FlagToBool(const QString &text);

QString EncryptPassword(const QString &text);
QString DecryptPassword(const QString &text);

// The key names of the store, in the store's order; empty when it cannot be opened.
QStringList ServerNames();
// The profile whose key is named exactly Name (letter case counts), without its bookmarks; a new
// empty record when the store or the profile is missing (callers test HostName).
PWServerData LoadServerData(const QString &name);
// Every profile with its bookmarks, in the store's order.
std::vector<PWServerData> LoadServers();
// Writes every profile in list order (see the header comment); a profile that fails is skipped.
// False with the message "Error 1: Could not save the server profiles." when the store cannot be
// opened, and nothing is written. Records written get their StoredKeyName.
bool SaveServers(std::vector<PWServerData> &servers, QString *error);
// Removes a profile's key with all its values.
bool DeleteServer(const QString &keyName);
// The key name a record is saved under at this list position.
QString KeyNameOf(const PWServerData &data, int position);

struct ProxySettings {
    QString HostName;
    QString Login;
    QString Password; // plain, in memory only
    QString Type;     // one of ProxyTypes(), or empty
    QString Port;     // decimal text
    bool operator==(const ProxySettings &) const = default;
};
// "Socks4", "Socks5", "Web Standard", "Relay", "Socks4a".
const QStringList &ProxyTypes();
// False with "Error 4: Could not open the proxy data." when the key cannot be opened or made.
bool LoadProxySettings(ProxySettings &settings, QString *error);
// False with "Error 2: Could not save the proxy data." when the key cannot be opened or made.
bool SaveProxySettings(const ProxySettings &settings, QString *error);

} // namespace MySites
