#pragma once
// The choice of the My Sites profile and remote folder a site map is uploaded to: the server list, the
// folder box and the button that opens My Sites to edit or add a server.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class TBriskFTP;

class TSiteMapServerChoice : public QWidget
{
    Q_OBJECT
public:
    TSiteMapServerChoice(TBriskFTP &ftp, const QString &editCaption, QWidget *parent = nullptr);

    QComboBox *cboServer;
    QLineEdit *editRemoteUploadDir;
    QPushButton *btnEditServer;

    // The list from My Sites, the folder box, and the entry named serverName (none when not listed).
    void fill(const QString &serverName, const QString &serverDir);
    // The selected entry's text; empty when none is selected.
    QString serverName() const;
    // My Sites; after a choice the list is refilled and the chosen name selected.
    void editServer();

signals:
    void selectionChanged();

private:
    void refill(const QString &selected);

    TBriskFTP &m_ftp;
};
