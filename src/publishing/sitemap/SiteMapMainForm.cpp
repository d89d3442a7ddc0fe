// The site-map generator window: its construction and life, the wizard's pages and buttons, the site
// source checks, and the entry routine the editor calls.
#include "publishing/sitemap/SiteMapMainForm.h"

#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/SiteMapAnimation.h"
#include "publishing/sitemap/SiteMapLocalWalk.h"
#include "publishing/sitemap/SiteMapMainTexts.h"
#include "publishing/sitemap/SiteMapOptions.h"
#include "publishing/sitemap/SiteMapSearch.h"
#include "publishing/sitemap/SiteMapWriter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The window title is this prefix plus the profile's file name (see updateCaption); the header
// label joins HeaderTitle with the title of the page on show.
const QString WindowTitle = QStringLiteral("Velvor Google Sitewalker 4.5 - ");
const QString HeaderTitle = QStringLiteral("Velvor Google Sitewalker - ");
// One row for each wizard page, which ShowWizardPage applies: the header title, whether Back and
// Next are enabled, and the captions for Next and Cancel.
struct PageLook {
    const char *title;
    bool backEnabled;
    bool nextEnabled;
    const char *nextCaption;
    const char *cancelCaption;
};
// The rows are indexed by WizardPage, and rows exist only for InformationPage, StatusPage and
// ResultsPage (0 to 2), so ShowWizardPage takes only those three.
const PageLook PageLooks[] = {
    {"Gathering Information", false, true, "&Next", "&Close"},
    {"Processing Files", false, false, "&Next", "&Cancel"},
    {"Site Map Results", true, true, "&Save", "&Close"},
};

// The window open now: there is one at a time.
TfrmSiteMapMain *OpenWindow = nullptr;

// The folder that the local walk searches, so the existence check and the default output name both
// use the folder the search will walk.
QString indexFolder(const QString &indexPage)
{
    return TSiteMapLocalWalk::RootFolder(indexPage);
}

bool startsWithScheme(const QString &address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

TfrmSiteMapMain::TfrmSiteMapMain(const QString &profileFile, QWidget *parent)
    : QDialog(parent), m_profileFile(profileFile)
{
    setObjectName(QStringLiteral("frmSiteMapMain"));
    // Adds the system menu and a maximize button to the dialog's own flags.
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(640, 500);
    PrepareNewSiteMapProfile(m_profile);
    // The defaults just set must not count as a change, or closing an untouched window would ask
    // to save the profile.
    m_profile.SetModified(false);
    // The search keeps references to m_profile and m_tree, which is why the destructor deletes it
    // before the tree is emptied.
    m_search = new TSiteMapSearch(m_profile, m_tree, this);
    m_writer = new TSiteMapWriter(this);

    auto *layout = new QVBoxLayout(this);
    buildMenus();
    layout->addWidget(tbMain);
    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont headerFont = lblHeader->font();
    headerFont.setBold(true);
    // The header text is 1.4 times the default size: a 9 pt font becomes 12.6 pt.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    lblHeader->setFont(headerFont);
    layout->addWidget(lblHeader);

    m_pages = new QStackedWidget(this);
    // The order of insertion gives the stack indexes 0 to 4, and these must match the WizardPage
    // values used by CurrentPage and ShowWizardPage.
    m_pages->addWidget(buildInformationPage());
    m_pages->addWidget(buildStatusPage());
    m_pages->addWidget(buildResultsPage());
    m_pages->addWidget(buildOutputStatusPage());
    m_pages->addWidget(buildGeneratedPage());
    layout->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    btnOpenProfile = taggedButton(QStringLiteral("&Open..."), TagOpen);
    btnOpenProfile->setToolTip(QStringLiteral("Open Saved Profile"));
    btnSaveProfileAs = taggedButton(QStringLiteral("Sa&ve As..."), TagSaveAs);
    btnSaveProfileAs->setToolTip(QStringLiteral("Save Profile As"));
    btnBack = taggedButton(QStringLiteral("&Back"), TagBack);
    // These captions are only initial: ShowWizardPage below replaces them with the first page's
    // row.
    btnNext = taggedButton(NextCaption, TagNext);
    btnCancel = taggedButton(CancelCaption, TagCancel);
    buttons->addWidget(btnOpenProfile);
    buttons->addWidget(btnSaveProfileAs);
    buttons->addStretch(1);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(m_search, &TSiteMapSearch::SearchStarted, memoFiles, &QPlainTextEdit::clear);
    connect(m_search, &TSiteMapSearch::SearchStarted, aniSearch, &TSiteMapAnimation::Start);
    connect(m_search, &TSiteMapSearch::SearchFinished, aniSearch, &TSiteMapAnimation::Stop);
    // The writer reports each item as it is written, and its index drives the bar whose range
    // showGenerationStart sets to 0 to Count − 1.
    connect(m_writer, &TSiteMapWriter::Progress, this,
            [this](int index, const QString &generating, const QString &file) {
                pbOutput->setValue(index);
                lblGenerationStatus->setText(generating);
                lblGenerationFile->setText(file);
            });
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TfrmSiteMapMain::ShowHelpFile);
    connect(m_search, &TSiteMapSearch::StatusTitleChanged, lblStatusTitle, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::LookingInChanged, lblLookingIn, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::FileChanged, lblFileFound, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::FilesFoundChanged, this,
            [this](int count) { lblFileCount->setText(QString::number(count)); });
    connect(m_search, &TSiteMapSearch::TotalChanged, lblTotalFiles, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::LogLine, memoFiles, &QPlainTextEdit::appendPlainText);
    connect(m_search, &TSiteMapSearch::SearchFinished, this, &TfrmSiteMapMain::searchFinished);
    // Every search starts with no recorded failure, so a failure from an earlier run is never
    // reported after a later one.
    connect(m_search, &TSiteMapSearch::SearchStarted, this, [this] { m_startFailure.clear(); });
    connect(m_search, &TSiteMapSearch::FetchFailed, this,
            [this](const QString &address, int, const QString &message, const QString &referrer) {
                // Only the start address has no page that links to it.
                if (referrer.isEmpty())
                    m_startFailure = address + QStringLiteral("\n\n") + message;
            });

    // OpenWindow is set only once construction is done, and from then on ExecuteSiteMapGenerator
    // raises this window instead of opening another.
    ShowWizardPage(InformationPage);
    updateCaption();
    OpenWindow = this;
}

TfrmSiteMapMain::~TfrmSiteMapMain()
{
    // Only this window's own registration is cleared.
    if (OpenWindow == this)
        OpenWindow = nullptr;
    // A settings file that cannot be written keeps its old content; the user is told why.
    if (const Tpf0::Result saved = SaveSiteMapSettings(m_settings); !saved)
        ShowMessage(saved.error);
    // The search and the view refer to the tree and the profile, which go before the children do.
    delete m_search;
    // The view is detached from its model before the tree is cleared, so it does not show nodes
    // that are being removed.
    tvMap->setModel(nullptr);
    m_tree.Clear();
}

int TfrmSiteMapMain::CurrentPage() const
{
    return m_pages->currentIndex();
}

// Settings and profile load only on the first show, so a window that is hidden and shown again
// keeps its state.
void TfrmSiteMapMain::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        firstActivation();
    }
    // The about box belongs to the program that runs the generator, not to the generator.
    miAbout->setVisible(false);
}

// A profile file passed in takes priority; with none, the last file is used only when the settings
// ask for it. A missing or unloadable file leaves the default profile, and the controls are filled
// either way.
void TfrmSiteMapMain::firstActivation()
{
    LoadSiteMapSettings(m_settings);
    QString start = m_profileFile;
    if (start.isEmpty() && m_settings.LoadLast())
        start = m_settings.LastFile();
    if (!start.isEmpty() && QFileInfo::exists(start) && LoadSiteMapProfile(start, m_profile, m_settings))
        updateCaption();
    ProfileToControls();
    (m_profile.SpiderType() == mstLocal ? editIndex : editWebsite)->setFocus();
    aniSearch->LoadFrames();
}

void TfrmSiteMapMain::ProfileToControls()
{
    // m_filling tells onSpiderTypeClicked that the change comes from the profile and not from the
    // user.
    m_filling = true;
    (m_profile.SpiderType() == mstLocal ? optLocal : optWebsite)->setChecked(true);
    setSourceControlsEnabled();
    editIndex->setText(m_profile.IndexPage());
    editOutputFile->setText(m_profile.OutputFileName());
    editWebsite->setText(m_profile.Website());
    // The clipboard output has no control here: such a profile writes a file.
    if (m_profile.OutputType() == moutClipboard)
        m_profile.SetOutputType(moutFile);
    rbOutputFile->setChecked(m_profile.OutputType() == moutFile);
    rbOutputEditor->setChecked(m_profile.OutputType() == moutEditor);
    editOutputFile->setEnabled(m_profile.OutputType() == moutFile);
    btnOutputBrowse->setEnabled(m_profile.OutputType() == moutFile);
    // Filling the controls can change the profile (the clipboard output fix-up above does), so the
    // profile is marked unmodified again: loading alone never asks to save.
    m_profile.SetModified(false);
    m_filling = false;
}

void TfrmSiteMapMain::updateCaption()
{
    setWindowTitle(WindowTitle + m_profile.FileName());
}

// Only the local source uses the index page; the website field stays enabled because
// ValidateSiteSource checks the address for both sources.
void TfrmSiteMapMain::setSourceControlsEnabled()
{
    const bool local = optLocal->isChecked();
    m_indexLabel->setEnabled(local);
    editIndex->setEnabled(local);
    m_indexBrowse->setEnabled(local);
}

void TfrmSiteMapMain::onSpiderTypeClicked()
{
    m_profile.SetSpiderType(optLocal->isChecked() ? mstLocal : mstWebsite);
    setSourceControlsEnabled();
    // Only a switch made by the user empties both ignore lists; a switch made while loading a
    // profile keeps the loaded lists.
    if (!m_filling) {
        m_profile.SetIgnoreFolders(QString());
        m_profile.SetIgnoreFiles(QString());
    }
}

// The output name is filled in only while the profile has none: "/www/site/index.html" gives the
// root "/www/site/" plus SiteMapPageName.
void TfrmSiteMapMain::onIndexChanged(const QString &text)
{
    m_profile.SetIndexPage(text);
    if (m_profile.OutputFileName().isEmpty() && !text.isEmpty())
        editOutputFile->setText(indexFolder(text) + SiteMapPageName);
}

// Choosing another output after a finished run brings Save back through resultsChanged.
void TfrmSiteMapMain::OutputTypeOptionClick()
{
    const TMapOutputType type = rbOutputEditor->isChecked() ? moutEditor : moutFile;
    m_profile.SetOutputType(type);
    editOutputFile->setEnabled(type == moutFile);
    btnOutputBrowse->setEnabled(type == moutFile);
    resultsChanged();
}

// After a map is written, Next reads DoneCaption and is disabled. Any change to the results turns
// it back to Save and shows the Results page again, so the map can be written anew.
void TfrmSiteMapMain::resultsChanged()
{
    if (btnNext->text() == DoneCaption) {
        btnNext->setText(SaveCaption);
        btnNext->setEnabled(true);
        ShowWizardPage(ResultsPage);
    }
    updateUploadEnabled();
}

void TfrmSiteMapMain::updateUploadEnabled()
{
    // Only a written file can be sent: the other outputs leave nothing on disk.
    miFtpUpload->setEnabled(btnNext->text() == DoneCaption && m_profile.OutputType() == moutFile);
}

// Every call resets the header and all three buttons from the page's PageLooks row; page must be 0
// to 2.
void TfrmSiteMapMain::ShowWizardPage(int page)
{
    const PageLook &look = PageLooks[page];
    btnCancel->setText(CancelCaption);
    lblHeader->setText(HeaderTitle + QLatin1String(look.title));
    btnBack->setEnabled(look.backEnabled);
    btnNext->setEnabled(look.nextEnabled);
    btnNext->setText(QLatin1String(look.nextCaption));
    btnCancel->setText(QLatin1String(look.cancelCaption));
    m_pages->setCurrentIndex(page);
}

bool TfrmSiteMapMain::ValidateSiteSource()
{
    // refuse returns true, so each failed check can return its result as it stands.
    auto refuse = [](QLineEdit *box, const QString &text) {
        ShowMessage(text);
        box->setFocus();
        return true;
    };
    // The folder check applies only to the local source.
    if (m_profile.SpiderType() == mstLocal && !QFileInfo(indexFolder(editIndex->text())).isDir())
        return refuse(editIndex, QStringLiteral("The Index Page folder cannot be found, please enter a valid path."));
    QString address = editWebsite->text();
    if (address.size() > 8 && !startsWithScheme(address)) {
        address.prepend(QStringLiteral("http://"));
        editWebsite->setText(address);
    }
    if (address == QLatin1String("http://") || address.trimmed().isEmpty())
        return refuse(editWebsite, QStringLiteral("Please enter your website address."));
    // A scheme is a scheme in any letter case.
    if (address.contains(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.contains(QLatin1String("https://"), Qt::CaseInsensitive))
        return false;
    return refuse(editWebsite, QStringLiteral("The website address must begin with \"http://\" or \"https://\"."));
}

void TfrmSiteMapMain::ButtonClick(int tag)
{
    switch (tag) {
    case TagNext:
        if (CurrentPage() == InformationPage) {
            if (ValidateSiteSource())
                return;
            if (m_profile.Website().count(QLatin1Char('/')) < 3)
                editWebsite->setText(editWebsite->text() + QLatin1Char('/'));
        }
        // On the Results page Next means Save: the map is written and the page does not change.
        if (CurrentPage() == ResultsPage) {
            generate();
            return;
        }
        // Entering the Status page starts the search; its SearchFinished signal later turns to the
        // Results page.
        ShowWizardPage(CurrentPage() + 1);
        if (CurrentPage() == StatusPage)
            m_search->Start();
        return;
    // Back always returns to the first page, whatever page is showing.
    case TagBack:
        ShowWizardPage(InformationPage);
        updateUploadEnabled();
        return;
    // While a search runs, Cancel only stops it. Otherwise a Close caption accepts and any other
    // caption rejects, and done() then decides whether the accept stands.
    case TagCancel:
        if (m_search->IsRunning()) {
            m_search->Cancel();
            return;
        }
        if (btnCancel->text() == CloseCaption)
            accept();
        else
            reject();
        return;
    case TagOpen: openProfile(); return;
    case TagSave: saveProfile(m_profile.Untitled()); return;
    case TagSaveAs: saveProfile(true); return;
    case TagIndexBrowse: browseIndex(); return;
    case TagOutputBrowse: browseOutput(); return;
    case TagUpload: UploadSiteMapFiles(); return;
    // A tag with no case shows the sender's object name, or an empty one when the sender is not a
    // widget.
    default: {
        auto *sender = qobject_cast<QWidget *>(QObject::sender());
        ShowMessage(QStringLiteral("Button Action Undefined for Control \"%1\"\n\nPlease report this error.\n\n"
                                   "Press CTRL-C to copy this message.")
                        .arg(sender ? sender->objectName() : QString()));
    }
    }
}

// The Results page opens even when nothing was found. The warning appears only when no file was
// found and the start address itself failed to load.
void TfrmSiteMapMain::searchFinished()
{
    tvMap->expandAll();
    lblLinkFileName->setText(QStringLiteral("[none]"));
    ShowWizardPage(ResultsPage);
    if (m_search->FilesFound() == 0 && !m_startFailure.isEmpty())
        ShowPrompt({.text = QStringLiteral("No page was found: the start address could not be fetched.\n\n")
                            + m_startFailure,
                    .caption = QStringLiteral("No Pages Found"),
                    .icon = PromptIcon::Warning,
                    .buttons = PromptButton::Ok,
                    .parent = this});
}

// Every way of closing (buttons, Escape, the close box, Exit) comes here: a running search is
// stopped first, and a changed profile is offered for saving.
void TfrmSiteMapMain::done(int result)
{
    // While searching or writing, the close is refused; the search is asked to stop, and the user
    // must close again.
    if (m_search->IsRunning() || m_writing) {
        m_search->Cancel();
        return;
    }
    if (!querySaveProfile())
        return;
    // OK means a map was written in this run; closing without one hands nothing on.
    QDialog::done(result == QDialog::Accepted && !m_mapGenerated ? QDialog::Rejected : result);
}

// The dialog edits a copy of LoadLast, so the settings change only when it returns true.
void TfrmSiteMapMain::EditProfileOptions(int pageIndex)
{
    bool loadLast = m_settings.LoadLast();
    if (ExecuteProfileOptions(m_profile, loadLast, m_profile.SpiderType() == mstLocal, pageIndex, m_ftp))
        m_settings.SetLoadLast(loadLast);
}

void TfrmSiteMapMain::ShowHelpFile()
{
    const QString path = Globals().ProgramFolder + SiteWalkerHelpFile;
    if (QFileInfo::exists(path))
        XRFiles::OpenWithAssociatedApp(path, this);
    else
        AskQuestion(QStringLiteral("The help file could not be found:\n\n") + path, QStringLiteral("File Not Found"),
                    PromptButton::Ok, PromptIcon::Error);
}

// The outputs are cleared first, so a refused second window or a run without a map hands back
// empty values.
bool ExecuteSiteMapGenerator(const QString &profileFile, QByteArray &html, QString &fileName, QWidget *parent)
{
    html.clear();
    fileName.clear();
    if (OpenWindow) {
        OpenWindow->raise();
        OpenWindow->activateWindow();
        return false;
    }
    // The window lives only for this call, and its destructor saves the settings when the function
    // returns.
    TfrmSiteMapMain form(profileFile, parent);
    // Only a map written in this run counts: closing without one hands nothing on.
    if (form.exec() != QDialog::Accepted || !form.MapGenerated())
        return false;
    html = form.GeneratedHtml();
    const TMapProfile &profile = form.Profile();
    // Only the editor output returns true. For file and insert outputs the map is already
    // delivered, and fileName only reports where it went.
    switch (profile.OutputType()) {
    case moutFile: fileName = profile.OutputFileName(); return false;
    case moutInsert: fileName = profile.OutputInsert(); return false;
    case moutEditor: fileName = indexFolder(profile.IndexPage()) + SiteMapPageName; return true;
    default: return false;
    }
}
