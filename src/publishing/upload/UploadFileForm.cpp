#include "publishing/upload/UploadFileForm.h"

#include "platform/FlatButton.h"
#include "platform/PromptService.h"
#include "publishing/profiles/ServerProfiles.h"
#include "publishing/profiles/UploadSettings.h"
#include "publishing/upload/ByteProgressBar.h"
#include "publishing/upload/UploadEngine.h"
#include "publishing/upload/UploadSummary.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *sunkenText(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(320);
    return label;
}

} // namespace

TfrmUploadFile::TfrmUploadFile(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Upload File To Server"));
    setHelpTopic(QStringLiteral("upload.html"));
    m_compressOnUpload = UploadSettings::CompressOnUpload();

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    statServer = sunkenText(this);
    statFile = sunkenText(this);
    fields->addWidget(new QLabel(QStringLiteral("Server:"), this), 0, 0);
    fields->addWidget(statServer, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("File:"), this), 1, 0);
    fields->addWidget(statFile, 1, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    lblProgress = new QLabel(this);
    lblProgress->setTextFormat(Qt::PlainText);
    pbStatus = new ByteProgressBar(this);
    lblTotal = new QLabel(QStringLiteral("Total Transfer Progress:"), this);
    lblTotal->setTextFormat(Qt::PlainText);
    pbFullStatus = new ByteProgressBar(this);
    pbFullStatus->setByteMaximum(100);
    for (QWidget *widget : {static_cast<QWidget *>(lblProgress), static_cast<QWidget *>(pbStatus),
                            static_cast<QWidget *>(lblTotal), static_cast<QWidget *>(pbFullStatus)})
        layout->addWidget(widget);

    auto *bottom = new QHBoxLayout;
    TkxFlatBtn *help = CreateHelpButton(this);
    connect(help, &QAbstractButton::clicked, this, &DialogBase::showHelp);
    bottom->addWidget(help);
    bottom->addStretch(1);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmUploadFile::reject);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);

    m_engine = new UploadEngine(this);
    connect(m_engine, &UploadEngine::stepChanged, this,
            [this](UploadStep, const QString &text) { lblProgress->setText(text); });
    connect(m_engine, &UploadEngine::fileStarted, this, [this](int index, const QString &fileText, qint64 bytesToSend) {
        m_transferStarted = true;
        m_fileUnderWay = index;
        statFile->setText(fileText);
        pbStatus->setByteMaximum(bytesToSend);
        pbStatus->setByteValue(0);
    });
    connect(m_engine, &UploadEngine::bytesSent, this, [this](qint64 fileBytes, qint64 overallBytes) {
        lblProgress->setText(ProgressLabelText(lblProgress->text(), fileBytes));
        pbStatus->setByteValue(fileBytes);
        pbFullStatus->setByteValue(overallBytes);
    });
    connect(m_engine, &UploadEngine::createFolderQuestion, this, &TfrmUploadFile::askCreateFolder);
    connect(m_engine, &UploadEngine::finished, this, &TfrmUploadFile::uploadFinished);
}

TfrmUploadFile::~TfrmUploadFile()
{
    // A transfer still under way ends on its own; the window never waits for the network.
    m_engine->cancelAndDeleteWhenDone();
}

void TfrmUploadFile::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Once the window is on screen, so that a message about the files stands above it.
    QMetaObject::invokeMethod(this, &TfrmUploadFile::StartUpload, Qt::QueuedConnection);
}

void TfrmUploadFile::StartUpload()
{
    if (m_cancelled)
        return;
    statServer->setText(FProfileName);
    const ServerProfile profile = FServer ? *FServer : ServerProfiles::LoadServerProfile(FProfileName);
    UploadRequest request;
    request.files = FFileList;
    request.remoteFolder = FRemoteFolder;
    request.host = profile.host;
    request.port = profile.port;
    request.user = profile.username;
    request.password = profile.password;
    request.passive = profile.passive;
    request.compressHtml = m_compressOnUpload;
    QString error;
    if (!m_engine->start(request, &error)) {
        // Nothing was sent; the dialog stays open until the user cancels it.
        AskQuestion(error, QStringLiteral("Error"), PromptButton::Ok, PromptIcon::Error);
        return;
    }
    pbFullStatus->setByteMaximum(m_engine->totalBytes());
    pbFullStatus->setByteValue(0);
    lblTotal->setText(QStringLiteral("Total Transfer Progress: (") + QString::number(m_engine->totalBytes())
                      + QStringLiteral(" bytes to transfer)"));
}

void TfrmUploadFile::askCreateFolder()
{
    const PromptButton answer = AskQuestion(QStringLiteral("Host Directory Does not exist. Do you want to create it?"),
                                            QStringLiteral("Warning"), PromptButton::Yes | PromptButton::No,
                                            PromptIcon::Warning);
    m_engine->answerCreateFolder(answer == PromptButton::Yes && !m_cancelled);
}

void TfrmUploadFile::uploadFinished(const UploadResult &result)
{
    m_fileUnderWay = -1;
    // After Cancel the dialog is closed already and tells nothing more.
    if (m_cancelled)
        return;
    switch (result.outcome) {
    case UploadOutcome::Completed:
        pbFullStatus->setByteValue(pbFullStatus->byteMaximum());
        if (UploadSettings::ShowCompleteMessage())
            AskQuestion(UploadSummaryText(result.compressionOn, result.originalHtmlBytes, result.compressedHtmlBytes),
                        QStringLiteral("Information"), PromptButton::Ok, PromptIcon::Information);
        accept();
        break;
    case UploadOutcome::Failed:
        // The bars showed what the server acknowledged; what counts is what it confirmed as whole files.
        if (m_transferStarted) {
            pbStatus->setByteValue(0);
            pbFullStatus->setByteValue(result.confirmedBytes);
            lblProgress->setText(QStringLiteral("Transfer failed. The server confirmed %1 of %2 bytes.")
                                     .arg(result.confirmedBytes)
                                     .arg(m_engine->totalBytes()));
        }
        // The dialog stays open; the user ends it with Cancel.
        AskQuestion(QStringLiteral("Error ") + result.error, QStringLiteral("Warning"), PromptButton::Ok,
                    PromptIcon::Warning);
        break;
    case UploadOutcome::Declined:
    case UploadOutcome::Cancelled: break;
    }
}

void TfrmUploadFile::reject()
{
    const bool wasCancelled = m_cancelled;
    m_cancelled = true;
    m_engine->cancel();
    DialogBase::reject();
    if (!wasCancelled && m_fileUnderWay >= 0 && m_fileUnderWay < FFileList.size())
        AskQuestion(PartialFileText(QFileInfo(FFileList.at(m_fileUnderWay)).fileName()), QStringLiteral("Information"),
                    PromptButton::Ok, PromptIcon::Information);
}

QString TfrmUploadFile::PartialFileText(const QString &fileName)
{
    return QStringLiteral("The upload was cancelled while \"%1\" was being sent. The file on the server may now be "
                          "partial.")
        .arg(fileName);
}

namespace {

bool runUpload(const QStringList &files, const QString &profileName, const std::optional<ServerProfile> &server,
               const QString &remoteFolder)
{
    return ExecuteDialog<TfrmUploadFile>(
        [&](TfrmUploadFile &dialog) {
            dialog.FFileList = files;
            dialog.FProfileName = profileName;
            dialog.FServer = server;
            dialog.FRemoteFolder = remoteFolder;
        },
        [](TfrmUploadFile &) {});
}

} // namespace

bool UploadFileList(const QStringList &files, const QString &profileName, const QString &remoteFolder)
{
    return runUpload(files, profileName, std::nullopt, remoteFolder);
}

bool UploadFileList(const QStringList &files, const ServerProfile &server, const QString &remoteFolder)
{
    return runUpload(files, server.name, server, remoteFolder);
}
