/*
 * Builds the Projects page: a combo of registered projects, a tree of the open project's folders,
 * and a list of the selected folder's project files, with buttons and a menu that act on them. The
 * project model in State.FProjectMan is the source. When it reports a built tree, treeBuilt
 * refills the tree and selects the model's selected node. Choosing a node writes the selection
 * back and refills the file list. UpdateProjectMenu enables buttons and menu items from whether a
 * project is open, how many files are selected and the selected node's level, and runs after each
 * action.
 */
#include "shell/sidepanel/ProjectsPage.h"

#include "common/GeneralUtils.h"
#include "documents/DocumentFileDialogs.h"
#include "documents/DocumentFileInserts.h"
#include "documents/Documents.h"
#include "documents/sidepanel/ProjectList.h"
#include "platform/DialogBase.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/ProjectPictures.h"
#include "shell/sidepanel/SidePanelDrag.h"
#include "shell/sidepanel/SidePanelPageHost.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

using SidePanelRules::FolderPlace;

namespace {

void showMessage(const QString &text, const QString &caption, PromptIcon icon)
{
    ShowPrompt({text, caption, icon, PromptButton::Ok});
}

} // namespace

TProjectsPage::TProjectsPage(SidePanelPageHost &panel) : m_panel(panel)
{
    setObjectName(QStringLiteral("pnlProjects"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    btnAddFolder = AddPanelButton(this, row, "btnAddFolder", QStringLiteral("Add Folder"), QStringLiteral("+Folder"));
    btnNewProject = AddPanelButton(this, row, "btnNewProject", QStringLiteral("New Project"), QStringLiteral("New"));
    btnRemoveProjectFolder = AddPanelButton(this, row, "btnRemoveProjectFolder",
                                            QStringLiteral("Hide Folder From Project"), QStringLiteral("Hide"));
    row->addStretch(1);
    panel.AddPinButton(this, row, "RzBitBtn1");
    layout->addLayout(row);
    cboProjects = new QComboBox(this);
    cboProjects->setObjectName(QStringLiteral("cboProjects"));
    layout->addWidget(cboProjects);
    tvProject = new TPanelTree("tvProject", this);
    // Dragging is turned off in the folder tree; only the file list starts drags.
    tvProject->setDragEnabled(false);
    layout->addWidget(tvProject, 1);
    auto *fileRow = new QHBoxLayout;
    btnAddFileToProject = AddPanelButton(this, fileRow, "btnAddFileToProject", QStringLiteral("Add File(s) to Project"),
                                         QStringLiteral("Add Files"));
    btnRemoveFromProject = AddPanelButton(this, fileRow, "btnRemoveFromProject",
                                          QStringLiteral("Remove File(s) from Project"),
                                          QStringLiteral("Remove Files"));
    fileRow->addStretch(1);
    layout->addLayout(fileRow);
    lvProjects = new TPanelFileList("lvProjects", this);
    lvProjects->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    lvProjects->OnDragData = [this] {
        // Dropped back on the window the files count as files from the desktop, not as a page item.
        m_panel.FDragText.clear();
        return DragData();
    };
    lvProjects->setContextMenuPolicy(Qt::CustomContextMenu);
    // The page watches the list's key presses, so that Delete removes the selected files (see
    // eventFilter).
    lvProjects->installEventFilter(this);
    layout->addWidget(lvProjects, 1);

    pumProject = new QMenu(this);
    pumProject->setObjectName(QStringLiteral("pumProject"));
    // The order of these items is the order of pumProject's actions, and UpdateProjectMenu enables
    // them by position (2 to 7). An item added or moved here has to be matched there.
    const std::pair<const char *, void (TProjectsPage::*)()> items[] = {
        {"&New Project...", &TProjectsPage::NewProject},
        {"&Open Project...", &TProjectsPage::OpenProjectFile},
        {"&Remove Project...", &TProjectsPage::RemoveProject},
        {"Remove &Selected Files from Project...", &TProjectsPage::RemoveFiles},
        {"Add F&ile(s) to Project...", &TProjectsPage::AddFiles},
        {"A&dd Folder to Project...", &TProjectsPage::AddFolder},
        {"&Hide Folder", &TProjectsPage::HideFolder},
        {"C&lose Project", &TProjectsPage::CloseProject},
    };
    for (const auto &[caption, handler] : items)
        connect(pumProject->addAction(QLatin1String(caption)), &QAction::triggered, this, handler);
    // The enabled states are brought up to date each time, just before the menu shows.
    connect(pumProject, &QMenu::aboutToShow, this, &TProjectsPage::UpdateProjectMenu);
    tvProject->setContextMenuPolicy(Qt::CustomContextMenu);
    // The panel tree's own handler, which ignores empty space, is removed. This page's menu then
    // opens anywhere in the tree, and the item under the mouse is made current when there is one.
    disconnect(tvProject, &QWidget::customContextMenuRequested, nullptr, nullptr);
    connect(tvProject, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QTreeWidgetItem *item = tvProject->itemAt(at))
            tvProject->setCurrentItem(item);
        pumProject->popup(tvProject->viewport()->mapToGlobal(at));
    });

    connect(btnNewProject, &QToolButton::clicked, this, &TProjectsPage::NewProject);
    connect(btnAddFolder, &QToolButton::clicked, this, &TProjectsPage::AddFolder);
    connect(btnRemoveProjectFolder, &QToolButton::clicked, this, &TProjectsPage::HideFolder);
    connect(btnAddFileToProject, &QToolButton::clicked, this, &TProjectsPage::AddFiles);
    connect(btnRemoveFromProject, &QToolButton::clicked, this, &TProjectsPage::RemoveFiles);
    connect(cboProjects, &QComboBox::activated, this, &TProjectsPage::projectChosen);
    connect(tvProject, &QTreeWidget::itemSelectionChanged, this, &TProjectsPage::folderChosen);
    // Folders switch between their open and closed pictures as the user expands or collapses them.
    connect(tvProject, &QTreeWidget::itemExpanded, this, &ProjectPictures::ShowNodeState);
    connect(tvProject, &QTreeWidget::itemCollapsed, this, &ProjectPictures::ShowNodeState);
    connect(lvProjects, &QTreeWidget::itemSelectionChanged, this, &TProjectsPage::UpdateProjectMenu);
    connect(lvProjects, &QTreeWidget::itemDoubleClicked, this, &TProjectsPage::openListItem);
    connect(lvProjects, &QWidget::customContextMenuRequested, this, &TProjectsPage::listContextMenu);
    // The project model calls back here each time it has built its tree.
    State.FProjectMan.OnTreeBuilt = [this] { treeBuilt(); };
    UpdateProjectMenu();
}

void TProjectsPage::Refresh()
{
    // With a project open, its name is kept; otherwise the combo's current text is. findText gives
    // -1 when that name is no longer listed, which leaves nothing chosen.
    const QString current = State.FProjectMan.IsOpen() ? State.FProjectMan.ProjectName() : cboProjects->currentText();
    // The combo's signals are blocked, so the clear and refill emit none of them.
    const QSignalBlocker blocker(cboProjects);
    cboProjects->clear();
    cboProjects->addItems(LoadProjectList());
    cboProjects->setCurrentIndex(cboProjects->findText(current));
}

int TProjectsPage::SelectedCount() const
{
    return int(lvProjects->selectedItems().size());
}

QStringList TProjectsPage::SelectedPaths() const
{
    QStringList paths;
    // Each name is appended to the folder string as it is, with no separator added.
    const QString folder = State.FProjectMan.GetSelectedFolder();
    for (const QString &name : selectedNames())
        paths.append(folder + name);
    return paths;
}

QMimeData *TProjectsPage::DragData() const
{
    return SidePanelFilesData(SidePanelRules::ProjectsPage, SelectedPaths());
}

QStringList TProjectsPage::selectedNames() const
{
    QStringList names;
    for (const QTreeWidgetItem *item : lvProjects->selectedItems())
        names.append(item->text(0));
    return names;
}

void TProjectsPage::UpdateProjectMenu()
{
    const QTreeWidgetItem *node = tvProject->Selected();
    // Without a selected node, the level passed is -1.
    const auto states = SidePanelRules::ProjectMenuStatesFor(State.FProjectMan.IsOpen(), SelectedCount(),
                                                             node ? TPanelTree::Level(node) : -1);
    const QList<QAction *> items = pumProject->actions();
    items[2]->setEnabled(states.projectItems); // Remove Project
    items[3]->setEnabled(states.removeFiles);
    items[4]->setEnabled(states.projectItems); // Add Files
    items[5]->setEnabled(states.projectItems); // Add Folder
    items[6]->setEnabled(states.hideFolder);
    items[7]->setEnabled(states.projectItems); // Close Project
    btnAddFolder->setEnabled(states.projectItems);
    btnAddFileToProject->setEnabled(states.projectItems);
    btnRemoveFromProject->setEnabled(states.removeFiles);
    btnRemoveProjectFolder->setEnabled(states.hideFolder);
}

void TProjectsPage::treeBuilt()
{
    // The tree's signals are blocked, so the refill, expansion and selection run neither
    // folderChosen (which writes the selection back to the model) nor ShowNodeState.
    const QSignalBlocker blocker(tvProject);
    // Shown expanded whole: a node with children is open, one without closed.
    tvProject->Fill(State.FProjectMan.Tree(), [](const SidePanelNode &node, int level) {
        return ProjectPictures::NodePicture(level, !node.children.isEmpty());
    });
    tvProject->expandAll();
    // The selected node of the project model, found by its path.
    QTreeWidgetItem *item = tvProject->invisibleRootItem();
    // Each step takes the first child whose text matches the path's next entry, so {"Proj","src"}
    // finds the top-level "Proj" and then its child "src". A text that is not found leaves item
    // null, and the rest of the path is skipped.
    for (const QString &text : State.FProjectMan.SelectedNode()) {
        QTreeWidgetItem *next = nullptr;
        for (int index = 0; item && index < item->childCount() && !next; ++index)
            if (item->child(index)->text(0) == text)
                next = item->child(index);
        item = next;
    }
    // An empty path leaves the invisible root, which is never made current.
    if (item && item != tvProject->invisibleRootItem())
        tvProject->setCurrentItem(item);
    fillFileList();
    UpdateProjectMenu();
}

void TProjectsPage::fillFileList()
{
    lvProjects->clear();
    // The list is already empty here, and stays so while the project filter is off or no folder is
    // selected.
    if (!State.FProjectFilter)
        return;
    const QString folder = State.FProjectMan.GetSelectedFolder();
    if (folder.isEmpty())
        return;
    // Only files are listed, hidden ones included, in name order ignoring case. Of these, only the
    // ones the project contains are shown, with their sizes in the locale's format.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        if (State.FProjectMan.ContainsItem(folder + file.fileName())) {
            auto *item = new QTreeWidgetItem(lvProjects, {file.fileName(), QLocale().formattedDataSize(file.size())});
            item->setIcon(0, ProjectPictures::FileIcon(file.filePath()));
        }
}

void TProjectsPage::projectChosen(int index)
{
    const QString name = cboProjects->itemText(index);
    if (name.isEmpty())
        return;
    const QString fileName = GetProjectFileName(name);
    // When no file name is found for the listed project, a warning is shown and nothing is loaded.
    if (fileName.isEmpty()) {
        showMessage(QStringLiteral("The Registry entry for this project is missing.\r\n\r\nCannot load Project."),
                    QStringLiteral("Error"), PromptIcon::Warning);
        return;
    }
    LoadProject(State, fileName);
    fillFileList();
    UpdateProjectMenu();
}

void TProjectsPage::folderChosen()
{
    if (State.FProjectMan.IsOpen()) {
        State.FProjectMan.SelectNode(TPanelTree::NodePath(tvProject->Selected()));
        // Choosing a node writes the selection to the model and turns the project filter on, so
        // fillFileList lists that folder.
        State.FProjectFolder = State.FProjectMan.GetSelectedFolder();
        State.FProjectFilter = true;
        fillFileList();
    }
    UpdateProjectMenu();
}

void TProjectsPage::NewProject()
{
    QString name;
    // OpenProject fills in the new project's name; when it returns false the page is left as it
    // was.
    if (!OpenProject(State, name))
        return;
    Refresh();
    cboProjects->setCurrentIndex(cboProjects->findText(name));
    fillFileList();
    UpdateProjectMenu();
}

void TProjectsPage::OpenProjectFile()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Velvor Project Files (*.vpf)|*.vpf");
    request.folder = Globals().WorkingFolder;
    request.parent = window();
    const QStringList chosen = RunFileDialog(request);
    // The chosen file is loaded only after it has been registered. The combo, the list and the
    // menu are brought up to date even after a cancel.
    if (!chosen.isEmpty() && RegisterProject(chosen.first()))
        LoadProject(State, chosen.first());
    Refresh();
    fillFileList();
    UpdateProjectMenu();
}

void TProjectsPage::RemoveProject()
{
    const PromptButton answer = ShowPrompt(
        {QStringLiteral("Remove Project from List?\r\n\r\n(The actual Project file will not be deleted)"),
         QStringLiteral("Confirm Removal"), PromptIcon::Question, PromptButton::Yes | PromptButton::No});
    // Nothing is removed on No, or when the combo shows no project; otherwise only the list entry
    // of that name goes.
    if (answer != PromptButton::Yes || cboProjects->currentText().isEmpty())
        return;
    RemoveProjectEntry(cboProjects->currentText());
    Refresh();
}

void TProjectsPage::AddFolder()
{
    if (!State.FProjectMan.IsOpen())
        return;
    const QString root = State.FProjectMan.RootPath();
    const QString folder = BrowseForFolder(window(), QStringLiteral("Select a folder to add"), root);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // The project's root itself is passed over without a message. A folder outside it is refused
    // with a warning, and one inside it is added, with the model's error shown if that fails.
    switch (SidePanelRules::ProjectFolderPlace(folder, root)) {
    case FolderPlace::Root: return;
    case FolderPlace::Outside:
        showMessage(QStringLiteral("Folders added to a Project must be a sub-folder of the Project."),
                    QStringLiteral("Cannot Add Folder"), PromptIcon::Warning);
        return;
    case FolderPlace::Inside: {
        QString error;
        if (!State.FProjectMan.AddItem(folder, &error))
            showMessage(error, ApplicationTitle(), PromptIcon::Error);
        return;
    }
    }
}

void TProjectsPage::AddFiles()
{
    if (!State.FProjectMan.IsOpen())
        return;
    FileDialogRequest request;
    request.filter = QStringLiteral("All Files (*.*)|*.*");
    request.folder = AddFilesStartFolder(State);
    request.multiple = true;
    request.parent = window();
    const QStringList chosen = RunFileDialog(request);
    if (!chosen.isEmpty())
        AddFilesToProject(State, chosen);
    fillFileList();
}

void TProjectsPage::RemoveFiles()
{
    // The list is refilled only when some files were removed.
    if (!RemoveProjectFiles(State, selectedNames()).isEmpty())
        fillFileList();
    UpdateProjectMenu();
}

void TProjectsPage::HideFolder()
{
    QString error;
    // A failure that comes with no error text is passed over without a message.
    if (!State.FProjectMan.RemoveItem(State.FProjectMan.GetSelectedFolder(), &error) && !error.isEmpty())
        showMessage(error, ApplicationTitle(), PromptIcon::Error);
}

void TProjectsPage::CloseProject()
{
    // The filter goes off first, so the fillFileList below leaves the list empty.
    State.FProjectFilter = false;
    QString error;
    if (!State.FProjectMan.CloseProject(&error) && !error.isEmpty())
        showMessage(error, ApplicationTitle(), PromptIcon::Error);
    // The working folder saved for the project is restored and then cleared, so a second close
    // does not restore it again.
    if (!State.FSavedWorkingFolder.isEmpty())
        Globals().WorkingFolder = State.FSavedWorkingFolder;
    State.FSavedWorkingFolder.clear();
    tvProject->clear();
    fillFileList();
    UpdateProjectMenu();
}

void TProjectsPage::openListItem()
{
    const QList<QTreeWidgetItem *> items = lvProjects->selectedItems();
    if (items.isEmpty())
        return;
    const QString path = State.FProjectMan.GetSelectedFolder() + items.first()->text(0);
    // A folder in the list is not opened.
    if (QFileInfo(path).isDir())
        return;
    const StartupGlobals &g = Globals();
    using GeneralUtils::ExtensionInList;
    // A picture is inserted only while a document is open. HTML, server and text files are opened
    // as documents, and any other kind is not opened. The editor gets the focus in every case that
    // reaches this point.
    if (ExtensionInList(path, g.ImageFileExts)) {
        if (HasOpenDocuments())
            InsertImage(path, {}, 0);
    } else if (ExtensionInList(path, g.HTMLFileExts) || ExtensionInList(path, g.ServerFileExts)
               || ExtensionInList(path, g.TextFileExts)) {
        DocumentOpen(path, dkNormal);
    }
    m_panel.FocusEditor();
}

void TProjectsPage::listContextMenu(const QPoint &position)
{
    // The shared file menu opens only when something is selected; FContextFileName is empty when
    // the click is not over an item.
    if (lvProjects->selectedItems().isEmpty())
        return;
    const QTreeWidgetItem *item = lvProjects->itemAt(position);
    m_panel.FContextFileName = item ? State.FProjectMan.GetSelectedFolder() + item->text(0) : QString();
    m_panel.UpdateFileBrowserMenu(m_panel.FContextFileName);
    if (QMenu *menu = m_panel.PopupMenu(QStringLiteral("pumFiles")))
        menu->popup(lvProjects->viewport()->mapToGlobal(position));
}

bool TProjectsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the file list removes the selected files and the key press goes no further; every
    // other event is handled as usual.
    if (watched == lvProjects && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        RemoveFiles();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
