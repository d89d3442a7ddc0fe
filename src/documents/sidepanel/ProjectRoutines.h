#pragma once
// The project actions of the side panel's Projects page, on the panel's state rather than on its
// controls: the page's views show FProjectMan's tree and the files of FProjectFolder.
#include "documents/sidepanel/ProjectMan.h"

#include <QString>
#include <QStringList>

struct ProjectPanelState {
    TProjectMan FProjectMan;
    // While set, the file list shows only files of the open project.
    bool FProjectFilter = false;
    // The working folder from before the first of several project loads; Close Project puts it back.
    QString FSavedWorkingFolder;
    // The selected project folder, with a trailing "/".
    QString FProjectFolder;
    // The folder the file list shows: FProjectFolder when it exists, else the program folder.
    QString ListFolder;
};

// Opens the project file and shows it; the working folder becomes the project's root folder.
// A project file that cannot be opened is reported as an error and changes nothing else.
bool LoadProject(ProjectPanelState &state, const QString &fileName);

// New Project: the Create New Project dialog, then the project is registered and loaded.
// ProjectName gets the name to select in the list. False when cancelled or not registered.
bool OpenProject(ProjectPanelState &state, QString &projectName);

// The folder the file picker of Add Files starts in: the selected project folder, else the root.
QString AddFilesStartFolder(const ProjectPanelState &state);
// Adds the chosen files when every one lies in the project's root folder or below it; otherwise
// "Files added to a Project must be from the Project Folder or a sub-folder of the Project."
// (title "Cannot Add File") and nothing is added. Each file is added and saved in turn.
bool AddFilesToProject(ProjectPanelState &state, const QStringList &chosenFiles);

// After "Do you wish to remove the selected file(s) from the Project?" (Yes/No): removes the named
// files of the shown folder from the project and saves it. The names removed (empty on No).
QStringList RemoveProjectFiles(ProjectPanelState &state, const QStringList &selectedNames);
