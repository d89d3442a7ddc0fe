/*
 * Sets up the editor's start-up state in this order: the help path, a new settings object bound to
 * IniPath, the dialog button captions, then the recent files and preferences, whose exceptions are
 * caught here.
 */
#include "workspace/shell/EditorStartup.h"

#include "workspace/documents/EditorSettings.h"
#include "workspace/documents/RecentFiles.h"
#include "workspace/documents/StartupGlobals.h"
#include "workspace/documents/StartupPreferences.h"

#include <exception>

void RunEditorStartup()
{
    HelpIndexPath = ProgramFolder + QStringLiteral("help/index.html");
    // Deleting first lets a repeated call replace the settings object; because FreeEditorSettings
    // sets the pointer to null, a delete after it does nothing.
    delete Settings;
    Settings = new TEditorSettings;
    Settings->SetIniFile(IniPath);
    SetDialogButtonCaptions(Settings->StandardButtons);
    try {
        RecentFiles::InitRecentFiles();
        LoadStartupPreferences();
    } catch (const std::exception &) {
        // Start-up goes on; globals not yet set keep their empty values.
    }
}

void FreeEditorSettings()
{
    delete Settings;
    Settings = nullptr;
}
