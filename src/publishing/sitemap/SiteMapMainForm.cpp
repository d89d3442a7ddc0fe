#include "publishing/sitemap/SiteMapMainForm.h"

#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "publishing/SiteMapLocalWalk.h"
#include "publishing/SiteMapOutput.h"
#include "publishing/SiteMapSearch.h"
#include "publishing/SiteMapWriter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString WindowTitle = QStringLiteral("Velvor Google Sitewalker 4.5 - ");
const QString HeaderTitle = QStringLiteral("Velvor Google Sitewalker - ");
const QString DoneCaption = QStringLiteral("Done");
const QString NextCaption = QStringLiteral("&Next");
const QString SaveCaption = QStringLiteral("&Save");
const QString CloseCaption = QStringLiteral("&Close");
const QString CancelCaption = QStringLiteral("&Cancel");
const QString ProfileFilter = QStringLiteral("Velvor Google Sitewalker Profile (*.swk)");
const QString IndexFilter = QStringLiteral(
    "HTML Files (*.htm, *.html, *.shtm, *.shtml, *.php, *.php4, *.php5, *.asp, *.pdf, *.swf) "
    "(*.htm *.html *.shtm *.shtml *.php *.php4 *.php5 *.asp *.pdf *.swf);;All Files (*.*) (*)");
const QString OutputFilter = QStringLiteral("HTML Files (*.htm, *.html) (*.htm *.html)");
const QString SiteMapPageName = QStringLiteral("sitemap.html");

struct PageLook {
    const char *title;
    bool backEnabled;
    bool nextEnabled;
    const char *nextCaption;
    const char *cancelCaption;
};
const PageLook PageLooks[] = {
    {"Gathering Information", false, true, "&Next", "&Close"},
    {"Processing Files", false, false, "&Next", "&Cancel"},
    {"Site Map Results", true, true, "&Save", "&Close"},
};

QString indexFolder(const QString &indexPage)
{
    return TSiteMapLocalWalk::RootFolder(indexPage);
}

bool startsWithScheme(const QString &address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QLabel *boldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TfrmSiteMapMain::TfrmSiteMapMain(const QString &profileFile, QWidget *parent)
    : QDialog(parent), m_profileFile(profileFile)
{
    setObjectName(QStringLiteral("frmSiteMapMain"));
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(640, 500);
    PrepareNewSiteMapProfile(m_profile);
    m_profile.SetModified(false);
    m_search = new TSiteMapSearch(m_profile, m_tree, this);
    m_writer = new TSiteMapWriter(this);

    auto *layout = new QVBoxLayout(this);
    buildMenus();
    lblHeader = boldLabel(QString());
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont headerFont = lblHeader->font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    lblHeader->setFont(headerFont);
    layout->addWidget(lblHeader);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildInformationPage());
    m_pages->addWidget(buildStatusPage());
    m_pages->addWidget(buildResultsPage());
    layout->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    btnOpenProfile = taggedButton(QStringLiteral("&Open..."), TagOpen);
    btnOpenProfile->setToolTip(QStringLiteral("Open Saved Profile"));
    btnSaveProfileAs = taggedButton(QStringLiteral("Sa&ve As..."), TagSaveAs);
    btnSaveProfileAs->setToolTip(QStringLiteral("Save Profile As"));
    btnBack = taggedButton(QStringLiteral("&Back"), TagBack);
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
    connect(m_search, &TSiteMapSearch::StatusTitleChanged, lblStatusTitle, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::LookingInChanged, lblLookingIn, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::FileChanged, lblFileFound, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::FilesFoundChanged, this,
            [this](int count) { lblFileCount->setText(QString::number(count)); });
    connect(m_search, &TSiteMapSearch::TotalChanged, lblTotalFiles, &QLabel::setText);
    connect(m_search, &TSiteMapSearch::LogLine, memoFiles, &QPlainTextEdit::appendPlainText);
    connect(m_search, &TSiteMapSearch::SearchFinished, this, &TfrmSiteMapMain::searchFinished);

    ShowWizardPage(InformationPage);
    updateCaption();
}

TfrmSiteMapMain::~TfrmSiteMapMain()
{
    SaveSiteMapSettings(m_settings);
    // The search and the view refer to the tree and the profile, which go before the children do.
    delete m_search;
    tvMap->setModel(nullptr);
    m_tree.Clear();
}

QPushButton *TfrmSiteMapMain::taggedButton(const QString &caption, int tag)
{
    auto *button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, tag] { ButtonClick(tag); });
    return button;
}

void TfrmSiteMapMain::buildMenus()
{
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), this, [this] { ButtonClick(TagOpen); });
    file->addAction(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { ButtonClick(TagSave); });
    file->addAction(QStringLiteral("Sa&ve As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    [this] { ButtonClick(TagSaveAs); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu *tools = bar->addMenu(QStringLiteral("&Tools"));
    miFtpUpload = tools->addAction(QStringLiteral("FTP Upload..."));
    miFtpUpload->setEnabled(false);
    static_cast<QBoxLayout *>(layout())->setMenuBar(bar);
}

QWidget *TfrmSiteMapMain::buildInformationPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsInformation"));
    auto *layout = new QVBoxLayout(page);
    m_indexLabel = new QLabel(QStringLiteral(
        "Index &Page For Website: (Starting point for Site Map)  Example: /home/me/www/index.html"));
    editIndex = new QLineEdit;
    editIndex->setObjectName(QStringLiteral("editIndex"));
    m_indexLabel->setBuddy(editIndex);
    m_indexBrowse = taggedButton(QStringLiteral("Bro&wse..."), TagIndexBrowse);
    auto *indexRow = new QHBoxLayout;
    indexRow->addWidget(editIndex, 1);
    indexRow->addWidget(m_indexBrowse);
    auto *websiteLabel = new QLabel(QStringLiteral("&Website Address:  Example: http://www.example.com/"));
    editWebsite = new QLineEdit(QStringLiteral("http://"));
    editWebsite->setObjectName(QStringLiteral("editWebsite"));
    websiteLabel->setBuddy(editWebsite);
    optLocal = new QRadioButton(QStringLiteral("Create SiteMap based on my Local Files (on your hard drive)"));
    optWebsite = new QRadioButton(QStringLiteral("Create SiteMap by spidering my Website"));
    layout->addWidget(m_indexLabel);
    layout->addLayout(indexRow);
    layout->addSpacing(12);
    layout->addWidget(websiteLabel);
    layout->addWidget(editWebsite);
    layout->addSpacing(12);
    layout->addWidget(optLocal);
    layout->addWidget(optWebsite);
    layout->addStretch(1);

    connect(optLocal, &QRadioButton::clicked, this, &TfrmSiteMapMain::onSpiderTypeClicked);
    connect(optWebsite, &QRadioButton::clicked, this, &TfrmSiteMapMain::onSpiderTypeClicked);
    connect(editIndex, &QLineEdit::textChanged, this, &TfrmSiteMapMain::onIndexChanged);
    connect(editWebsite, &QLineEdit::textChanged, this, [this](const QString &text) { m_profile.SetWebsite(text); });
    return page;
}

QWidget *TfrmSiteMapMain::buildStatusPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsStatus"));
    auto *layout = new QVBoxLayout(page);
    lblStatusTitle = boldLabel(QString());
    lblLookingIn = new QLabel;
    lblFileFound = new QLabel;
    lblFileCount = new QLabel(QStringLiteral("0"));
    for (QLabel *label : {lblLookingIn, lblFileFound})
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *grid = new QFormLayout;
    grid->addRow(QStringLiteral("Looking in:"), lblLookingIn);
    grid->addRow(QStringLiteral("File:"), lblFileFound);
    grid->addRow(QStringLiteral("Files Found:"), lblFileCount);
    memoFiles = new QPlainTextEdit;
    memoFiles->setReadOnly(true);
    memoFiles->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(lblStatusTitle);
    layout->addLayout(grid);
    layout->addWidget(memoFiles, 1);
    return page;
}

QWidget *TfrmSiteMapMain::buildResultsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsResults"));
    auto *layout = new QVBoxLayout(page);
    auto *title = new QLabel(QStringLiteral("Site Map &Results (Double Click an item to edit its properties) "
                                            "Note: Changes here are not saved, only settings."));
    title->setWordWrap(true);
    tvMap = new QTreeView;
    tvMap->setObjectName(QStringLiteral("tvMap"));
    tvMap->setModel(&m_tree);
    tvMap->setHeaderHidden(true);
    tvMap->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvMap->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tvMap->setContextMenuPolicy(Qt::CustomContextMenu);
    tvMap->installEventFilter(this);
    title->setBuddy(tvMap);
    lblLinkFileName = new QLabel(QStringLiteral("[none]"));
    lblLinkFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTotalFiles = new QLabel;
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("File:")));
    fileRow->addWidget(lblLinkFileName, 1);
    fileRow->addWidget(lblTotalFiles);

    auto *output = new QGroupBox(QStringLiteral(" Output Folder "));
    auto *outputLayout = new QVBoxLayout(output);
    rbOutputFile = new QRadioButton(QStringLiteral("File:"));
    editOutputFile = new QLineEdit;
    editOutputFile->setReadOnly(true);
    btnOutputBrowse = taggedButton(QStringLiteral("Bro&wse..."), TagOutputBrowse);
    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(rbOutputFile);
    outputRow->addWidget(editOutputFile, 1);
    outputRow->addWidget(btnOutputBrowse);
    rbOutputEditor = new QRadioButton(QStringLiteral("Open as New Document in Velvor HTML Editor"));
    outputLayout->addLayout(outputRow);
    outputLayout->addWidget(rbOutputEditor);

    layout->addWidget(title);
    layout->addWidget(tvMap, 1);
    layout->addLayout(fileRow);
    layout->addWidget(output);

    connect(tvMap->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmSiteMapMain::tvMapChange);
    connect(&m_tree, &QAbstractItemModel::dataChanged, this, &TfrmSiteMapMain::resultsChanged);
    connect(tvMap, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        TSiteMapNode *node = m_tree.NodeFromIndex(tvMap->indexAt(at));
        if (!node)
            return;
        const bool notFirst = node != m_tree.FirstNode();
        const bool single = tvMap->selectionModel()->selectedIndexes().size() <= 1;
        QMenu menu(this);
        QAction *ignoreFolder = menu.addAction(QStringLiteral("Add Folder to Ignore List"));
        ignoreFolder->setEnabled(node->Data.IsFolder && notFirst && single);
        QAction *ignoreFile = menu.addAction(QStringLiteral("Add File to Ignore List"));
        ignoreFile->setEnabled(!node->Data.IsFolder && notFirst && single);
        QAction *remove = menu.addAction(QStringLiteral("Delete Item and SubItems"));
        remove->setEnabled(notFirst);
        QAction *edit = menu.addAction(QStringLiteral("Edit Item Text"));
        edit->setEnabled(single);
        QAction *chosen = menu.exec(tvMap->viewport()->mapToGlobal(at));
        auto appendLine = [](const QString &list, const QString &line) {
            return list.isEmpty() ? line : list + QLatin1Char('\n') + line;
        };
        if (chosen == ignoreFolder) {
            m_profile.SetIgnoreFolders(appendLine(m_profile.IgnoreFolders(), node->Data.Folder));
            m_tree.RemoveNode(node);
            resultsChanged();
        } else if (chosen == ignoreFile) {
            m_profile.SetIgnoreFiles(appendLine(m_profile.IgnoreFiles(), node->Data.Path.toLower()));
            m_tree.RemoveNode(node);
            resultsChanged();
        } else if (chosen == remove) {
            removeSelectedNodes();
        } else if (chosen == edit) {
            tvMap->edit(m_tree.IndexOfNode(node));
        }
    });

    connect(rbOutputFile, &QRadioButton::clicked, this, &TfrmSiteMapMain::OutputTypeOptionClick);
    connect(rbOutputEditor, &QRadioButton::clicked, this, &TfrmSiteMapMain::OutputTypeOptionClick);
    connect(editOutputFile, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_profile.SetOutputFileName(text);
        resultsChanged();
    });
    return page;
}

int TfrmSiteMapMain::CurrentPage() const
{
    return m_pages->currentIndex();
}

void TfrmSiteMapMain::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        firstActivation();
    }
}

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
}

void TfrmSiteMapMain::ProfileToControls()
{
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
    m_profile.SetModified(false);
    m_filling = false;
}

void TfrmSiteMapMain::updateCaption()
{
    setWindowTitle(WindowTitle + m_profile.FileName());
}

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
    if (!m_filling) {
        m_profile.SetIgnoreFolders(QString());
        m_profile.SetIgnoreFiles(QString());
    }
}

void TfrmSiteMapMain::onIndexChanged(const QString &text)
{
    m_profile.SetIndexPage(text);
    if (m_profile.OutputFileName().isEmpty() && !text.isEmpty())
        editOutputFile->setText(indexFolder(text) + SiteMapPageName);
}

void TfrmSiteMapMain::OutputTypeOptionClick()
{
    const TMapOutputType type = rbOutputEditor->isChecked() ? moutEditor : moutFile;
    m_profile.SetOutputType(type);
    editOutputFile->setEnabled(type == moutFile);
    btnOutputBrowse->setEnabled(type == moutFile);
    resultsChanged();
}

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
    miFtpUpload->setEnabled(btnNext->text() == DoneCaption);
}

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
    auto refuse = [](QLineEdit *box, const QString &text) {
        ShowMessage(text);
        box->setFocus();
        return true;
    };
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
        if (CurrentPage() == ResultsPage) {
            generate();
            return;
        }
        ShowWizardPage(CurrentPage() + 1);
        if (CurrentPage() == StatusPage)
            m_search->Start();
        return;
    case TagBack:
        ShowWizardPage(InformationPage);
        updateUploadEnabled();
        return;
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
    default: {
        auto *sender = qobject_cast<QWidget *>(QObject::sender());
        ShowMessage(QStringLiteral("Button Action Undefined for Control \"%1\"\n\nPlease report this error.\n\n"
                                   "Press CTRL-C to copy this message.")
                        .arg(sender ? sender->objectName() : QString()));
    }
    }
}

void TfrmSiteMapMain::searchFinished()
{
    tvMap->expandAll();
    lblLinkFileName->setText(QStringLiteral("[none]"));
    ShowWizardPage(ResultsPage);
}

void TfrmSiteMapMain::generate()
{
    if (m_writing)
        return;
    m_writing = true;
    btnNext->setEnabled(false);
    const TSiteMapOutputResult result = SiteMapOutput::GenerateSiteMap(*m_writer, m_tree, m_profile, Globals().ProgramFolder);
    m_writing = false;
    if (!result.Delivered) {
        btnNext->setEnabled(true);
        return;
    }
    m_generated = result.Generated;
    m_mapGenerated = true;
    if (m_profile.OutputType() == moutFile)
        SiteMapOutput::AutoSaveProfile(m_profile, m_settings);
    updateCaption();
    btnNext->setText(DoneCaption);
    updateUploadEnabled();
}

void TfrmSiteMapMain::tvMapChange()
{
    const QModelIndexList selected = tvMap->selectionModel()->selectedIndexes();
    if (selected.size() > 1) {
        lblLinkFileName->setText(QStringLiteral("Multiple Files Selected"));
        return;
    }
    TSiteMapNode *node = selected.isEmpty() ? nullptr : m_tree.NodeFromIndex(selected.first());
    if (!node) {
        lblLinkFileName->setText(QStringLiteral("[none]"));
        return;
    }
    lblLinkFileName->setText(node->Data.Path + QStringLiteral("  [Change Freq: ")
                             + SiteMapGlobals::ChangeFreqStatusText(node->Data.ChangeFreq) + QStringLiteral(" Pri: ")
                             + QString::number(node->Data.Priority) + QLatin1Char(']'));
}

void TfrmSiteMapMain::removeSelectedNodes()
{
    const QModelIndexList selected = tvMap->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (m_profile.ConfirmDelete()
        && AskQuestion(QStringLiteral("Do you wish to remove the selected site map nodes from the tree?"),
                       QStringLiteral("Confirm Removal"), PromptButton::Yes | PromptButton::No)
               != PromptButton::Yes)
        return;
    for (const QModelIndex &index : selected)
        if (TSiteMapNode *node = m_tree.NodeFromIndex(index))
            node->Data.Marked = true;
    m_tree.RemoveMarkedNodes();
    resultsChanged();
}

// Del removes the selected nodes (while a caption is edited, the keys go to the editor instead).
bool TfrmSiteMapMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvMap && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        removeSelectedNodes();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmSiteMapMain::querySaveProfile()
{
    if (!m_profile.Modified())
        return true;
    const PromptButton answer = AskQuestion(QStringLiteral("The settings for the current profile have changed.\n\n"
                                                           "Do you wish to save this profile?"),
                                            QStringLiteral("Save Profile"),
                                            PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    if (answer == PromptButton::Cancel)
        return false;
    return answer == PromptButton::No || saveProfile(m_profile.Untitled());
}

bool TfrmSiteMapMain::saveProfile(bool askName)
{
    Tpf0::Result result;
    if (askName) {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Profile As"),
                                                          SiteMapProfileSaveAsStart(m_profile), ProfileFilter);
        if (path.isEmpty())
            return false;
        QDir().mkpath(QFileInfo(path).absolutePath());
        result = SaveSiteMapProfileAs(path, m_profile, m_settings);
    } else {
        result = SaveSiteMapProfile(m_profile, m_settings);
    }
    if (!result)
        ShowMessage(result.error);
    updateCaption();
    return bool(result);
}

QString TfrmSiteMapMain::dialogStartFolder() const
{
    const QFileInfo current(m_profile.FileName());
    if (current.isAbsolute() && current.dir().exists())
        return current.absolutePath();
    const QString profiles = Globals().UserFolder + QStringLiteral("Profiles");
    return QFileInfo(profiles).isDir() ? profiles : QString();
}

void TfrmSiteMapMain::openProfile()
{
    if (!querySaveProfile())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Saved Profile"), dialogStartFolder(),
                                                      ProfileFilter);
    if (path.isEmpty())
        return;
    if (CurrentPage() != InformationPage)
        ShowWizardPage(InformationPage);
    const Tpf0::Result result = LoadSiteMapProfile(path, m_profile, m_settings);
    if (!result) {
        ShowMessage(result.error);
        return;
    }
    ProfileToControls();
    updateCaption();
}

void TfrmSiteMapMain::browseIndex()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Index Page"), dialogStartFolder(), IndexFilter);
    if (path.isEmpty())
        return;
    editIndex->setText(path);
    const QString folder = indexFolder(path).toLower();
    QStringList kept, invalid;
    for (const QString &entry : m_profile.IgnoreFolders().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        (entry.size() < folder.size() || !entry.toLower().startsWith(folder) ? invalid : kept) << entry;
    if (invalid.isEmpty())
        return;
    if (AskQuestion(QStringLiteral("One or more the subfolders in the folder ignore list is no longer valid for the "
                                   "index file path.\r\n\r\nKeeping these in the list won't affect the output.\r\n\r\n"
                                   "Would you like to remove the invalid entries?"),
                    QStringLiteral("Subfolders Invalid"), PromptButton::Yes | PromptButton::No)
        == PromptButton::Yes)
        m_profile.SetIgnoreFolders(kept.join(QLatin1Char('\n')));
}

void TfrmSiteMapMain::browseOutput()
{
    QString proposed = m_profile.OutputFileName();
    if (proposed.isEmpty())
        proposed = indexFolder(m_profile.IndexPage()) + SiteMapPageName;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Site Map File"), proposed, OutputFilter);
    if (!path.isEmpty())
        editOutputFile->setText(path);
}

// Every way of closing (buttons, Escape, the close box, Exit) comes here: a running search is
// stopped first, and a changed profile is offered for saving.
void TfrmSiteMapMain::done(int result)
{
    if (m_search->IsRunning() || m_writing) {
        m_search->Cancel();
        return;
    }
    if (!querySaveProfile())
        return;
    QDialog::done(result);
}

bool ExecuteSiteMapGenerator(const QString &profileFile, QByteArray &html, QString &fileName, QWidget *parent)
{
    html.clear();
    fileName.clear();
    TfrmSiteMapMain form(profileFile, parent);
    // Only a map written in this run counts: closing without one hands nothing on.
    if (form.exec() != QDialog::Accepted || !form.MapGenerated())
        return false;
    html = form.GeneratedHtml();
    const TMapProfile &profile = form.Profile();
    switch (profile.OutputType()) {
    case moutFile: fileName = profile.OutputFileName(); return false;
    case moutInsert: fileName = profile.OutputInsert(); return false;
    case moutEditor: fileName = indexFolder(profile.IndexPage()) + SiteMapPageName; return true;
    default: return false;
    }
}
