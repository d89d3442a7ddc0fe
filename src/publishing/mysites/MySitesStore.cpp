/*
 * Keeps each My Sites profile as a registry subkey of Key, named by the profile's key name, with
 * every value stored as a string and flags stored as "1" or "0". A password is either kept by
 * ProfilePasswords under an entry per key name, when SavePassword is set, or read back through
 * DecryptPassword. SaveServers writes the whole list and uses each profile's StoredKeyName to
 * notice renames and remove the old keys. Proxy settings live in their own key, ProxyKey, with the
 * password always scrambled.
 */
#include "publishing/mysites/MySitesStore.h"

#include "platform/RegistryStore.h"
#include "publishing/profiles/PasswordScrambler.h"
#include "publishing/profiles/ProfilePasswords.h"
#include "publishing/profiles/UploadSettings.h"

namespace MySites {

namespace {

QString rooted(const QString &path)
{
    // Every path given to TRegistry here is prefixed with a backslash.
    return QLatin1Char('\\') + path;
}

QString bookmarkName(int index)
{
    // Value names run "Bookmark 0", "Bookmark 1" and so on.
    return QStringLiteral("Bookmark ") + QString::number(index);
}

// A missing value or text that is not a number gives the default: " 8021 " reads as 8021, "abc" as
// the default.
int intValue(const TRegistry &registry, const QString &name, int defaultValue)
{
    if (!registry.ValueExists(name))
        return defaultValue;
    bool ok = false;
    const int value = registry.ReadString(name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QString passwordEntry(const QString &keyName)
{
    // One password entry per key name, so a profile saved under a new key name gets a new entry.
    return ProfilePasswords::EntryName(QStringLiteral("My Sites"), keyName);
}

// The values of the open profile key; the bookmarks only when asked.
PWServerData readProfile(const TRegistry &registry, const QString &keyName, bool withBookmarks)
{
    PWServerData data;
    data.StoredKeyName = keyName;
    data.HostName = registry.ReadString(QStringLiteral("HostName"));
    // Without an ItemName value, the host name doubles as the profile's name.
    data.ItemName = registry.ValueExists(QStringLiteral("ItemName")) ? registry.ReadString(QStringLiteral("ItemName"))
                                                                     : data.HostName;
    data.Username = registry.ReadString(QStringLiteral("Username"));
    data.HostDirName = registry.ReadString(QStringLiteral("HostDirName"));
    data.LocalDirName = registry.ReadString(QStringLiteral("LocalDirName"));
    data.Comment = registry.ReadString(QStringLiteral("Comment"));
    data.Port = intValue(registry, QStringLiteral("Port"), 21);
    data.Protocol = intValue(registry, QStringLiteral("Protocol"), 0);
    data.Timeout = intValue(registry, QStringLiteral("Timeout"), 60);
    data.Anonymous = FlagToBool(registry.ReadString(QStringLiteral("Anonymous")));
    data.PassiveMode = FlagToBool(registry.ReadString(QStringLiteral("PassiveMode")));
    data.SavePassword = FlagToBool(registry.ReadString(QStringLiteral("SavePassword")));
    const QString storedPassword = registry.ReadString(QStringLiteral("Password"));
    // SavePassword decides where the password comes from: the kept entry via Recall, or the stored
    // value through DecryptPassword.
    data.Password = data.SavePassword ? ProfilePasswords::Recall(passwordEntry(keyName), storedPassword)
                                      : DecryptPassword(storedPassword);
    data.Secure = FlagToBool(registry.ReadString(QStringLiteral("Secure")));
    data.UseNoop = FlagToBool(registry.ReadString(QStringLiteral("UseNoop")));
    if (withBookmarks)
        for (int index = 0;; ++index) {
            const QString bookmark = registry.ReadString(bookmarkName(index));
            if (bookmark.isEmpty())
                break;
            data.Bookmarks << bookmark;
        }
    return data;
}

bool writeProfile(TRegistry &registry, const QString &keyName, const PWServerData &data)
{
    // Turning off SavePassword drops the kept entry.
    if (!data.SavePassword)
        ProfilePasswords::Forget(passwordEntry(keyName));
    // Old bookmarks are removed first, from 0 up to the first empty one, so a shorter list leaves
    // none behind; a failed delete stops the write with false.
    for (int index = 0; !registry.ReadString(bookmarkName(index)).isEmpty(); ++index)
        if (!registry.DeleteValue(bookmarkName(index)))
            return false;
    // Password holds what Keep returns when the password is kept, and is empty otherwise.
    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("ItemName"), data.ItemName},
        {QStringLiteral("HostName"), data.HostName},
        {QStringLiteral("Username"), data.Username},
        {QStringLiteral("Port"), QString::number(data.Port)},
        {QStringLiteral("Timeout"), QString::number(data.Timeout)},
        {QStringLiteral("LocalDirName"), data.LocalDirName},
        {QStringLiteral("HostDirName"), data.HostDirName},
        {QStringLiteral("Anonymous"), BoolToFlag(data.Anonymous)},
        {QStringLiteral("PassiveMode"), BoolToFlag(data.PassiveMode)},
        {QStringLiteral("SavePassword"), BoolToFlag(data.SavePassword)},
        {QStringLiteral("Secure"), BoolToFlag(data.Secure)},
        {QStringLiteral("Comment"), data.Comment},
        {QStringLiteral("UseNoop"), BoolToFlag(data.UseNoop)},
        {QStringLiteral("Protocol"), QString::number(data.Protocol)},
        {QStringLiteral("Password"),
         data.SavePassword ? ProfilePasswords::Keep(passwordEntry(keyName), data.Password) : QString()},
    };
    for (const auto &[name, value] : values)
        if (!registry.WriteString(name, value))
            return false;
    for (int index = 0; index < data.Bookmarks.size(); ++index)
        if (!registry.WriteString(bookmarkName(index), data.Bookmarks.at(index)))
            return false;
    return true;
}

} // namespace

const QStringList &ConnectionTypes()
{
    // The position in this list is the value of Protocol: 0 is plain FTP and 1 is SFTP.
    static const QStringList types = {QStringLiteral("FTP"), QStringLiteral("SFTP"), QStringLiteral("FTP + SSL"),
                                      QStringLiteral("FTP + SSL + Data"), QStringLiteral("FTP + SSL Implicit")};
    return types;
}

bool UsesSecureProtocol(const PWServerData &data)
{
    // Anything other than plain FTP with Secure unset counts as secure.
    return data.Secure || data.Protocol != 0;
}

QString BoolToFlag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool FlagToBool(const QString &text)
{
    // Only exactly "1" is true: "true", "yes" or an empty string give false.
    return text == QLatin1String("1");
}

QString EncryptPassword(const QString &text)
{
    return EncodeProfilePassword(text, UploadSettings::ProfileScrambleKey());
}

QString DecryptPassword(const QString &text)
{
    return DecodeProfilePassword(text, UploadSettings::ProfileScrambleKey());
}

QStringList ServerNames()
{
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(rooted(Key)))
        return {};
    return registry.GetKeyNames();
}

PWServerData LoadServerData(const QString &name)
{
    TRegistry registry;
    // Only an existing subkey is read; otherwise a default profile comes back, whose empty
    // HostName the upload treats as no server.
    if (name.isEmpty() || !registry.OpenKeyReadOnly(rooted(Key)) || !registry.GetKeyNames().contains(name))
        return {};
    if (!registry.OpenKeyReadOnly(rooted(Key) + QLatin1Char('\\') + name))
        return {};
    // Bookmarks are not read here.
    return readProfile(registry, name, false);
}

std::vector<PWServerData> LoadServers()
{
    std::vector<PWServerData> servers;
    for (const QString &name : ServerNames()) {
        TRegistry registry;
        // A subkey that cannot be opened is left out of the list.
        if (registry.OpenKeyReadOnly(rooted(Key) + QLatin1Char('\\') + name))
            servers.push_back(readProfile(registry, name, true));
    }
    return servers;
}

QString KeyNameOf(const PWServerData &data, int position)
{
    // An unnamed profile at position 3 is saved as "Untitled 3".
    return data.ItemName.isEmpty() ? QStringLiteral("Untitled ") + QString::number(position) : data.ItemName;
}

bool SaveServers(std::vector<PWServerData> &servers, QString *error)
{
    TRegistry registry;
    // Only a failure to open the main key is reported; a profile that cannot be written is
    // skipped, and the call still returns true.
    if (!registry.OpenKey(rooted(Key), true)) {
        if (error)
            *error = QStringLiteral("Error 1: Could not save the server profiles.");
        return false;
    }
    QStringList written;
    for (int position = 0; position < int(servers.size()); ++position) {
        PWServerData &data = servers[size_t(position)];
        const QString keyName = KeyNameOf(data, position);
        // A name holding "\" would make a key path of several levels.
        if (keyName.contains(QLatin1Char('\\')))
            continue;
        const QString oldKey = data.StoredKeyName;
        // Renamed means that the profile was saved before under a different key name.
        const bool renamed = !oldKey.isEmpty() && oldKey != keyName;
        // Key names compare without regard to case: a change of case alone needs the key made anew.
        if (renamed && oldKey.compare(keyName, Qt::CaseInsensitive) == 0)
            DeleteServer(oldKey);
        TRegistry profile;
        if (!profile.OpenKey(rooted(Key) + QLatin1Char('\\') + keyName, true) || !writeProfile(profile, keyName, data))
            continue;
        written << keyName;
        // Otherwise the old key is deleted after the write, unless a key written earlier in this
        // pass has that name (compared without case), which happens when profiles trade names.
        if (renamed && !written.contains(oldKey, Qt::CaseInsensitive))
            DeleteServer(oldKey);
        // Updated only after a successful write, so a skipped profile keeps its old key name.
        data.StoredKeyName = keyName;
    }
    return true;
}

bool DeleteServer(const QString &keyName)
{
    // An empty name or one that would give a path of several levels is refused; otherwise the kept
    // password entry is forgotten before the key is deleted.
    if (keyName.isEmpty() || keyName.contains(QLatin1Char('\\')))
        return false;
    ProfilePasswords::Forget(passwordEntry(keyName));
    TRegistry registry;
    return registry.DeleteKey(rooted(Key) + QLatin1Char('\\') + keyName);
}

const QStringList &ProxyTypes()
{
    static const QStringList types = {QStringLiteral("Socks4"), QStringLiteral("Socks5"),
                                      QStringLiteral("Web Standard"), QStringLiteral("Relay"),
                                      QStringLiteral("Socks4a")};
    return types;
}

bool LoadProxySettings(ProxySettings &settings, QString *error)
{
    // Reset first, so a failure leaves every field at its default.
    settings = {};
    TRegistry registry;
    // Opened with creation allowed, so a missing key is made rather than reported.
    if (!registry.OpenKey(rooted(ProxyKey), true)) {
        if (error)
            *error = QStringLiteral("Error 4: Could not open the proxy data.");
        return false;
    }
    settings.HostName = registry.ReadString(QStringLiteral("proxyhostname"));
    settings.Login = registry.ReadString(QStringLiteral("proxylogin"));
    settings.Type = registry.ReadString(QStringLiteral("proxytype"));
    settings.Port = registry.ReadString(QStringLiteral("proxyport"));
    settings.Password = DecryptPassword(registry.ReadString(QStringLiteral("proxypassword")));
    return true;
}

bool SaveProxySettings(const ProxySettings &settings, QString *error)
{
    TRegistry registry;
    // The chain stops at the first failed step; values written before it stay written.
    const bool saved = registry.OpenKey(rooted(ProxyKey), true)
                       && registry.WriteString(QStringLiteral("proxyhostname"), settings.HostName)
                       && registry.WriteString(QStringLiteral("proxylogin"), settings.Login)
                       && registry.WriteString(QStringLiteral("proxytype"), settings.Type)
                       && registry.WriteString(QStringLiteral("proxyport"), settings.Port)
                       && registry.WriteString(QStringLiteral("proxypassword"), EncryptPassword(settings.Password));
    if (!saved && error)
        *error = QStringLiteral("Error 2: Could not save the proxy data.");
    return saved;
}

} // namespace MySites
