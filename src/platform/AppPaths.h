#pragma once
// The program-wide folders: Globals().ProgramFolder (the executable's, with the data files shipped
// with the program), Globals().UserFolder (everything the program writes) and Globals().IniPath.
// Every folder ends with "/". The private temporary folder is PrivateTempFolder() of GeneralUtils.
#include "common/GeneralUtils.h"
#include "platform/StartupGlobals.h"

#include <QString>

// Chooses the user folder: VELVOR_HOME when set, else the program folder when it is writable,
// else XDG_CONFIG_HOME (or ~/.config) + "velvor-html-editor/". Pure apart from the writability check.
QString ResolveUserFolder(const QString &programFolder, const QString &velvorHome, const QString &xdgConfigHome,
                          const QString &home);

// Sets Globals().ProgramFolder, UserFolder and IniPath from the running program and its environment,
// creating the user folder when it does not exist yet.
void InitAppPaths();

// The private folder of this process for its temporary files (kept with the file helpers). The old
// bytes of a file being saved in place are kept in the user folder's "kept-copies/" instead
// (GeneralUtils::KeptCopiesFolder), where the next start finds a save a killed run left unfinished.
using GeneralUtils::PrivateTempFolder;
