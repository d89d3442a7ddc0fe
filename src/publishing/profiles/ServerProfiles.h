#pragma once
// The editor's own FTP server profiles, kept in the registry store of the current user below
// ServerProfiles::Key: one key per profile, named by its nickname (names compare without regard
// to letter case), holding string values:
//   Username, Password (see ProfilePasswords: empty when the desktop keyring keeps it), Host, Port (as typed, default "21"),
//   Passive ("yes" or "no"; on only for exactly "yes"), DirCount and Dir0, Dir1, ... (the remote
//   folders in list order).
// Readers take a value up to its first NUL; a missing value reads as its default. Folder values
// beyond DirCount are never read.
#include <QString>
#include <QStringList>

struct ServerProfile {
    QString name;
    QString username;
    QString password; // plain, in memory only
    QString host;
    QString port = QStringLiteral("21");
    bool passive = false;
    QStringList folders;
};

namespace ServerProfiles {

inline const QString Key = QStringLiteral("Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\");

// At most this many folders are read from one profile, whatever its DirCount says.
inline constexpr int MaxFolders = 10000;

// The nicknames, in the order the store lists its keys.
QStringList ListProfileNames();
// The profile's values; a missing profile or value reads as the defaults.
ServerProfile LoadServerProfile(const QString &name);
// The profile's remote folders for the upload menu: DirCount of them, but never more than the
// folder values stored one after the other from Dir0 (a count larger than what was written lists
// only the folders that exist).
QStringList ListProfileFolders(const QString &profile);
// One value of a profile, up to its first NUL; Default when the profile or the value is missing.
QString ReadProfileEntry(const QString &profile, const QString &valueName, const QString &defaultValue);

// Writes the profile under its name. With an old name, the profile of that name goes with all its
// values (a rename). False when the store refuses; *error then says why.
bool SaveServerProfile(const ServerProfile &profile, const QString &oldName, QString *error);
// Deletes the profile with all its values. False when the store refuses; *error then says why.
bool DeleteServerProfile(const QString &name, QString *error);

// Why the login cannot go to an FTP server, or empty when it can: a user name or password holding
// a line break (CR or LF) would end its command early and send the rest as a command of its own.
// Every place that takes a login (the profile dialogs, and every upload before it connects) asks here.
// *inUserName, when given, tells whether the fault is the user name's (else the password's).
QString LoginFault(const QString &user, const QString &password, bool *inUserName = nullptr);

// Characters a nickname cannot hold (they would break the key path or a file name):
// " * / : ? \ | and the single angle quotation marks.
bool IsNicknameCharAllowed(QChar c);
QString WithoutForbiddenNicknameChars(const QString &text);

} // namespace ServerProfiles
