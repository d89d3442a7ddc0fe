#pragma once
// The editor options most of the program reads, kept in brisk.ini. Loaded once when IniFile is
// set, changed in memory by the Preferences dialog and other commands, written back by the
// destructor: those that changed since they were loaded, and those the file lacks. Other sections
// of brisk.ini are read and written directly by their owners.
#include "common/IniDocument.h"
#include "documents/URLLinks.h"

#include <QString>
#include <QStringList>

#include <memory>

class TEditorSettings
{
public:
    // Creates Links on UserFolder + "links.ini" (loading the remembered URLs) and the two empty
    // browser lists. Every option is zero, false or empty until IniFile is set.
    TEditorSettings();
    // Saves the settings; then Links saves links.ini.
    ~TEditorSettings();
    TEditorSettings(const TEditorSettings &) = delete;
    TEditorSettings &operator=(const TEditorSettings &) = delete;

    QString IniFile() const { return m_iniFile; }
    // Stores the file name and loads every setting from it.
    void SetIniFile(const QString &IniFile);

    void LoadSettings();
    // Writes the settings that changed since they were loaded or last saved, and those the file
    // lacks (all five browser pairs are then in it); nothing when none differs from the file.
    void SaveSettings();
    // Sets every setting in Ini, as SaveSettings writes them.
    void StoreSettings(IniDocument &ini) const;

    QString BadDuplicateTags;         // [Checks] BadDuplicateTags: tags allowed once, "|" between
    QStringList BrowserDes;           // [Browsers] BrowserDes0..4: browser captions (5 after loading)
    QStringList BrowserExe;           // [Browsers] BrowserExe0..4: browser programs (5 after loading)
    bool ConvertToLConSwitch = false; // [General] ConvertToLConSwitch
    bool DefaultToXHTML = false;      // [General] StartDocType
    int FileTypeIndex = 0;            // [General] FileTypeIndex
    QString FolderFindLast;           // [Folders] FindLast
    bool LineNumbers = false;         // [General] LineNumbers
    const std::unique_ptr<TURLLinks> Links;
    bool NoVisualTab = false;         // [General] NoVisualTab
    bool PlayAppSounds = false;       // [General] PlayAppSounds
    bool PreviewTabHidden = false;    // [General] PreviewTabHidden
    int ResPanelMode = 0;             // [General] ViewPanelStartup: side-panel mode 0 to 3
    bool ResMouseOver = false;        // [General] ViewPanelMouseMode
    bool SaveToolbar = false;         // [General] SaveToolbar
    bool ShowSnipAlert = false;       // [General] ShowSnipAlert
    bool ShowTipOfTheDay = false;     // [General] ShowTipOfTheDay
    bool StandardButtons = false;     // [General] StandardButtons
    bool SwitchAlertDontShow = false; // [General] SwitchAlertShow (1 = the notice is not shown)
    bool SwitchSave = false;          // [Alerts] SwitchSave
    bool ViewPanelLast = false;       // [General] ViewPanelLast

private:
    QString m_iniFile;
    // The settings as last loaded or saved: what SaveSettings compares with.
    IniDocument m_saved;
};

// The one settings object; created by start-up before the main window exists, nullptr before.
extern TEditorSettings *Settings;
