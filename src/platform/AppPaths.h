#pragma once
// Program-wide folders, fixed once at start-up. Every folder ends with "/".
#include "common/GeneralUtils.h"

#include <QString>

// Folder of the executable: the data files shipped with the program sit here.
extern QString ProgramFolder;
// Folder of everything the program writes (settings, recent files, stores, profiles).
extern QString UserFolder;
// UserFolder + "brisk.ini".
extern QString IniPath;

// Chooses the user folder: VELVOR_HOME when set, else the program folder when it is writable,
// else XDG_CONFIG_HOME (or ~/.config) + "velvor-html-editor/". Pure apart from the writability check.
QString ResolveUserFolder(const QString &programFolder, const QString &velvorHome,
                          const QString &xdgConfigHome, const QString &home);

// Sets ProgramFolder, UserFolder and IniPath from the running program and its environment,
// creating the user folder when it does not exist yet.
void InitAppPaths();

// The private folder of this process for its temporary files (kept with the file helpers, which
// also keep the old bytes of a file being saved there).
using GeneralUtils::PrivateTempFolder;
