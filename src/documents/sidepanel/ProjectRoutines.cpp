/*
 * Carries out the Projects page's actions on a ProjectPanelState and shows their failures as
 * prompts. Loading swaps the program's working folder for the project's root path and points the
 * file list at the selected project folder. Adding checks every chosen file against the root path
 * before adding any. Removing asks first, removes all names under one lock and saves once.
 */
#include "documents/sidepanel/ProjectRoutines.h"

#include "common/GeneralUtils.h"
#include "documents/sidepanel/NewProjectForm.h"
#include "documents/sidepanel/ProjectList.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QFileInfo>

namespace {

// A project error as the application reports a failed operation.
void reportError(const QString &text)
{
    ShowPrompt({.text = text, .caption = ApplicationTitle(), .icon = PromptIcon::Error});
}

} // namespace

bool LoadProject(ProjectPanelState &state, const QString &fileName)
{
    QString error;
    // A project that fails to open returns here, before the state or the working folder is
    // touched.
    if (!state.FProjectMan.OpenProject(fileName, &error)) {
        reportError(error);
        return false;
    }
    state.FProjectFilter = true;
    StartupGlobals &globals = Globals();
    // A folder saved by an earlier load is put back first, so the saved folder stays the one from
    // before the first load: from /home/u, loading root /a saves /home/u, and loading root /b then
    // saves /home/u again, not /a.
    if (!state.FSavedWorkingFolder.isEmpty())
        globals.WorkingFolder = state.FSavedWorkingFolder;
    state.FSavedWorkingFolder = globals.WorkingFolder;
    globals.WorkingFolder = state.FProjectMan.RootPath();
    state.ListFolder = globals.ProgramFolder;
    state.FProjectFolder = state.FProjectMan.GetSelectedFolder();
    if (QFileInfo(state.FProjectFolder).isDir())
        state.ListFolder = state.FProjectFolder;
    return true;
}

bool OpenProject(ProjectPanelState &state, QString &projectName)
{
    QString projectFile;
    if (!ExecuteNewProject(projectFile, projectName) || !RegisterProject(projectFile))
        return false;
    return LoadProject(state, projectFile);
}

QString AddFilesStartFolder(const ProjectPanelState &state)
{
    const QString selected = state.FProjectMan.GetSelectedFolder();
    return selected.isEmpty() ? state.FProjectMan.RootPath() : selected;
}

bool AddFilesToProject(ProjectPanelState &state, const QStringList &chosenFiles)
{
    TProjectMan &project = state.FProjectMan;
    if (!project.IsOpen() || chosenFiles.isEmpty())
        return false;
    // Every file is checked before any is added, with letter case significant, so one file outside
    // the root adds none.
    for (const QString &file : chosenFiles) {
        if (TProjectMan::IsInsideFolder(file, project.RootPath()))
            continue;
        ShowPrompt({.text = QStringLiteral(
                        "Files added to a Project must be from the Project Folder or a sub-folder of the Project."),
                    .caption = QStringLiteral("Cannot Add File"),
                    .icon = PromptIcon::Warning});
        return false;
    }
    for (const QString &file : chosenFiles) {
        QString error;
        project.BeginUpdate();
        project.AddItem(file);
        project.EndUpdate();
        // The lock holds back AddItem's own save, so each file is saved here; a failure stops with
        // the earlier files already saved.
        if (!project.SaveProject(&error)) {
            reportError(error);
            return false;
        }
    }
    return true;
}

QStringList RemoveProjectFiles(ProjectPanelState &state, const QStringList &selectedNames)
{
    if (AskQuestion(QStringLiteral("Do you wish to remove the selected file(s) from the Project?"),
                    QStringLiteral("Confirm Removal"), PromptButton::Yes | PromptButton::No)
        != PromptButton::Yes)
        return {};
    TProjectMan &project = state.FProjectMan;
    // One lock around all the removals gives a single tree rebuild at EndUpdate.
    project.BeginUpdate();
    for (const QString &name : selectedNames)
        project.RemoveItem(GeneralUtils::AddTrailingBackslash(state.FProjectFolder) + name);
    project.EndUpdate();
    QString error;
    if (!project.SaveProject(&error))
        reportError(error);
    return selectedNames;
}
