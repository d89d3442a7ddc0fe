/*
 * Reads and writes server profiles through TRegistry, with one short-lived registry object per
 * call. Reads open the profile's key read-only, and writes create the key. Every path goes through
 * profileKey, so a name that cannot be a key reads as a missing profile and cannot be saved.
 * Passwords pass through ProfilePasswords under an entry named after the profile, so saving,
 * renaming and deleting keep that entry in step with the key. LoginFault and the nickname filters
 * stand apart and touch no store.
 */
#include "publishing/profiles/ServerProfiles.h"

#include "platform/RegistryStore.h"
#include "publishing/profiles/ProfilePasswords.h"

namespace ServerProfiles {

namespace {

// These are the value names inside a profile key; Yes and No are the only texts ever written for
// Passive.
const QString Username = QStringLiteral("Username");
const QString Password = QStringLiteral("Password");
const QString Host = QStringLiteral("Host");
const QString Port = QStringLiteral("Port");
const QString Passive = QStringLiteral("Passive");
const QString DirCount = QStringLiteral("DirCount");
const QString Yes = QStringLiteral("yes");
const QString No = QStringLiteral("no");

QString passwordEntry(const QString &name)
{
    // The password entry follows the nickname, so a rename stores the password under the new name,
    // and the old entry is dropped along with the old key.
    return ProfilePasswords::EntryName(QStringLiteral("Server Profiles"), name);
}

QString folderValue(int index)
{
    // Folder value names count from zero: index 0 gives "Dir0" and index 9 gives "Dir9".
    return QStringLiteral("Dir") + QString::number(index);
}

// The key path of a profile; empty for a name that cannot be one key.
QString profileKey(const QString &name)
{
    // A backslash would open a subkey, and an empty name would name the parent key that holds all
    // profiles, so both are refused. For "Work" the path is a backslash, then Key, then "Work".
    if (name.isEmpty() || name.contains(u'\\'))
        return {};
    return u'\\' + Key + name;
}

QString upToNul(const QString &text)
{
    // Text stored with an embedded NUL is cut there, so "abc", NUL, "def" reads as "abc".
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// The open key's value, or the default when it is missing.
QString entry(const TRegistry &registry, const QString &valueName, const QString &defaultValue)
{
    // Only a missing value takes the default; a value stored empty reads as empty, so an empty
    // Port stays empty rather than becoming "21".
    return registry.ValueExists(valueName) ? upToNul(registry.ReadString(valueName)) : defaultValue;
}

// The number of folders to read: a count that is not a whole number reads as none.
int folderCount(const QString &text)
{
    bool ok = false;
    // The text is trimmed and read in base 10: " 5 " gives 5, "5x" or "-3" give 0, and 20000 is
    // cut down to MaxFolders.
    const int count = text.trimmed().toInt(&ok, 10);
    if (!ok || count < 0)
        return 0;
    return std::min(count, MaxFolders);
}

bool failWith(const TRegistry &registry, const QString &what, QString *error)
{
    // The message is the caller's sentence, then a space, then the store's own last error.
    if (error)
        *error = what + u' ' + registry.LastError();
    return false;
}

} // namespace

QStringList ListProfileNames()
{
    TRegistry registry;
    // When there is no profiles key at all, the result is an empty list rather than a failure.
    if (!registry.OpenKeyReadOnly(u'\\' + Key))
        return {};
    return registry.GetKeyNames();
}

ServerProfile LoadServerProfile(const QString &name)
{
    ServerProfile profile;
    profile.name = name;
    TRegistry registry;
    const QString key = profileKey(name);
    // The name is set before the key check, so even a missing or impossible profile comes back
    // under the asked name with the struct's defaults.
    if (key.isEmpty() || !registry.OpenKeyReadOnly(key))
        return profile;
    profile.username = entry(registry, Username, {});
    profile.password = ProfilePasswords::Recall(passwordEntry(name), entry(registry, Password, {}));
    profile.host = entry(registry, Host, {});
    profile.port = entry(registry, Port, QStringLiteral("21"));
    // Only exactly "yes" turns passive mode on; "Yes" or "1" read as off.
    profile.passive = entry(registry, Passive, No) == Yes;
    const int count = folderCount(entry(registry, DirCount, QStringLiteral("0")));
    // Unlike ListProfileFolders, a missing DirN here still adds an empty folder, so the list
    // always holds DirCount entries, up to MaxFolders.
    for (int index = 0; index < count; ++index)
        profile.folders << entry(registry, folderValue(index), {});
    return profile;
}

QStringList ListProfileFolders(const QString &profile)
{
    TRegistry registry;
    const QString key = profileKey(profile);
    if (key.isEmpty() || !registry.OpenKeyReadOnly(key))
        return {};
    QStringList folders;
    const int count = folderCount(entry(registry, DirCount, QStringLiteral("0")));
    // The loop stops at the first gap: with DirCount 3 and only Dir0 and Dir2 stored, one folder
    // is listed.
    for (int index = 0; index < count && registry.ValueExists(folderValue(index)); ++index)
        folders << entry(registry, folderValue(index), {});
    return folders;
}

QString ReadProfileEntry(const QString &profile, const QString &valueName, const QString &defaultValue)
{
    TRegistry registry;
    const QString key = profileKey(profile);
    if (key.isEmpty() || !registry.OpenKeyReadOnly(key))
        return defaultValue;
    return entry(registry, valueName, defaultValue);
}

bool SaveServerProfile(const ServerProfile &profile, const QString &oldName, QString *error)
{
    const QString key = profileKey(profile.name);
    if (key.isEmpty()) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be the name of a server profile.").arg(profile.name);
        return false;
    }
    const QString cannotSave = QStringLiteral("The server profile \"%1\" could not be saved.").arg(profile.name);
    // The old name is compared without regard to case, as profile names are, so renaming "work" to
    // "Work" counts as the same key.
    const bool sameKey = profile.name.compare(oldName, Qt::CaseInsensitive) == 0;
    // A profile that only changes the case of its name is replaced in place; any other rename
    // writes the new profile before the old one goes, so a failure loses neither.
    if (!oldName.isEmpty() && sameKey && !DeleteServerProfile(oldName, error))
        return false;
    TRegistry registry;
    // The second argument creates the key when it does not exist yet.
    if (!registry.OpenKey(key, true))
        return failWith(registry, cannotSave, error);
    // Every value is stored as a string: the flag as yes or no, and the count as its decimal text.
    const QList<std::pair<QString, QString>> values{
        {Username, profile.username},
        {Password, ProfilePasswords::Keep(passwordEntry(profile.name), profile.password)},
        {Host, profile.host},
        {Port, profile.port},
        {Passive, profile.passive ? Yes : No},
        {DirCount, QString::number(profile.folders.size())},
    };
    for (const auto &[valueName, value] : values) {
        if (!registry.WriteString(valueName, value))
            return failWith(registry, cannotSave, error);
    }
    for (int index = 0; index < profile.folders.size(); ++index) {
        if (!registry.WriteString(folderValue(index), profile.folders[index]))
            return failWith(registry, cannotSave, error);
    }
    // This is reached only after every value is written; if deleting the old name fails, false is
    // returned although the new profile is already stored.
    if (!oldName.isEmpty() && !sameKey)
        return DeleteServerProfile(oldName, error);
    return true;
}

bool DeleteServerProfile(const QString &name, QString *error)
{
    TRegistry registry;
    const QString key = profileKey(name);
    // The password entry is dropped whenever the name can be a key, before deleting the key itself
    // is tried.
    if (!key.isEmpty())
        ProfilePasswords::Forget(passwordEntry(name));
    if (!key.isEmpty() && registry.DeleteKey(key))
        return true;
    // A key that is already gone counts as deleted, so deleting the same profile twice succeeds.
    if (!key.isEmpty() && !registry.KeyExists(key))
        return true; // nothing to delete
    // A name that cannot be a key also ends here as a failure.
    return failWith(registry, QStringLiteral("The server profile \"%1\" could not be deleted.").arg(name), error);
}

bool IsNicknameCharAllowed(QChar c)
{
    static const QString forbidden = QStringLiteral("\"*/:?\\|\u2039\u203A");
    // One character is checked against the forbidden set by exact match, with no case folding.
    return !forbidden.contains(c);
}

QString WithoutForbiddenNicknameChars(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    // Forbidden characters are dropped and the rest kept in order, so "a:b?c" becomes "abc".
    for (const QChar c : text) {
        if (IsNicknameCharAllowed(c))
            kept += c;
    }
    return kept;
}

} // namespace ServerProfiles

namespace {

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

} // namespace

QString ServerProfiles::LoginFault(const QString &user, const QString &password, bool *inUserName)
{
    // The user name is checked first: when both hold a line break, only the user name's fault is
    // returned and *inUserName is true.
    const bool userFaulty = holdsLineBreak(user);
    if (inUserName)
        *inUserName = userFaulty;
    if (userFaulty)
        return QStringLiteral("The user name contains a line break.");
    if (holdsLineBreak(password))
        return QStringLiteral("The password contains a line break.");
    return {};
}
