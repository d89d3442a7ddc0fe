#pragma once
// The Projects page: the known projects in a list, the open project's folders as a tree, and the
// project's files of the chosen folder; buttons and the project pop-up add and remove folders and
// files, open, create, remove and close projects.
#include "documents/sidepanel/ProjectRoutines.h"

#include <QWidget>

class QComboBox;
class QMenu;
class QMimeData;
class QToolButton;
class TPanelFileList;
class TPanelTree;
class SidePanelPageHost;

class TProjectsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TProjectsPage(SidePanelPageHost &panel);

    QToolButton *btnAddFolder = nullptr;
    QToolButton *btnNewProject = nullptr;
    QToolButton *btnRemoveProjectFolder = nullptr;
    QComboBox *cboProjects = nullptr;
    TPanelTree *tvProject = nullptr;
    QToolButton *btnAddFileToProject = nullptr;
    QToolButton *btnRemoveFromProject = nullptr;
    TPanelFileList *lvProjects = nullptr;
    QMenu *pumProject = nullptr;
    ProjectPanelState State;

    // The page is shown: the project list again.
    void Refresh();
    int SelectedCount() const;
    // The selected files of the list, full paths.
    QStringList SelectedPaths() const;
    // The data of a drag of the selected files out of the list; null without a selection.
    QMimeData *DragData() const;
    // The items and buttons by the project, the tree and the list (pumProjectPopup).
    void UpdateProjectMenu();

    void NewProject();
    void OpenProjectFile();
    void RemoveProject();
    void AddFolder();
    void AddFiles();
    void RemoveFiles();
    void HideFolder();
    void CloseProject();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void projectChosen(int index);
    void folderChosen();
    void fillFileList();
    void openListItem();
    void listContextMenu(const QPoint &position);
    void treeBuilt();
    QStringList selectedNames() const;

    SidePanelPageHost &m_panel;
};
