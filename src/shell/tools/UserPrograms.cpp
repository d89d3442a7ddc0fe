/*
 * Starts the Tools menu's outside programs and asks for one when the configured path names no
 * file. User applications keep a chosen program under "application<n>" in the [AppDescription] and
 * [Application] sections of the settings file at Globals().IniPath. Launcher entries read and
 * write [WebsiteApps], keyed by command number, and fall back to a path built from the command's
 * caption. Every start goes through startProgram, which runs the absolute path with no arguments
 * in the program's own folder and passes the result code on for error display.
 */
#include "shell/tools/UserPrograms.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandTable.h"
#include "common/IniUnit.h"
#include "documents/DocumentFileDialogs.h"
#include "documents/dialogs/AskAboutAppForm.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "shell/tools/WebLinks.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString selectApplicationTitle = QStringLiteral("Select an Application...");

// The program in its own folder, with no arguments: never the desktop's "open" of the file, which
// could do anything with a file that is not a program.
void startProgram(const QString &program, QWidget *parent)
{
    const QFileInfo file(program);
    XRFiles::ShowShellExecuteError(GeneralUtils::ShellExecuteOpen(file.absoluteFilePath(), {}, file.absolutePath()),
                                   parent);
}

QString askForProgram(const QString &filter, QWidget *parent)
{
    FileDialogRequest request;
    request.filter = filter;
    request.title = selectApplicationTitle;
    request.parent = parent;
    // An empty list gives an empty path; only the first of several chosen files is used.
    const QStringList chosen = RunFileDialog(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

void RunUserApplication(int number, const QString &path, QWidget *parent)
{
    // An existing file is started as it is stored, and nothing is written to the settings.
    if (QFileInfo(path).isFile()) {
        startProgram(path, parent);
        return;
    }
    const QString program = askForProgram(QStringLiteral("Applications|*.*|All Files (*.*)|*.*"), parent);
    if (program.isEmpty())
        return;
    // Keys count from zero: entry Cmd::ApplicationEntryFirst + 2 writes "application2".
    const QString key = QStringLiteral("application") + QString::number(number - Cmd::ApplicationEntryFirst);
    // The description is only the file name, as "editor" for "/usr/bin/editor".
    Ini_Unit::IniWriteString(Globals().IniPath, QStringLiteral("AppDescription"), key, QFileInfo(program).fileName());
    Ini_Unit::IniWriteString(Globals().IniPath, QStringLiteral("Application"), key, program);
    startProgram(program, parent);
}

QString LauncherDefaultPath(int number)
{
    const CommandTable::CommandInfo *row = CommandTable::FindCommand(number);
    // The caption loses its '&' marks; a number with no table row falls back to "Velvor Launcher",
    // giving "/opt/Velvor Software/Velvor Launcher/velvor-launcher".
    const QString product = row ? QString::fromLatin1(row->caption).remove(QLatin1Char('&'))
                                : QStringLiteral("Velvor Launcher");
    return QStringLiteral("/opt/Velvor Software/") + product + QLatin1Char('/')
           + product.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

void RunLauncherEntry(int number, QWidget *parent)
{
    const QString fixedPath = LauncherDefaultPath(number);
    const QString section = QStringLiteral("WebsiteApps");
    const QString key = QString::number(number);
    // A stored path wins; the fixed path is the default when the key is absent.
    const QString path = Ini_Unit::IniReadString(Globals().IniPath, section, key, fixedPath);
    if (QFileInfo(path).isFile()) {
        startProgram(path, parent);
        return;
    }
    // The name shown is the last folder of the fixed path, never that of the stored path.
    const QString product = QFileInfo(QFileInfo(fixedPath).absolutePath()).fileName();
    switch (AskAboutMissingProgram(product, fixedPath)) {
    case mpGoGetIt: GeneralUtils::OpenWithAssociatedApp(WebLinkAddress(Cmd::GetMoreSoftware), parent); break;
    case mpFindIt:
        // The program found is stored under the entry's key, so the next run starts it without
        // asking.
        if (const QString program = askForProgram(QStringLiteral("Applications|*.*"), parent); !program.isEmpty()) {
            Ini_Unit::IniWriteString(Globals().IniPath, section, key, program);
            startProgram(program, parent);
        }
        break;
    // Any other answer does nothing.
    default: break;
    }
}
