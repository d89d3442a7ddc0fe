/*
 * Chooses between the desktop keyring and a scrambled value in the profile store. Every function
 * but EntryName asks DesktopKeyring::IsAvailable afresh on each call.
 */
#include "publishing/profiles/ProfilePasswords.h"

#include "platform/DesktopKeyring.h"
#include "publishing/profiles/PasswordScrambler.h"
#include "publishing/profiles/UploadSettings.h"

namespace ProfilePasswords {

QString EntryName(const QString &store, const QString &profileName)
{
    return store + u'\\' + profileName.toLower();
}

QString Keep(const QString &entry, const QString &password)
{
    if (DesktopKeyring::IsAvailable()) {
        if (password.isEmpty()) {
            DesktopKeyring::DeleteSecret(entry);
            return {};
        }
        // When the keyring refuses the secret, the password falls through to the scrambled stored
        // value.
        if (DesktopKeyring::StoreSecret(entry, password))
            return {};
    }
    return EncodeProfilePassword(password, UploadSettings::ProfileScrambleKey());
}

QString Recall(const QString &entry, const QString &storedValue)
{
    // A non-empty stored value is decoded even while a keyring is running, so a password kept
    // scrambled is still read. An empty value with no keyring decodes to an empty password.
    if (!storedValue.isEmpty() || !DesktopKeyring::IsAvailable())
        return DecodeProfilePassword(storedValue, UploadSettings::ProfileScrambleKey());
    return DesktopKeyring::ReadSecret(entry).value_or(QString());
}

void Forget(const QString &entry)
{
    if (DesktopKeyring::IsAvailable())
        DesktopKeyring::DeleteSecret(entry);
}

QString WhereKept()
{
    return DesktopKeyring::IsAvailable()
               ? QStringLiteral("Passwords are kept in the desktop keyring.")
               : QStringLiteral(
                   "No desktop keyring is running: passwords are kept scrambled in your own settings file.");
}

} // namespace ProfilePasswords
