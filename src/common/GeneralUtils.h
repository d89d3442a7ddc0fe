#pragma once
// The editor's file, folder, shell and window helpers. Paths use "/" and folders end with "/".
#include <QString>

namespace GeneralUtils {

// Folder of the running program's module, with a trailing "/"; empty when it cannot be found.
QString GetModuleFolder();
// Folder of the running program with a trailing "/".
QString GetProgramFolder();
// Path with "/" appended when it is not empty and does not end with one.
QString AddTrailingBackslash(const QString &path);

} // namespace GeneralUtils
