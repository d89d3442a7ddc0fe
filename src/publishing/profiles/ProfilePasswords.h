#pragma once
// Where the passwords of the server profiles (the editor's own and My Sites) are kept: in the
// desktop keyring when a secret service answers, and then the profile's "Password" value in the
// registry store stays empty; otherwise in that value, in PasswordScrambler's stored form with the
// key of the upload settings, in the store file that only its owner can read.
//
// An entry is named by the store and the profile's name in lower case (profile names compare
// without regard to letter case), e.g. "My Sites\\example".
#include <QString>

namespace ProfilePasswords {

QString EntryName(const QString &store, const QString &profileName);

// Keeps the password and returns what the registry store's "Password" value must hold.
QString Keep(const QString &entry, const QString &password);
// The password of a profile from its stored value, or from the keyring when that value is empty.
QString Recall(const QString &entry, const QString &storedValue);
// Removes the keyring entry, if any.
void Forget(const QString &entry);

// One sentence for the dialogs that take a password: where it will be kept.
QString WhereKept();

} // namespace ProfilePasswords
