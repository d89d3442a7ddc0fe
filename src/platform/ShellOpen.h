#pragma once
// Opening files and web addresses with the desktop's associated programs, and starting a chosen
// program (a browser) with its argument list. Failures come back as the classic shell result codes
// (32 and below), which ShowShellExecuteError turns into readable messages.
#include <QString>
#include <QStringList>

class QWidget;

namespace GeneralUtils {

// The result codes that the openers give; any value above 32 means success.
enum ShellResult : int {
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellBadFormat = 11,
    ShellNoAssociation = 31,
    ShellOpened = 42,
};

// How the opened window should appear; the desktop decides on Linux, so both open normally.
enum class ShowWindow { Normal, NoActivate };

// Without Arguments and Folder: opens FileName (a file, a folder or a URL such as https:, mailto:)
// with the desktop's associated program. With either: starts FileName as a program with exactly
// those arguments (each one argument as it stands: blanks, quotes and "$(...)" mean nothing; no
// shell is involved), in Folder when given. A name longer than the system allows is refused with a message and gives
// ShellFileNotFound; a missing file gives ShellFileNotFound; nothing to open it with gives
// ShellNoAssociation; success gives ShellOpened.
int ShellExecuteOpen(const QString &fileName, const QStringList &arguments, const QString &folder,
                     ShowWindow show = ShowWindow::Normal);
// For a Code of 32 or less shows the warning "Unable to execute file:" with the code's text; the
// text for a missing file names FileName. Larger codes show nothing.
void ShowShellExecuteError(int code, QWidget *owner, const QString &fileName);
// ShellExecuteOpen (FileOrURL) and then ShowShellExecuteError for its result.
void OpenWithAssociatedApp(const QString &fileOrUrl, QWidget *owner);

} // namespace GeneralUtils

namespace XRFiles {

using GeneralUtils::ShellExecuteOpen;
using GeneralUtils::ShowWindow;

// As GeneralUtils::ShowShellExecuteError, but a missing file is reported without its name.
void ShowShellExecuteError(int code, QWidget *owner);
// XRFiles::ShellExecuteOpen (FileOrURL) and then XRFiles::ShowShellExecuteError for its result.
void OpenWithAssociatedApp(const QString &fileOrUrl, QWidget *owner);

} // namespace XRFiles
