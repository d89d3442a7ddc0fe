/*
 * Opens a file, folder or URL either through the desktop's URL handler or as a detached process,
 * and reduces each outcome to a shell result code. ShellExecuteOpen picks the route: URLs and
 * plain files go to QDesktopServices, while anything given arguments or a working folder is
 * started as a program. The error helpers turn a code of 32 or below into a warning prompt. The
 * two namespaces differ only in whether the not-found text names the file.
 */
#include "platform/ShellOpen.h"

#include "platform/PromptService.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <climits>

namespace {

const QString fileNotFoundText = QStringLiteral("The specified file was not found.");

bool isTooLong(const QString &fileName)
{
    // Compares the encoded byte length, because the system limit counts bytes; PATH_MAX includes
    // the terminating NUL, hence >=.
    return QFile::encodeName(fileName).size() >= PATH_MAX;
}

// "https://...", "mailto:...", "file:///..." rather than a path on disk.
bool hasUrlScheme(const QString &text)
{
    // At least two scheme characters are required, so a single letter before a colon is not taken
    // for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

int openWithDesktop(const QUrl &url)
{
    // openUrl only reports success or failure, so every failure becomes ShellNoAssociation.
    return QDesktopServices::openUrl(url) ? GeneralUtils::ShellOpened : GeneralUtils::ShellNoAssociation;
}

int startProgram(const QFileInfo &program, const QStringList &arguments, const QString &folder)
{
    if (!program.isFile() || !program.isExecutable())
        return GeneralUtils::ShellAccessDenied;
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return GeneralUtils::ShellPathNotFound;
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setArguments(arguments);
    // An empty folder leaves the child in this process's working directory.
    process.setWorkingDirectory(folder);
    // Detached, so the program outlives this call; a failed start gives ShellBadFormat.
    return process.startDetached() ? GeneralUtils::ShellOpened : GeneralUtils::ShellBadFormat;
}

QString shellErrorText(int code, const QString &fileNotFound)
{
    switch (code) {
    case 0: return QStringLiteral("The operating system is out of memory or resources.");
    // Code 2 uses the caller's text, so the GeneralUtils variant can put the file name before it.
    case 2: return fileNotFound;
    case 3: return QStringLiteral("The specified path was not found.");
    case 5: return QStringLiteral("The operating system denied access to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    case 26: return QStringLiteral("A sharing violation occurred.");
    case 27: return QStringLiteral("The filename association is incomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not be completed because other DDE transactions "
                              "were being processed.");
    case 31: return QStringLiteral("There is no application associated with the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    default: return QStringLiteral("An unknown error occurred when trying to load file in associated application.");
    }
}

void showShellError(int code, QWidget *owner, const QString &fileNotFound)
{
    // Success codes such as ShellOpened (42) show nothing.
    if (code > 32)
        return;
    ShowPrompt({.text = QStringLiteral("Unable to execute file:\n\n") + shellErrorText(code, fileNotFound),
                .caption = QStringLiteral("Error"),
                .icon = PromptIcon::Warning,
                .buttons = PromptButton::Ok,
                .parent = owner});
}

} // namespace

namespace GeneralUtils {

int ShellExecuteOpen(const QString &fileName, const QStringList &arguments, const QString &folder, ShowWindow)
{
    // Checked first and reported here; the returned ShellFileNotFound then makes
    // OpenWithAssociatedApp show a second, not-found warning as well.
    if (isTooLong(fileName)) {
        ShowPrompt({.text = QStringLiteral(
                        "The path to the file is too long, please ensure the path is less than 255 characters."),
                    .caption = ApplicationTitle(),
                    .icon = PromptIcon::Information,
                    .buttons = PromptButton::Ok});
        return ShellFileNotFound;
    }
    // Tested before the disk lookup, so a URL is never looked for as a file.
    if (hasUrlScheme(fileName))
        return openWithDesktop(QUrl(fileName));
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.exists())
        return ShellFileNotFound;
    // The absolute path makes a relative name resolve against the current directory before it
    // becomes a file URL.
    if (arguments.isEmpty() && folder.isEmpty())
        return openWithDesktop(QUrl::fromLocalFile(file.absoluteFilePath()));
    return startProgram(file, arguments, folder);
}

void ShowShellExecuteError(int code, QWidget *owner, const QString &fileName)
{
    showShellError(code, owner, fileName + QStringLiteral("\n\n") + fileNotFoundText);
}

void OpenWithAssociatedApp(const QString &fileOrUrl, QWidget *owner)
{
    ShowShellExecuteError(ShellExecuteOpen(fileOrUrl, {}, {}, ShowWindow::NoActivate), owner, fileOrUrl);
}

} // namespace GeneralUtils

namespace XRFiles {

void ShowShellExecuteError(int code, QWidget *owner)
{
    showShellError(code, owner, fileNotFoundText);
}

void OpenWithAssociatedApp(const QString &fileOrUrl, QWidget *owner)
{
    ShowShellExecuteError(ShellExecuteOpen(fileOrUrl, {}, {}, ShowWindow::NoActivate), owner);
}

} // namespace XRFiles
