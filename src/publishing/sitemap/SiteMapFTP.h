#pragma once
// "FTP Upload": the My Sites profile and the remote folder a site map goes to.
#include "platform/DialogBase.h"

class TBriskFTP;
class TMapProfile;
class TSiteMapServerChoice;

class TfrmSiteMapFTP : public DialogBase
{
    Q_OBJECT
public:
    TfrmSiteMapFTP(TBriskFTP &ftp, QWidget *parent = nullptr);

    TSiteMapServerChoice *serverChoice;
    QPushButton *btnUpload;

    void fill(const TMapProfile &profile);
    // "Upload" is there exactly while a server is chosen.
    void updateUploadEnabled();
};

// On "Upload" the profile's ServerName and ServerDir take the choice (marking the profile modified when
// they change); true exactly then.
bool SelectUploadServer(TMapProfile &profile, TBriskFTP &ftp);
