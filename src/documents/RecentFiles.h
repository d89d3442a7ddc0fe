#pragma once
// The twenty most recently opened or saved files, most recent first, kept in UserFolder + "mru.ini":
//   [RecentFiles] Count=19, Recent0 .. Recent19 (empty for empty slots)
// Loaded at start-up, changed in memory, saved once when the main window goes.
#include <QString>
#include <QStringList>

inline constexpr int RecentFileCount = 20;

// Index 0 is the most recent; an empty string marks an empty slot. 20 entries after InitRecentFiles.
extern QStringList RecentFileList;

namespace RecentFiles {

// UserFolder + "mru.ini"; empty while no user folder is set.
QString RecentFilesPath();

// Sizes RecentFileList to 20 empty entries and loads mru.ini.
void InitRecentFiles();
// Reads Count and then Recent0 .. Recent<Count> (at most Recent19) into the slots of the same index.
void LoadRecentFiles();
// Writes Count=19 and all twenty slots. False when the write failed.
bool SaveRecentFiles();
// Moves FileName to slot 0. File names are compared exactly (letter case matters on this
// system); an empty name changes nothing.
void AddRecentFile(const QString &FileName);

} // namespace RecentFiles
