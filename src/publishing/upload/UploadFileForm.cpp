/*
 * Builds the upload dialog's widgets, creates an UploadEngine and maps its signals onto the labels
 * and progress bars. The upload starts only once, queued after the first show, from the public
 * fields the caller filled in. The first Cancel sets m_cancelled and cancels the engine; while the
 * worker still runs, m_cancelling keeps the dialog open until finished arrives, and
 * reportCancelled then says what the server holds of the file that was on its way. A second Cancel
 * closes the dialog at once. The destructor hands the engine to cancelAndDeleteWhenDone, so
 * closing never waits for the worker.
 */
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
    // Plain text, so that file and server names holding markup characters are shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(320);
    return label;
}

} // namespace

TfrmUploadFile::TfrmUploadFile(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Upload File To Server"));
    setHelpTopic(QStringLiteral("upload.html"));
    // The setting is read once: changing it while the dialog is open does not affect this upload.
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
    // A placeholder maximum until StartUpload knows the total number of bytes.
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
    // In a dialog, auto-default buttons can become the default button when they take focus;
    // turning this off keeps Enter from meaning Cancel.
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmUploadFile::reject);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);

    // Parented to the dialog, but the destructor detaches it through cancelAndDeleteWhenDone, so
    // it can outlive the dialog.
    m_engine = new UploadEngine(this);
    connect(m_engine, &UploadEngine::stepChanged, this, [this](UploadStep, const QString &text) {
        // After Cancel, step texts are ignored so that the cancelling line stays visible.
        if (!m_cancelled)
            lblProgress->setText(text);
    });
    connect(m_engine, &UploadEngine::fileStarted, this, [this](int, const QString &fileText, qint64 bytesToSend) {
        // uploadFinished uses this flag to choose between "the server confirmed x of y bytes" and
        // "nothing was sent".
        m_transferStarted = true;
        statFile->setText(fileText);
        pbStatus->setByteMaximum(bytesToSend);
        pbStatus->setByteValue(0);
    });
    connect(m_engine, &UploadEngine::bytesSent, this, [this](qint64 fileBytes, qint64 overallBytes) {
        if (m_cancelled)
            return;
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
    // Guards against later show events, after a hide, starting a second upload.
    if (m_started)
        return;
    m_started = true;
    // Once the window is on screen, so that a message about the files stands above it.
    QMetaObject::invokeMethod(this, &TfrmUploadFile::StartUpload, Qt::QueuedConnection);
}

void TfrmUploadFile::StartUpload()
{
    // A Cancel that came before this queued call ran means nothing is started.
    if (m_cancelled)
        return;
    statServer->setText(FProfileName);
    // FServer takes the place of the stored profile; otherwise the profile is loaded by its name.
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
    // start() fails on a bad request, such as an unreadable file, an invalid port or a line break
    // in a name.
    if (!m_engine->start(request, &error)) {
        // Nothing was sent; the dialog stays open until the user cancels it.
        lblProgress->setText(QStringLiteral("Upload failed. Nothing was sent."));
        AskQuestion(error, QStringLiteral("Error"), PromptButton::Ok, PromptIcon::Error);
        return;
    }
    // The total is known only once start() has summed the sizes of the checked files.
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
    // If Cancel was pressed while the question box was open, a Yes is sent as No; the worker had
    // already been woken with No by the engine's cancel.
    m_engine->answerCreateFolder(answer == PromptButton::Yes && !m_cancelled);
}

void TfrmUploadFile::uploadFinished(const UploadResult &result)
{
    // Once Cancel has been pressed, no outcome text or error box is shown. The report appears only
    // when the first Cancel is still waiting; if a second Cancel has already closed the dialog,
    // m_cancelling is false and nothing happens.
    if (m_cancelled) {
        // Unless a second Cancel closed it already, the dialog waited for this.
        if (m_cancelling) {
            m_cancelling = false;
            reportCancelled(result);
            DialogBase::reject();
        }
        return;
    }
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
            // The file bar is cleared and the overall bar falls back to the bytes of whole files.
            // Example: files of 100 and 50 bytes, where the 50-byte file is sent first and the
            // 100-byte file then fails: the bar shows 50 of 150.
            pbStatus->setByteValue(0);
            pbFullStatus->setByteValue(result.confirmedBytes);
            lblProgress->setText(QStringLiteral("Transfer failed. The server confirmed %1 of %2 bytes.")
                                     .arg(result.confirmedBytes)
                                     .arg(m_engine->totalBytes()));
        } else {
            lblProgress->setText(QStringLiteral("Upload failed. Nothing was sent."));
        }
        // The dialog stays open; the user ends it with Cancel.
        AskQuestion(QStringLiteral("Error ") + result.error, QStringLiteral("Warning"), PromptButton::Ok,
                    PromptIcon::Warning);
        break;
    // No message box here: the line alone says why nothing was sent, and the dialog stays open.
    case UploadOutcome::Declined:
        lblProgress->setText(QStringLiteral("Upload not done. The folder was not created; nothing was sent."));
        break;
    case UploadOutcome::Cancelled: break;
    }
}

void TfrmUploadFile::reportCancelled(const UploadResult &result)
{
    QString text;
    // The worker finished every file before the cancel took effect.
    if (result.outcome == UploadOutcome::Completed)
        text = QStringLiteral("The upload had ended before the cancel took effect: the server confirmed every file.");
    else if (result.cancelledFile.index >= 0 && result.cancelledFile.index < FFileList.size())
        text = CancelledFileText(QFileInfo(FFileList.at(result.cancelledFile.index)).fileName(), result.cancelledFile);
    if (!text.isEmpty())
        AskQuestion(text, QStringLiteral("Information"), PromptButton::Ok, PromptIcon::Information);
}

void TfrmUploadFile::reject()
{
    // A second Cancel while the server is asked closes at once; the worker ends on its own.
    if (m_cancelled) {
        m_cancelling = false;
        DialogBase::reject();
        return;
    }
    m_cancelled = true;
    m_engine->cancel();
    // The worker stops at once; a file on its way is aborted and the server asked about it.
    if (m_engine->isRunning()) {
        m_cancelling = true;
        lblProgress->setText(CancellingText());
        return;
    }
    DialogBase::reject();
}

QString TfrmUploadFile::CancellingText()
{
    return QStringLiteral("Cancelling the upload...");
}

QString TfrmUploadFile::CancelledFileText(const QString &fileName, const CancelledFile &file)
{
    // The shared prefix; NothingSent has a sentence of its own, and the other cases append theirs
    // to it.
    const QString cancelled = QStringLiteral("The upload was cancelled while \"%1\" was being sent. ").arg(fileName);
    switch (file.holding) {
    case CancelledFile::Holding::NothingSent:
        return QStringLiteral("The upload was cancelled before \"%1\" was sent; nothing of it reached the server.")
            .arg(fileName);
    case CancelledFile::Holding::Nothing: return cancelled + QStringLiteral("The server holds nothing of it.");
    case CancelledFile::Holding::Part:
        return cancelled
               + QStringLiteral("The server holds only a part of it: %1 of %2 bytes.")
                     .arg(file.serverBytes)
                     .arg(file.bytesToSend);
    case CancelledFile::Holding::Whole:
        return cancelled
               + QStringLiteral("The server had received all of it before the cancel took effect: it holds the "
                                "whole file (%1 bytes).")
                     .arg(file.serverBytes);
    // Unknown, and any value not handled above, falls through to the text after the switch.
    case CancelledFile::Holding::Unknown: break;
    }
    return cancelled
           + QStringLiteral("The server could not be asked what it holds of it: it may hold a part of the file or all "
                            "of it.");
}

namespace {

bool runUpload(const QStringList &files, const QString &profileName, const std::optional<ServerProfile> &server,
               const QString &remoteFolder)
{
    // The first callback fills the public fields before the dialog is shown; StartUpload reads
    // them after the first show.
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
    // The profile's own name is shown, and FServer is set so that no stored profile is loaded.
    return runUpload(files, server.name, server, remoteFolder);
}
