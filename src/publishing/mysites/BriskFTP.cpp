/*
 * Loads the profile chosen in the My Sites dialog and uploads files with that profile's connection
 * values. Before every upload the profile is read again from the store, so changes saved since the
 * choice are used. A profile that names a secure connection is refused before anything is sent.
 */
#include "publishing/mysites/BriskFTP.h"

#include "platform/PromptService.h"
#include "publishing/mysites/MySitesForm.h"
#include "publishing/profiles/ServerProfiles.h"
#include "publishing/upload/FtpAddress.h"
#include "publishing/upload/UploadFileForm.h"

// The port is passed on as text, for example 21 becomes "21"; the profile's initial host folder is
// not part of this and is applied by UploadFiles.
ServerProfile UploadProfileOf(const PWServerData &data)
{
    ServerProfile profile;
    profile.name = data.ItemName;
    profile.host = data.HostName;
    profile.port = QString::number(data.Port);
    profile.username = data.Username;
    profile.password = data.Password;
    profile.passive = data.PassiveMode;
    return profile;
}

bool TBriskFTP::SelectServer(QString &name)
{
    if (!ShowMySites(ServerDialogOKButtonCaption, name))
        return false;
    // The name is kept so that UploadFiles can reload the profile by name; a name that is not in
    // the store loads an empty profile, which leaves m_hasServer false.
    SelectedServerName = name;
    SelectedServer = MySites::LoadServerData(name);
    m_hasServer = !SelectedServer.HostName.isEmpty();
    return true;
}

bool TBriskFTP::UploadFiles(const QStringList &files, const QString &remoteFolder)
{
    // Reloaded on each call rather than taken from SelectServer's copy, so edits saved in between
    // count.
    SelectedServer = MySites::LoadServerData(SelectedServerName);
    m_hasServer = !SelectedServer.HostName.isEmpty();
    if (!m_hasServer)
        return false;
    if (MySites::UsesSecureProtocol(SelectedServer)) {
        // The message names the connection type: index 1 when Secure is set, else Protocol; a
        // Protocol outside the list falls back to the name at index 1.
        AskQuestion(QStringLiteral("The site profile \"%1\" asks for a secure connection (%2), which uploads do not "
                                   "offer; nothing was sent.")
                        .arg(SelectedServerName,
                             MySites::ConnectionTypes().value(SelectedServer.Secure ? 1 : SelectedServer.Protocol,
                                                              MySites::ConnectionTypes().at(1))),
                    QStringLiteral("Warning"), PromptButton::Ok, PromptIcon::Warning);
        return false;
    }
    // The profile's initial host folder is where the remote folder starts, as for every connection
    // made with the profile.
    return UploadFileList(files, UploadProfileOf(SelectedServer),
                          FtpAddress::FolderWithin(SelectedServer.HostDirName, remoteFolder));
}
