#pragma once
// The file routines of the companion tools (image-map editor, site-map generator). Most are the
// editor's own routines; the opening routines live in platform/ShellOpen.h.
#include "common/GeneralUtils.h"
#include "common/StringUtils.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

namespace XRFiles {

using GeneralUtils::AddTrailingBackslash;
using GeneralUtils::DeleteFileQuietly;
using GeneralUtils::GetModuleFolder;
using GeneralUtils::GetProgramFolder;
using GeneralUtils::HasInvalidFileNameChars;
using GeneralUtils::ReadFileText;
using GeneralUtils::WriteFileText;
using StringUtils::CopyLeft;

// True when "*" + the lower-case extension of FileName (with its dot) + ";" occurs in the lower-case
// MaskList: every entry must be written "*.ext;", the last one included.
bool ExtensionInList(const QString &fileName, const QString &maskList);
// ExtensionInList for one mask list and many file names, as a walk of thousands of files needs: the
// list is taken apart once, so a look-up compares only the extensions of the same length.
class TExtensionList
{
public:
    explicit TExtensionList(const QString &maskList);
    bool Contains(QStringView fileName) const;

private:
    QString m_maskList;
    QList<QString> m_extensions; // each text between a "*" and the next ";", with its dot
};

// The file name without folder and without its last extension ("/a/b.tar.gz" gives "b.tar").
QString ExtractFileBaseName(const QString &fileName);
// Creates a new, empty file with a unique name "<Prefix>XXXXXX.tmp" in Folder and returns its path;
// empty when it cannot be created.
QString MakeTempFileName(const QString &folder, const QString &prefix);

// The shell folder numbers the program asks for.
enum SpecialFolder : int {
    CSIDL_DESKTOP = 0,
    CSIDL_PERSONAL = 5,
    CSIDL_DESKTOPDIRECTORY = 16,
    CSIDL_PROFILE = 40,
};
// The path of the special folder with that number (desktop, documents, home), without a trailing
// "/"; empty for a number without a folder here.
QString GetSpecialFolder(int csidl);
// GetSpecialFolder(CSIDL_DESKTOPDIRECTORY): the user's desktop.
QString GetDesktopFolder();
// Local date and time of the file's last change; the current date and time when there is no file.
QDateTime GetFileDateTime(const QString &fileName);

} // namespace XRFiles
