// The window's controls: menus and toolbar, the three wizard pages and the two pages of the writer's
// status display.
#include "publishing/sitemap/SiteMapMainForm.h"

#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/ReqFilesForm.h"
#include "publishing/sitemap/SiteMapAnimation.h"
#include "publishing/sitemap/SiteMapMainTexts.h"
#include "publishing/sitemap/SiteMapOutput.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Builds a label in a bold version of its own font. It has no parent until a layout places it, and
// that layout's widget then owns it.
QLabel *boldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Draws each item of the results tree with the picture its kind has in the written map.
class TreePictureDelegate : public QStyledItemDelegate
{
public:
    // Loads the three pictures once per view from the map picture folder, indexed by kind 0 to 2
    // in the order MapPictureNames gives. A picture with no available sizes, as when its file
    // cannot be loaded, is replaced by the style's folder icon for kind 0 and its file icon for
    // kinds 1 and 2.
    explicit TreePictureDelegate(QWidget *view) : QStyledItemDelegate(view)
    {
        const QString folder = SiteMapOutput::MapPictureFolder(Globals().ProgramFolder);
        const QStyle::StandardPixmap fallbacks[] = {QStyle::SP_DirIcon, QStyle::SP_FileIcon, QStyle::SP_FileIcon};
        for (int kind = 0; kind < 3; ++kind) {
            const QIcon picture(folder + SiteMapOutput::MapPictureNames.value(kind));
            m_pictures[kind] = picture.availableSizes().isEmpty() ? view->style()->standardIcon(fallbacks[kind])
                                                                  : picture;
        }
    }

protected:
    // Runs for every painted item. The kind read from ImageIndexRole picks the picture, and any
    // value outside 0 to 2 falls back to smiPage. HasDecoration is set so the view draws the icon
    // even when the model supplies no decoration.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int kind = index.data(TSiteMapTree::ImageIndexRole).toInt();
        option->icon = m_pictures[kind >= 0 && kind < 3 ? kind : smiPage];
        option->features |= QStyleOptionViewItem::HasDecoration;
    }

private:
    // Indexed by kind; filled in the constructor and only read afterwards.
    QIcon m_pictures[3];
};

} // namespace

// Makes a button whose click goes through ButtonClick with the given tag, so tagged buttons share
// one dispatcher. Auto-default is turned off so pressing Enter in the dialog does not press it.
QPushButton *TfrmSiteMapMain::taggedButton(const QString &caption, int tag)
{
    auto *button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, tag] { ButtonClick(tag); });
    return button;
}

// Creates the menu bar and toolbar and stores the actions that other code enables or triggers
// later. It must run after the window's box layout exists and before buildGeneratedPage, which
// connects to miSubmitGoogle.
void TfrmSiteMapMain::buildMenus()
{
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                    [this] { ButtonClick(TagOpen); });
    file->addAction(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                    [this] { ButtonClick(TagSave); });
    file->addAction(QStringLiteral("Sa&ve As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    [this] { ButtonClick(TagSaveAs); });
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu *tools = bar->addMenu(QStringLiteral("&Tools"));
    // The Options button on the information page passes the same -1.
    miOptions = tools->addAction(QStringLiteral("&Options..."), this, [this] { EditProfileOptions(-1); });
    miSubmitGoogle = tools->addAction(QStringLiteral("Submit to &Google"), this,
                                      [this] { XRFiles::OpenWithAssociatedApp(SubmitSiteMapInfoAddress, this); });
    miScheduler = tools->addAction(QStringLiteral("&Scheduler..."), this, [this] {
        XRFiles::OpenWithAssociatedApp(Globals().ProgramFolder + QStringLiteral("SWSched.exe"), this);
    });
    tools->addSeparator();
    // Starts disabled. The toolbar shows this same action, so its toolbar button stays disabled
    // too until other code enables the action.
    miFtpUpload = tools->addAction(QStringLiteral("FTP Upload..."), this, &TfrmSiteMapMain::UploadSiteMapFiles);
    miFtpUpload->setEnabled(false);
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    miHelp = help->addAction(QStringLiteral("Help..."), this, &TfrmSiteMapMain::ShowHelpFile);
    miHelpOnline = help->addAction(QStringLiteral("Help Online..."), this,
                                   [this] { XRFiles::OpenWithAssociatedApp(SiteWalkerHelpAddress, this); });
    miSupport = help->addAction(QStringLiteral("Support..."), this,
                                [this] { XRFiles::OpenWithAssociatedApp(SiteWalkerSupportAddress, this); });
    help->addSeparator();
    miAbout = help->addAction(QStringLiteral("About..."), this,
                              [] { ShowMessage(QStringLiteral("Velvor Google Sitewalker 4.5")); });
    // The cast is unchecked, so the window's layout must already be a QBoxLayout. setMenuBar puts
    // the bar above all of that layout's items.
    static_cast<QBoxLayout *>(layout())->setMenuBar(bar);

    tbMain = new QToolBar(QStringLiteral("Main Toolbar"), this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbMain->setIconSize(QSize(24, 24));
    // Each toolbar button is the menu's own action, so the menu item and the button share enabled
    // state, shortcut and handler; only the icon is added here.
    const struct {
        QAction *action;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {file->actions().first(), QStyle::SP_DialogOpenButton},
        {miOptions, QStyle::SP_FileDialogDetailedView},
        {miFtpUpload, QStyle::SP_ArrowUp},
        {miScheduler, QStyle::SP_BrowserReload},
        {miSubmitGoogle, QStyle::SP_DriveNetIcon},
        {miHelp, QStyle::SP_DialogHelpButton},
        {exit, QStyle::SP_DialogCloseButton},
    };
    // Buttons appear in the order of this list, which differs from the menu order.
    // file->actions().first() is the Open action because it was added to the File menu first.
    for (const auto &button : buttons) {
        button.action->setIcon(style()->standardIcon(button.icon));
        tbMain->addAction(button.action);
    }
}

// Builds the first wizard page: the index page path with a browse button, the website address, the
// choice between local files and spidering, and the options button. Edits reach the profile
// through the connections at the end.
QWidget *TfrmSiteMapMain::buildInformationPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsInformation"));
    auto *layout = new QVBoxLayout(page);
    m_indexLabel = new QLabel(
        QStringLiteral("Index &Page For Website: (Starting point for Site Map)  Example: /home/me/www/index.html"));
    editIndex = new QLineEdit;
    editIndex->setObjectName(QStringLiteral("editIndex"));
    m_indexLabel->setBuddy(editIndex);
    // Goes through ButtonClick with TagIndexBrowse rather than a direct connection.
    m_indexBrowse = taggedButton(QStringLiteral("Bro&wse..."), TagIndexBrowse);
    auto *indexRow = new QHBoxLayout;
    indexRow->addWidget(editIndex, 1);
    indexRow->addWidget(m_indexBrowse);
    auto *websiteLabel = new QLabel(QStringLiteral("&Website Address:  Example: http://www.example.com/"));
    editWebsite = new QLineEdit(QStringLiteral("http://"));
    editWebsite->setObjectName(QStringLiteral("editWebsite"));
    websiteLabel->setBuddy(editWebsite);
    // Both buttons end up as children of the page, so Qt's auto-exclusivity lets only one of them
    // be checked.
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
    layout->addSpacing(12);
    btnOptions = new QPushButton(QStringLiteral("O&ptions..."), page);
    btnOptions->setAutoDefault(false);
    connect(btnOptions, &QPushButton::clicked, this, [this] { EditProfileOptions(-1); });
    layout->addWidget(btnOptions, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // clicked, unlike toggled, is not emitted by setChecked, so only user clicks reach
    // onSpiderTypeClicked.
    connect(optLocal, &QRadioButton::clicked, this, &TfrmSiteMapMain::onSpiderTypeClicked);
    connect(optWebsite, &QRadioButton::clicked, this, &TfrmSiteMapMain::onSpiderTypeClicked);
    // textChanged also fires when code calls setText, as browseIndex does, so a browsed path
    // reaches onIndexChanged as well.
    connect(editIndex, &QLineEdit::textChanged, this, &TfrmSiteMapMain::onIndexChanged);
    connect(editWebsite, &QLineEdit::textChanged, this, [this](const QString &text) { m_profile.SetWebsite(text); });
    return page;
}

// Builds the status page shown while files are gathered. The labels start empty except the count,
// which starts at "0". memoFiles is a read-only log without line wrapping.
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
    // The animation is aligned to the top of the row instead of being stretched to the row's
    // height.
    aniSearch = new TSiteMapAnimation(page);
    auto *top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(aniSearch, 0, Qt::AlignTop);
    layout->addWidget(lblStatusTitle);
    layout->addLayout(top);
    layout->addWidget(memoFiles, 1);
    return page;
}

// Builds the results page: the tree view over m_tree, the selected item's line, and the output
// choice between a file and the editor. Its connections keep the profile and the results' changed
// state in step with each edit.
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
    // setModel replaces the view's selection model, so the selectionChanged connection further
    // down must stay after this call.
    tvMap->setModel(&m_tree);
    // The delegate is a child of the view and is deleted with it.
    tvMap->setItemDelegate(new TreePictureDelegate(tvMap));
    tvMap->setHeaderHidden(true);
    tvMap->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the edit key starts in-place editing, which leaves double-click free to open the
    // properties dialog.
    tvMap->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tvMap->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter turns Del and Ctrl+Enter on the tree into removal and properties.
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
    // Read-only, so the path changes only through browseOutput, whose setText still fires the
    // textChanged connection below.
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
    // A caption edited in place changes model data, and that counts as a change of the results.
    connect(&m_tree, &QAbstractItemModel::dataChanged, this, &TfrmSiteMapMain::resultsChanged);
    connect(tvMap, &QWidget::customContextMenuRequested, this, &TfrmSiteMapMain::tvMapContextMenu);
    // nullptr lets EditSiteMapItemProperties pick the node from the selection.
    connect(tvMap, &QAbstractItemView::doubleClicked, this, [this] { EditSiteMapItemProperties(nullptr); });

    connect(rbOutputFile, &QRadioButton::clicked, this, &TfrmSiteMapMain::OutputTypeOptionClick);
    connect(rbOutputEditor, &QRadioButton::clicked, this, &TfrmSiteMapMain::OutputTypeOptionClick);
    // Each change of the output path, including changes made by setText, is stored in the profile
    // and marks the results changed.
    connect(editOutputFile, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_profile.SetOutputFileName(text);
        resultsChanged();
    });
    return page;
}

// Builds the page shown while output is written: a bold title, a progress bar without percentage
// text, and labels for the kind, status and file being generated. The file label wraps and can be
// selected.
QWidget *TfrmSiteMapMain::buildOutputStatusPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsOutputStatus"));
    auto *layout = new QVBoxLayout(page);
    lblOutputStatus = boldLabel(QString());
    pbOutput = new QProgressBar(page);
    pbOutput->setTextVisible(false);
    lblGeneratingType = new QLabel(page);
    lblGenerationStatus = new QLabel(page);
    lblGenerationFile = new QLabel(page);
    lblGenerationFile->setWordWrap(true);
    lblGenerationFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblOutputStatus);
    layout->addWidget(pbOutput);
    layout->addWidget(lblGeneratingType);
    layout->addWidget(lblGenerationStatus);
    layout->addWidget(lblGenerationFile);
    layout->addStretch(1);
    return page;
}

// Builds the last page: a read-only, unwrapped view of the generated text plus the upload and
// submit buttons. It must run after buildMenus, because miSubmitGoogle is still null before that.
QWidget *TfrmSiteMapMain::buildGeneratedPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsGenerated"));
    auto *layout = new QVBoxLayout(page);
    memoGenerated = new QPlainTextEdit(page);
    memoGenerated->setReadOnly(true);
    memoGenerated->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnUpload = taggedButton(QStringLiteral("&Upload..."), TagUpload);
    btnSubmitGoogle = new QPushButton(QStringLiteral("Submit to &Google"), page);
    btnSubmitGoogle->setAutoDefault(false);
    // Triggering the menu action keeps one handler for this button, the menu item and the toolbar
    // button.
    connect(btnSubmitGoogle, &QPushButton::clicked, miSubmitGoogle, &QAction::trigger);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnUpload);
    buttons->addWidget(btnSubmitGoogle);
    layout->addWidget(memoGenerated, 1);
    layout->addLayout(buttons);
    return page;
}
