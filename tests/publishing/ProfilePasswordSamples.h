/*
 * Builds a server profile and a My Sites entry that share one password. It also reads back the raw
 * strings the registry store holds, so tests can compare what is kept with the encoded form. The
 * store key paths and entry names are set here once for the tests that use them.
 */
#pragma once
// Sample server profiles with a password, and the raw values the store keeps for them.
#include "platform/RegistryStore.h"
#include "publishing/mysites/MySitesStore.h"
#include "publishing/profiles/ProfilePasswords.h"
#include "publishing/profiles/ServerProfiles.h"

#include <QFile>

namespace ProfilePasswordSamples {

inline const QString ServerProfilesPath = QStringLiteral("\\Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\");
inline const QString MySitesPath = QLatin1Char('\\') + MySites::Key + QLatin1Char('\\');
// Mixes non-ASCII letters with quotes, an equals sign and "$(", so the round trip covers more than
// plain ASCII words.
inline const QString Secret = QString::fromUtf8("pässwörd = \"x\" $(y)");

inline QString stored(const QString &keyPath, const QString &value)
{
    TRegistry registry;
    // Base64 output never holds angle brackets, so neither marker can pass for a stored password.
    // The two markers tell a missing key from a missing value.
    if (!registry.OpenKeyReadOnly(keyPath))
        return QStringLiteral("<no key>");
    return registry.ValueExists(value) ? registry.ReadString(value) : QStringLiteral("<missing>");
}

inline QByteArray storeFile()
{
    QFile file(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER));
    // The whole raw file, or empty if it cannot be opened, for searching for the plain password.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline ServerProfile profileNamed(const QString &name)
{
    ServerProfile profile;
    profile.name = name;
    profile.username = QStringLiteral("me");
    profile.password = Secret;
    profile.host = QStringLiteral("ftp.example.com");
    return profile;
}

inline PWServerData siteNamed(const QString &name)
{
    PWServerData data;
    data.ItemName = name;
    data.HostName = QStringLiteral("ftp.example.com");
    data.Username = QStringLiteral("me");
    data.Password = Secret;
    data.SavePassword = true;
    return data;
}

inline QString serverEntry(const QString &name)
{
    return ProfilePasswords::EntryName(QStringLiteral("Server Profiles"), name);
}

inline QString siteEntry(const QString &name)
{
    return ProfilePasswords::EntryName(QStringLiteral("My Sites"), name);
}

} // namespace ProfilePasswordSamples
