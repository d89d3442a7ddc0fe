/*
 * Builds a panel with a server combo box, an edit button and a remote-folder box, and keeps the
 * combo in step with TBriskFTP's server list. fill and editServer both go through refill, which
 * rebuilds the list with the combo's signals blocked and selects the wanted name by exact,
 * case-sensitive match, selecting nothing when the name is absent. Each then emits
 * selectionChanged once, as does every change of the current index made by the user, so listeners
 * get one notice per change rather than one per item added.
 */
#include "publishing/sitemap/SiteMapServerChoice.h"

#include "publishing/mysites/BriskFTP.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSiteMapServerChoice::TSiteMapServerChoice(TBriskFTP &ftp, const QString &editCaption, QWidget *parent)
    : QWidget(parent), m_ftp(ftp)
{
    cboServer = new QComboBox(this);
    cboServer->setObjectName(QStringLiteral("cboServer"));
    cboServer->setMinimumWidth(260);
    btnEditServer = new QPushButton(editCaption, this);
    // Kept from becoming the dialog's default button when it has focus, so Enter does not open My
    // Sites.
    btnEditServer->setAutoDefault(false);
    editRemoteUploadDir = new QLineEdit(this);
    editRemoteUploadDir->setObjectName(QStringLiteral("editRemoteUploadDir"));
    auto *serverLabel = new QLabel(QStringLiteral("Server to Upload SiteMap to:"), this);
    serverLabel->setBuddy(cboServer);
    auto *folderLabel = new QLabel(
        QStringLiteral("Remote Folder to upload to: (If different from initial host folder) IE: public_html/sitemap/"),
        this);
    folderLabel->setWordWrap(true);
    folderLabel->setBuddy(editRemoteUploadDir);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *serverRow = new QHBoxLayout;
    serverRow->addWidget(cboServer, 1);
    serverRow->addWidget(btnEditServer);
    layout->addWidget(serverLabel);
    layout->addLayout(serverRow);
    layout->addSpacing(8);
    layout->addWidget(folderLabel);
    layout->addWidget(editRemoteUploadDir);

    connect(cboServer, &QComboBox::currentIndexChanged, this, &TSiteMapServerChoice::selectionChanged);
    connect(btnEditServer, &QPushButton::clicked, this, &TSiteMapServerChoice::editServer);
}

void TSiteMapServerChoice::refill(const QString &selected)
{
    // Without the blocker, clearing and adding items would fire currentIndexChanged for each
    // intermediate index.
    const QSignalBlocker quiet(cboServer);
    cboServer->clear();
    cboServer->addItems(m_ftp.ServerNames());
    // findText gives -1 for a name not in the list, and index -1 leaves no entry selected.
    cboServer->setCurrentIndex(cboServer->findText(selected, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void TSiteMapServerChoice::fill(const QString &serverName, const QString &serverDir)
{
    refill(serverName);
    editRemoteUploadDir->setText(serverDir);
    emit selectionChanged();
}

QString TSiteMapServerChoice::serverName() const
{
    // An index of -1 means no selection, reported as an empty name.
    return cboServer->currentIndex() < 0 ? QString() : cboServer->currentText();
}

void TSiteMapServerChoice::editServer()
{
    QString name = serverName();
    // The list is rebuilt only when SelectServer returns true. selectionChanged is emitted either
    // way, so listeners check again after any visit to My Sites.
    if (m_ftp.SelectServer(name))
        refill(name);
    emit selectionChanged();
}
