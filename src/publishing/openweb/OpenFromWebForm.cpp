/*
 * Fetches a web page with a TFileFetcher, either to hand its content to the editor or to save it,
 * with chosen dependent files, to disk. GetPage drives each request: it checks the address with
 * OpenFromWeb::RefusalOf, completes it, applies the proxy tab, and then calls DownloadPage, which
 * returns the finished result. The m_busy flag brackets that call; updateControls disables the
 * inputs while it is set, and reject uses it to abort instead of closing. A successful page ends
 * the dialog with mrYes for the editor or mrOk for a saved file, and ShowOpenFromWeb maps those to
 * its return codes.
 */
#include "publishing/openweb/OpenFromWebForm.h"

#include "common/GeneralUtils.h"
#include "platform/FlatButton.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "publishing/fetcher/FileFetcher.h"
#include "publishing/openweb/OpenFromWebRules.h"
#include "publishing/openweb/PageDownload.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Information prompt under the application title, with a single Ok button.
void inform(QWidget *parent, const QString &text)
{
    ShowPrompt({text, ApplicationTitle(), PromptIcon::Information, PromptButton::Ok, PromptButton::None, parent});
}

} // namespace

// The fetcher is a child of the dialog, so it lives exactly as long as the dialog.
TfrmOpenFromWeb::TfrmOpenFromWeb(QWidget *parent) : DialogBase(parent), m_fetcher(new TFileFetcher(this))
{
    setWindowTitle(QStringLiteral("Open From Web"));
    setHelpTopic(QStringLiteral("openweb.html"));
    setMinimumSize(475, 416);

    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral(
        "Open From Web works best with HTML pages that do not contain PHP or SSI. If the page contains PHP code "
        "that substitutes code as the server sends the file, the result will be code that is not the original "
        "HTML page."));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *urlLabel = new QLabel(
        QStringLiteral("&URL to Open from the Web:  (example: http://www.example.com/index.html)"));
    txtUrl = new QLineEdit;
    urlLabel->setBuddy(txtUrl);
    layout->addWidget(urlLabel);
    layout->addWidget(txtUrl);

    auto *tabs = new QTabWidget;
    tabs->addTab(buildOptionsTab(), QStringLiteral(" &Options "));
    tabs->addTab(buildProxyTab(), QStringLiteral(" &Proxy Settings "));
    layout->addWidget(tabs, 1);

    auto *status = new QGroupBox(QStringLiteral(" Download Status "));
    auto *statusLayout = new QVBoxLayout(status);
    lblStatus = new QLabel;
    lblStatus->setWordWrap(true);
    pbStatus = new QProgressBar;
    pbStatus->setRange(0, 100);
    pbStatus->hide();
    statusLayout->addWidget(lblStatus);
    statusLayout->addWidget(pbStatus);
    layout->addWidget(status);

    layout->addLayout(createButtonRow());
    // The OK button becomes Get; acceptInput turns it into a call to GetPage.
    okButton()->setText(QStringLiteral("&Get"));

    connect(m_fetcher, &TFileFetcher::StatusMessage, lblStatus, &QLabel::setText);
    // PercentsDone goes straight to the bar, whose range is 0 to 100.
    connect(m_fetcher, &TFileFetcher::Progress, pbStatus,
            [this](const THTTPProgress &progress) { pbStatus->setValue(progress.PercentsDone); });
    // Entering a box that holds only the scheme puts the caret after it, nothing selected.
    txtUrl->installEventFilter(this);
    // The two radio buttons are exclusive, so choosing Save also toggles optOpen, and this one
    // connection covers both choices.
    connect(optOpen, &QRadioButton::toggled, this, &TfrmOpenFromWeb::updateControls);
    connect(txtLocalFile, &QLineEdit::textChanged, this, &TfrmOpenFromWeb::updateControls);
    connect(chkUseProxy, &QCheckBox::toggled, this, &TfrmOpenFromWeb::updateControls);
    // Sets the starting state: Open is chosen, so the save controls are disabled, and so is the
    // proxy tab.
    updateControls();
}

QWidget *TfrmOpenFromWeb::buildOptionsTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    optOpen = new QRadioButton(QStringLiteral("Open in &Editor, HTML Page download only"));
    optOpen->setChecked(true);
    optSave = new QRadioButton(QStringLiteral("&Save to Disk"));
    layout->addWidget(optOpen);
    layout->addWidget(optSave);

    auto *fileRow = new QHBoxLayout;
    auto *fileLabel = new QLabel(QStringLiteral("&File:"));
    txtLocalFile = new QLineEdit;
    fileLabel->setBuddy(txtLocalFile);
    auto *browse = CreateBrowseButton(page);
    connect(browse, &QAbstractButton::clicked, this, &TfrmOpenFromWeb::browseLocalFile);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(txtLocalFile, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    chkOpenInEditor = new QCheckBox(QStringLiteral("Open I&n Editor after saving to disk"));
    chkDownloadImages = new QCheckBox(QStringLiteral("Download Required &Images for page"));
    chkDownloadOther = new QCheckBox(QStringLiteral("Download Other Required Files for page (CSS, Scripts, etc.)"));
    for (QCheckBox *box : {chkOpenInEditor, chkDownloadImages, chkDownloadOther}) {
        box->setChecked(true);
        layout->addWidget(box);
    }
    layout->addStretch();
    // These controls are enabled only in Save mode; updateControls walks this list.
    m_saveControls = {fileLabel, txtLocalFile, browse, chkOpenInEditor, chkDownloadImages, chkDownloadOther};
    return page;
}

QWidget *TfrmOpenFromWeb::buildProxyTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    chkUseProxy = new QCheckBox(QStringLiteral("&Use Proxy Server"));
    layout->addWidget(chkUseProxy);
    auto *form = new QFormLayout;
    txtProxyServer = new QLineEdit;
    txtProxyUser = new QLineEdit;
    txtProxyPassword = new QLineEdit;
    txtProxyPassword->setEchoMode(QLineEdit::Password);
    // The port box starts at 80.
    txtProxyPort = new QLineEdit(QStringLiteral("80"));
    form->addRow(QStringLiteral("Proxy &Server:"), txtProxyServer);
    form->addRow(QStringLiteral("Proxy &Username:"), txtProxyUser);
    form->addRow(QStringLiteral("Proxy P&assword:"), txtProxyPassword);
    form->addRow(QStringLiteral("P&ort:"), txtProxyPort);
    layout->addLayout(form);
    auto *note = new QLabel(QStringLiteral("If you don't know what a proxy is, you probably don't need to use it."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    for (QLineEdit *box : {txtProxyServer, txtProxyUser, txtProxyPassword, txtProxyPort})
        m_proxyControls << box << form->labelForField(box);
    return page;
}

void TfrmOpenFromWeb::updateControls()
{
    const bool save = optSave->isChecked();
    for (QWidget *control : m_saveControls)
        control->setEnabled(save && !m_busy);
    for (QWidget *control : m_proxyControls)
        control->setEnabled(chkUseProxy->isChecked() && !m_busy);
    // Get needs no fetch running and, in Save mode, a file name: Save with an empty File box
    // leaves Get disabled.
    okButton()->setEnabled(!m_busy && (!save || !txtLocalFile->text().isEmpty()));
}

void TfrmOpenFromWeb::browseLocalFile()
{
    // With an empty box the dialog opens on WorkingFolder plus "index.html"; otherwise on
    // WorkingFolder alone, not on the typed name.
    QString start = Globals().WorkingFolder;
    if (txtLocalFile->text().isEmpty())
        start += QStringLiteral("index.html");
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), start,
                                                        QStringLiteral("HTML Files (*.htm *.html)"));
    if (!chosen.isEmpty())
        txtLocalFile->setText(chosen);
}

void TfrmOpenFromWeb::setUrl(const QString &url)
{
    txtUrl->setText(url);
    // Puts the caret after the last character.
    txtUrl->setCursorPosition(url.size());
}

QString TfrmOpenFromWeb::url() const
{
    return txtUrl->text();
}

QString TfrmOpenFromWeb::localFile() const
{
    return txtLocalFile->text();
}

bool TfrmOpenFromWeb::openInEditorAfterSaving() const
{
    return chkOpenInEditor->isChecked();
}

bool TfrmOpenFromWeb::applyProxy()
{
    // With the box unchecked, an empty server is set so that no proxy is used.
    if (!chkUseProxy->isChecked()) {
        m_fetcher->SetProxyServer({});
        return true;
    }
    bool isNumber = false;
    // Only the port is checked: " 8080 " parses to 8080, while "80a" fails, shows the message and
    // stops the fetch.
    const int port = txtProxyPort->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        inform(this, QStringLiteral("'%1' is not a valid integer value").arg(txtProxyPort->text()));
        return false;
    }
    m_fetcher->SetProxyServer(txtProxyServer->text());
    m_fetcher->SetProxyUserName(txtProxyUser->text());
    m_fetcher->SetProxyPassword(txtProxyPassword->text());
    m_fetcher->SetProxyPort(port);
    return true;
}

void TfrmOpenFromWeb::GetPage()
{
    // A second Get while a fetch runs is ignored.
    if (m_busy)
        return;
    // The bar is reset and shown before the checks, so a refused address leaves it visible at 0.
    pbStatus->setValue(0);
    pbStatus->show();
    const QString address = txtUrl->text();
    if (const QString refusal = OpenFromWeb::RefusalOf(address); !refusal.isEmpty()) {
        inform(this, refusal);
        return;
    }
    // The completed address is written back, so the user sees it and the request uses it.
    txtUrl->setText(OpenFromWeb::CompleteUrl(address));
    if (!applyProxy())
        return;

    const bool save = optSave->isChecked();
    PageDownloadRequest request;
    request.url = txtUrl->text();
    if (save) {
        request.dependentTypes = OpenFromWeb::DependentLinkTypes(chkDownloadImages->isChecked(),
                                                                 chkDownloadOther->isChecked());
        // Dependent files go beside the chosen file; Open mode fetches the page alone.
        request.saveFolder = QFileInfo(txtLocalFile->text()).absolutePath();
    }
    // Set before the blocking call, so updateControls disables the inputs and reject aborts
    // instead of closing.
    m_busy = true;
    updateControls();
    const PageDownloadResult result = DownloadPage(*m_fetcher, request);
    m_busy = false;
    updateControls();
    if (!result.fetched) {
        // On failure the fetcher's status text is shown and the dialog stays open for another try.
        showFetchOutcome(m_fetcher->StatusText());
        return;
    }
    m_content = result.content;
    if (!save) {
        // mrYes marks the editor path; the content stays in m_content for pageContent.
        done(mrYes);
        return;
    }
    // The page is written with CRLF line ends to the chosen path.
    if (!GeneralUtils::WriteFileText(OpenFromWeb::WithCrLfLines(m_content), txtLocalFile->text())) {
        showFetchOutcome(QStringLiteral("Page not saved."));
        inform(this, QStringLiteral("Unable to Save File, the filename may be invalid."));
        return;
    }
    showFetchOutcome(SavedDownloadStatusText(result));
    // Files the download skipped are listed in a separate prompt after a successful save.
    if (const QString skipped = SkippedFilesText(result.skippedFiles); !skipped.isEmpty())
        inform(this, skipped);
    done(mrOk);
}

// Once a fetch is over the status says how it ended, not what its last file did, and the bar,
// which may have filled with that file or with the body of an error reply, goes away.
void TfrmOpenFromWeb::showFetchOutcome(const QString &status)
{
    lblStatus->setText(status);
    pbStatus->setValue(0);
    pbStatus->hide();
}

bool TfrmOpenFromWeb::acceptInput()
{
    // Always returns false; closing is left to GetPage's done calls.
    GetPage();
    return false;
}

void TfrmOpenFromWeb::reject()
{
    // Cancel while a fetch runs ends the fetch first; the dialog closes once it has returned.
    if (m_busy) {
        m_fetcher->Abort();
        // The retry repeats on each event-loop turn until GetPage has cleared m_busy.
        QTimer::singleShot(0, this, &TfrmOpenFromWeb::reject);
        return;
    }
    DialogBase::reject();
}

bool TfrmOpenFromWeb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtUrl && event->type() == QEvent::FocusIn && txtUrl->text() == QLatin1String("http://"))
        QTimer::singleShot(0, txtUrl, [box = txtUrl] {
            box->deselect();
            box->end(false);
        });
    return DialogBase::eventFilter(watched, event);
}

// Returns 0 on cancel, 1 for the editor path (url and text set to the address and page content),
// and 2 or 3 for a saved file (text set to its path as UTF-8), 3 meaning it should also be opened.
// A non-empty url fills the box first.
int ShowOpenFromWeb(QByteArray &text, QString &url, QString &localFile)
{
    TfrmOpenFromWeb dialog(ApplicationOwner());
    if (!url.isEmpty())
        dialog.setUrl(url);
    const int result = dialog.exec();
    if (result != mrYes && result != mrOk)
        return 0;
    // Shown after either kind of success, before the results are copied out.
    ShowPrompt({QStringLiteral("If your page does not display correctly or appears blank, the server maybe responding "
                               "slowing, simply repeat the Open from Web function again."),
                QStringLiteral("Please Note"), PromptIcon::Information, PromptButton::Ok, PromptButton::None, nullptr});
    if (result == mrYes) {
        url = dialog.url();
        text = dialog.pageContent();
        return 1;
    }
    localFile = dialog.localFile();
    text = localFile.toUtf8();
    return dialog.openInEditorAfterSaving() ? 3 : 2;
}
