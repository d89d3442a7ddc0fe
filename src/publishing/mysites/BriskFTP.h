#pragma once
// Lists, chooses and uploads to the My Sites profiles, for the site-map generator.
#include "publishing/mysites/MySitesStore.h"
#include "publishing/profiles/ServerProfiles.h"

#include <QString>
#include <QStringList>

class TBriskFTP
{
public:
    QString ServerDialogOKButtonCaption = QStringLiteral("OK");
    QString SelectedServerName;
    PWServerData SelectedServer;

    // The key names of the My Sites store, read anew.
    QStringList ServerNames() const { return MySites::ServerNames(); }

    // The My Sites dialog; on a choice the selected profile is loaded.
    bool SelectServer(QString &name);
    // Uploads the files into RemoteFolder of the selected profile's server, with the profile's own
    // host, port, user, password and passive mode. RemoteFolder lies below the profile's initial
    // host folder (unless it starts with "/"); empty, the files go into that folder. True exactly when every file was sent. False
    // without sending for a profile that is missing or without host, and for one that asks for a
    // secure connection, which is refused with a message rather than sent in clear.
    bool UploadFiles(const QStringList &files, const QString &remoteFolder);

    bool HasServer() const { return m_hasServer; }

private:
    bool m_hasServer = false;
};

// The connection values of a My Sites profile as the upload takes them.
ServerProfile UploadProfileOf(const PWServerData &data);
