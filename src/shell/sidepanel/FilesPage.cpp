#include "shell/sidepanel/FilesPage.h"

#include "commands/CommandNumbers.h"
#include "common/GeneralUtils.h"
#include "documents/DocumentFileInserts.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "platform/StartupGlobals.h"
#include "shell/sidepanel/FileList.h"
#include "shell/sidepanel/FolderTree.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/PictureIcons.h"
#include "shell/sidepanel/RememberedSizes.h"
#include "shell/sidepanel/SidePanelPageHost.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <utility>

using GeneralUtils::ExtensionInList;

namespace {

// The folder tree, as wide as its names, scrolls sideways to the name of the folder it shows.
// The view's own scrolling (after a click, after the folder was chosen) would bring the start of
// the whole column into view, which at a deep folder is a row of bare arrows.
//
// Folders that come or go above the rows in sight (another program's in a busy temporary folder,
// the siblings of the folder shown coming in when read) leave the rows in sight where they are,
// rather than moving them under the user's pointer: the current folder where it stands when it is
// in sight, the top row otherwise.
class FolderTreeView : public QTreeView
{
public:
    using QTreeView::QTreeView;

    void setModel(QAbstractItemModel *model) override
    {
        QTreeView::setModel(model);
        // Connected after the view's own handlers, so the view has taken the change in first. The
        // anchor is put back once the view has laid its rows out again, once for all the changes
        // of a batch (each row that comes or goes would otherwise lay out every row shown).
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &FolderTreeView::noteAnchor);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &FolderTreeView::noteAnchor);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FolderTreeView::scheduleDelayedItemsLayout);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FolderTreeView::scheduleDelayedItemsLayout);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FolderTreeView::scheduleDelayedItemsLayout);
    }

    void doItemsLayout() override
    {
        QTreeView::doItemsLayout();
        if (m_anchorNoted)
            keepAnchor();
    }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override
    {
        QScrollBar *across = horizontalScrollBar();
        const int sideways = across->value();
        QTreeView::scrollTo(index, hint);
        across->setValue(sideways);
        showNameOf(index);
    }

protected:
    // Before the view's own handling, which forgets where its rows stand.
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override
    {
        noteAnchor();
        QTreeView::rowsAboutToBeRemoved(parent, start, end);
    }

private:
    // Where the rows stood before the first change since they were last laid out.
    void noteAnchor()
    {
        if (m_anchorNoted)
            return;
        // Looked at first: looking lays out the rows if a layout is due.
        const QModelIndex current = currentIndex();
        const QRect currentRow = current.isValid() ? visualRect(current) : QRect();
        m_anchorIsCurrent = currentRow.isValid() && currentRow.bottom() >= 0
                            && currentRow.top() < viewport()->height();
        m_anchor = m_anchorIsCurrent ? current : indexAt(QPoint(0, 0));
        m_anchorOffset = m_anchor.isValid() ? visualRect(m_anchor).top() : 0;
        m_anchorNoted = true;
    }

    void keepAnchor()
    {
        m_anchorNoted = false;
        const QPersistentModelIndex anchor = std::exchange(m_anchor, QPersistentModelIndex());
        QScrollBar *down = verticalScrollBar();
        // At the very top the view's own way is right for the top row: a folder made there comes
        // into sight.
        if (!anchor.isValid() || (!m_anchorIsCurrent && down->value() == 0))
            return;
        // The scroll bars fitted to the rows first, then the anchor back as far from the top edge
        // as it was: by pixels, or by rows where the view scrolls by rows.
        updateGeometries();
        const QRect row = visualRect(anchor);
        const int moved = row.top() - m_anchorOffset;
        const int rowsMoved = moved / std::max(1, row.height());
        down->setValue(down->value() + (verticalScrollMode() == ScrollPerPixel ? moved : rowsMoved));
        // The current folder's name in sight too, as when it was chosen: the tree may have grown
        // wider.
        if (m_anchorIsCurrent)
            showNameOf(anchor);
    }

    // A row that starts off the tree or past its middle comes to the left edge, with one step of
    // the way before it, so its name shows beside the arrow of the folder it lies in; a row in
    // plain view stays where it is.
    void showNameOf(const QModelIndex &index)
    {
        const int rowStart = visualRect(index).left();
        if (rowStart < 0 || rowStart > viewport()->width() / 2) {
            QScrollBar *across = horizontalScrollBar();
            across->setValue(across->value() + rowStart - indentation());
        }
    }

    QPersistentModelIndex m_anchor;
    bool m_anchorNoted = false;
    bool m_anchorIsCurrent = false;
    int m_anchorOffset = 0;
};

bool isDocumentFile(const QString &path)
{
    const StartupGlobals &g = Globals();
    return ExtensionInList(path, g.HTMLFileExts) || ExtensionInList(path, g.ServerFileExts)
           || ExtensionInList(path, g.TextFileExts);
}

bool isPicture(const QString &path)
{
    return ExtensionInList(path, Globals().ImageFileExts);
}

} // namespace

TFilesPage::TFilesPage(SidePanelPageHost &panel) : m_panel(panel)
{
    setObjectName(QStringLiteral("pnlFiles"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    btnRefresh = AddPanelButton(this, row, "btnRefresh", QStringLiteral("Refresh"));
    btnUpDir = AddPanelButton(this, row, "btnUpDir", QStringLiteral("Up One Folder"), QStringLiteral("Up"));
    btnDeskTop = AddPanelButton(this, row, "btnDeskTop", QStringLiteral("View Desktop"), QStringLiteral("Desktop"));
    row->addStretch(1);
    panel.AddPinButton(this, row, "btnFloatPin");
    layout->addLayout(row);

    // The folder part over the list part; the picture preview opens and closes inside the list
    // part, below the list, so the list's top never moves under the pointer.
    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splitFiles"));
    auto *treePart = new QWidget(split);
    auto *treeLayout = new QVBoxLayout(treePart);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    m_folders = new TFolderTree(this);
    jstFiles = new FolderTreeView(treePart);
    jstFiles->setObjectName(QStringLiteral("jstFiles"));
    jstFiles->setModel(m_folders);
    jstFiles->setHeaderHidden(true);
    jstFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every folder's row is one line of text beside its icon. Said once, a folder made or removed
    // in an open folder (a temporary folder of another program's) lays the tree out again without
    // asking the height of each row.
    jstFiles->setUniformRowHeights(true);
    jstFiles->setItemDelegate(new RememberedSizesDelegate(jstFiles));
    // The folders are as wide as their names and the tree scrolls sideways: at the panel's width
    // a deep folder's name would otherwise be cut off whole, its row past the tree's right edge.
    // The sideways bar is always there, so that its coming does not hide the row just scrolled to.
    jstFiles->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    jstFiles->header()->setStretchLastSection(false);
    jstFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    treeLayout->addWidget(jstFiles);
    cboFilter = new QComboBox(treePart);
    cboFilter->setObjectName(QStringLiteral("cboFilter"));
    treeLayout->addWidget(cboFilter);

    m_files = new TFileList(this);
    m_pictures = new TPictureIcons(this);
    m_pictures->setSourceModel(m_files);
    auto *listPart = new QSplitter(Qt::Vertical, split);
    listPart->setObjectName(QStringLiteral("splitImgPreview"));
    listPart->setChildrenCollapsible(false);
    m_views = new QStackedWidget(listPart);
    jslFiles = new QListView(m_views);
    jslFiles->setObjectName(QStringLiteral("jslFiles"));
    jslFilesReport = new QTreeView(m_views);
    jslFilesReport->setObjectName(QStringLiteral("jslFilesReport"));
    jslFilesReport->setRootIsDecorated(false);
    jslFilesReport->setItemsExpandable(false);
    jslFilesReport->setUniformRowHeights(true);
    jslFilesReport->setSortingEnabled(true);
    jslFilesReport->sortByColumn(0, Qt::AscendingOrder);
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(jslFiles), static_cast<QAbstractItemView *>(jslFilesReport)}) {
        view->setModel(m_pictures);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setDragEnabled(true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        m_views->addWidget(view);
        connect(view, &QAbstractItemView::doubleClicked, this, &TFilesPage::OpenSelected);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFilesPage::selectionChanged);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &at) { contextMenu(view, at); });
    }
    // Name and Size share the width the panel gives: the size is shown whole, the name takes the
    // rest; the type and date follow to the right.
    jslFilesReport->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    jslFilesReport->viewport()->installEventFilter(this);
    // Queued: the header is still laying out its sections when it reports the new size.
    connect(
        jslFilesReport->header(), &QHeaderView::sectionResized, this,
        [this](int section) {
            if (section == 1)
                fitNameColumn();
        },
        Qt::QueuedConnection);

    pnlPreview = new QWidget(listPart);
    pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    auto *previewLayout = new QVBoxLayout(pnlPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(new QLabel(QStringLiteral("Image"), pnlPreview));
    htmlPreview = new QTextBrowser(pnlPreview);
    htmlPreview->setObjectName(QStringLiteral("htmlPreview"));
    htmlPreview->setMinimumHeight(60);
    // The picture is fitted to the viewer as it is laid out, and again whenever its size changes.
    htmlPreview->viewport()->installEventFilter(this);
    previewLayout->addWidget(htmlPreview);
    pnlPreview->hide();
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 4);
    listPart->setStretchFactor(0, 3);
    listPart->setStretchFactor(1, 1);
    layout->addWidget(split);

    timerImgPreview = new QTimer(this);
    timerImgPreview->setSingleShot(true);
    timerImgPreview->setInterval(SidePanelRules::PreviewDelay);
    connect(timerImgPreview, &QTimer::timeout, this, [this] { ShowImagePreview(FPreviewImageName); });

    connect(btnRefresh, &QToolButton::clicked, this, &TFilesPage::RefreshFolders);
    connect(btnUpDir, &QToolButton::clicked, this, &TFilesPage::UpDir);
    connect(btnDeskTop, &QToolButton::clicked, this, &TFilesPage::ShowDesktop);
    connect(cboFilter, &QComboBox::activated, this, [this](int index) {
        ApplyFilter();
        ShowImagePreviewPane(false);
        // The filter chosen last is the first one next time.
        if (Settings)
            Settings->FileTypeIndex = index;
    });
    connect(jstFiles->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!current.isValid())
            return;
        ShowImagePreviewPane(false);
        const QString folder = m_folders->FilePath(current);
        if (folder != Folder())
            ShowFolder(folder);
    });

    FillFileFilterList();
    SetFileViewStyle(Cmd::FileViewReport);
    const QString start = Globals().WorkingFolder;
    ShowFolder(QFileInfo(start).isDir() ? start : QDir::homePath());
}

void TFilesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startReading();
}

// Hidden, the page watches nothing; shown again, it reads what changed meanwhile.
void TFilesPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_folders->SetWatching(false);
    m_files->SetWatching(false);
}

void TFilesPage::startReading()
{
    m_folders->SetWatching(true);
    m_files->SetWatching(true);
    if (m_reading)
        return;
    m_reading = true;
    ShowFolder(m_folder);
}

QString TFilesPage::Folder() const
{
    return m_folder;
}

void TFilesPage::ShowFolder(const QString &folder)
{
    m_folder = QDir::cleanPath(folder);
    if (m_reading)
        showFolderInModels();
    folderShown();
}

void TFilesPage::showFolderInModels()
{
    if (m_files->Folder() != m_folder)
        m_files->SetFolder(m_folder);
    revealFolderInTree();
}

void TFilesPage::revealFolderInTree()
{
    const QModelIndex node = m_folders->Index(m_folder);
    if (!node.isValid())
        return;
    for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
        jstFiles->expand(parent);
    if (jstFiles->currentIndex() != node)
        jstFiles->setCurrentIndex(node);
    jstFiles->scrollTo(node);
}

void TFilesPage::folderShown()
{
    // slFilesChange: Up and Desktop are of use away from the top and from the desktop.
    const QString folder = Folder();
    btnUpDir->setEnabled(!QDir(folder).isRoot());
    btnDeskTop->setEnabled(QDir::cleanPath(folder) != QDir::cleanPath(DesktopFolder()));
}

void TFilesPage::FillFileFilterList()
{
    const int remembered = cboFilter->currentIndex();
    const StartupGlobals &g = Globals();
    cboFilter->clear();
    cboFilter->addItems({QStringLiteral("All Files (*.*)"), g.HTMLFileFilter, g.ServerFileFilter, g.TextFileFilter,
                         g.ImageFileFilter, g.SoundFileFilter, QStringLiteral("Applications (*.exe)")});
    cboFilter->setCurrentIndex(remembered < 0 ? 0 : remembered);
    ApplyFilter();
}

void TFilesPage::SelectFilter(int index)
{
    cboFilter->setCurrentIndex(index >= 0 && index < cboFilter->count() ? index : 0);
    ApplyFilter();
}

void TFilesPage::ApplyFilter()
{
    m_nameFilter = GeneralUtils::ExtractParenthesized(cboFilter->currentText());
    QStringList masks;
    for (const QString &mask : m_nameFilter.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        // Every file, also one without an extension.
        masks.append(mask.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : mask.trimmed());
    m_files->SetNameFilters(masks);
}

void TFilesPage::RefreshFolders()
{
    if (m_reading) {
        m_folders->Refresh();
        m_files->Refresh();
    }
    ShowFolder(Folder());
}

void TFilesPage::UpDir()
{
    QDir folder(Folder());
    if (folder.cdUp())
        ShowFolder(folder.absolutePath());
}

QString TFilesPage::DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

void TFilesPage::ShowDesktop()
{
    ShowFolder(DesktopFolder());
}

void TFilesPage::fitNameColumn()
{
    QHeaderView *header = jslFilesReport->header();
    const int nameWidth = jslFilesReport->viewport()->width() - header->sectionSize(1);
    header->resizeSection(0, std::max(header->minimumSectionSize(), nameWidth));
}

QAbstractItemView *TFilesPage::CurrentView() const
{
    return qobject_cast<QAbstractItemView *>(m_views->currentWidget());
}

QString TFilesPage::PathOf(const QModelIndex &index) const
{
    return m_files->FilePath(m_pictures->mapToSource(index));
}

QString TFilesPage::FolderOf(const QModelIndex &treeIndex) const
{
    return m_folders->FilePath(treeIndex);
}

QStringList TFilesPage::SelectedPaths() const
{
    QStringList paths;
    QModelIndexList rows = CurrentView()->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows)
        paths.append(PathOf(index));
    return paths;
}

void TFilesPage::SetFileViewStyle(int command)
{
    if (command == Cmd::FileViewThumbnails) {
        m_thumbnails = true;
    } else {
        m_viewStyle = command;
        m_thumbnails = false;
    }
    applyViewStyle();
}

void TFilesPage::applyViewStyle()
{
    const QStringList selected = m_views->currentWidget() ? SelectedPaths() : QStringList();
    const bool icons = m_viewStyle == Cmd::FileViewIcons;
    m_pictures->SetShown(m_thumbnails && icons);
    if (m_viewStyle == Cmd::FileViewReport) {
        m_views->setCurrentWidget(jslFilesReport);
    } else {
        const bool iconMode = icons || m_viewStyle == Cmd::FileViewSmallIcons;
        jslFiles->setViewMode(iconMode ? QListView::IconMode : QListView::ListMode);
        jslFiles->setFlow(m_viewStyle == Cmd::FileViewList ? QListView::TopToBottom : QListView::LeftToRight);
        jslFiles->setWrapping(true);
        jslFiles->setResizeMode(QListView::Adjust);
        const int size = icons ? (m_thumbnails ? TPictureIcons::Size : 32) : 16;
        jslFiles->setIconSize(QSize(size, size));
        jslFiles->setGridSize(icons ? QSize(size + 40, size + 32) : QSize());
        m_views->setCurrentWidget(jslFiles);
    }
    if (!m_reading)
        return;
    for (const QString &path : selected)
        CurrentView()->selectionModel()->select(m_pictures->mapFromSource(m_files->IndexOf(path)),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TFilesPage::OpenSelected()
{
    const QStringList selected = SelectedPaths();
    if (selected.isEmpty())
        return;
    const QString path = selected.first();
    if (QFileInfo(path).isDir()) {
        ShowFolder(path);
        return;
    }
    if (isPicture(path) && HasOpenDocuments())
        InsertImage(path, {}, 0);
    if (isDocumentFile(path))
        DocumentOpen(path, dkNormal);
    m_panel.FocusEditor();
}

void TFilesPage::selectionChanged()
{
    const QStringList selected = SelectedPaths();
    if (selected.isEmpty()) {
        htmlPreview->clear();
        return;
    }
    timerImgPreview->stop();
    if (selected.size() == 1 && isPicture(selected.first())) {
        FPreviewImageName = selected.first();
        timerImgPreview->start();
    } else {
        ShowImagePreviewPane(false);
    }
}

void TFilesPage::ShowImagePreviewPane(bool visible)
{
    pnlPreview->setVisible(visible);
    if (!visible)
        m_previewShown.clear();
}

void TFilesPage::ShowImagePreview(const QString &fileName)
{
    ShowImagePreviewPane(true);
    // The viewer's size is read once the pane that just opened has been laid out.
    pnlPreview->layout()->activate();
    FImageSize = QSize(0, 0);
    if (!QFileInfo(fileName).isFile() || !isPicture(fileName))
        return;
    const QSize size = QImageReader(fileName).size();
    if (size.isValid())
        FImageSize = size;
    if (m_panel.ActivePage() != SidePanelRules::FilesPage)
        return;
    m_previewShown = fileName;
    fitPreviewToViewer();
}

void TFilesPage::fitPreviewToViewer()
{
    if (!m_previewShown.isEmpty())
        htmlPreview->setHtml(SidePanelRules::PreviewPage(m_previewShown, FImageSize, htmlPreview->viewport()->size()));
}

bool TFilesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == htmlPreview->viewport())
            fitPreviewToViewer();
        else if (watched == jslFilesReport->viewport())
            fitNameColumn();
    }
    return QWidget::eventFilter(watched, event);
}

void TFilesPage::contextMenu(QAbstractItemView *view, const QPoint &position)
{
    const QStringList selected = SelectedPaths();
    if (selected.isEmpty())
        return;
    m_panel.FContextFileName = view->indexAt(position).isValid() ? selected.first() : QString();
    m_panel.UpdateFileBrowserMenu(m_panel.FContextFileName);
    if (QMenu *menu = m_panel.PopupMenu(QStringLiteral("pumFiles")))
        menu->popup(view->viewport()->mapToGlobal(position));
}
