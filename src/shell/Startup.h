#pragma once
// The documents a start opens: those of its own command line, and those a later start hands
// over to this running instance.
#include "documents/Documents.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Values of the start-up preference StartupDocMode: what a start without arguments opens.
namespace StartupDocModes {
constexpr int OpenNothing = 0;
constexpr int NewBlankPage = 1;
constexpr int MostRecentFile = 2;
} // namespace StartupDocModes

// Runs once, when the main window has been shown: with arguments, each naming an existing file
// is opened in order and each other non-empty one is reported as the running program reports a
// later start's names (not found, a folder, not a regular file), so a start that opens nothing
// says why; without arguments, startupDocMode decides (newBlankPage runs the New Blank Page
// command; mostRecentFile, the first entry of the recent-file list, is opened when it names an
// existing file).
void OpenStartupDocuments(QWidget *mainWindow, const QStringList &arguments, int startupDocMode,
                          const QString &mostRecentFile, const std::function<void()> &newBlankPage);

// Diagnostics for end-to-end checks, which cannot reach the menus of a running program: the
// command numbers that the environment variable VELVOR_START_COMMANDS names (separated by
// commas) run as if chosen from the menus; each is then noted in the log of opened documents
// (VELVOR_OPEN_LOG) as "command N". Nothing happens when the variable is not set.
void RunStartCommands(const std::function<void(int)> &runCommand);

// The receiver of a later start's command line: restores the minimised main window, then opens
// each string naming an existing file, reports each other non-empty one as not found and
// ignores empty ones, in order.
void HandleInstanceMessage(QWidget *mainWindow, const QStringList &strings);

// Runs the action once, from the event loop, after the window is first shown.
void RunAfterFirstShow(QWidget *window, std::function<void()> action);
