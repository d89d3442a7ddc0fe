/*
 * Opens the documents a start names, or what the start-up preference asks for, and the names a
 * later start hands over. It also delays work until the main window first shows, and runs command
 * numbers taken from an environment variable. Every name passes isExistingFile and longFileName
 * before DocumentOpen. Names that cannot be opened are gathered and reported together in one
 * ShowNamesNotOpened call. FirstShowWatcher watches the window's events until its first Show, then
 * queues its action and removes itself.
 */
#include "shell/Startup.h"

#include "common/GeneralUtils.h"
#include "documents/Documents.h"
#include "platform/PromptService.h"

#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// An empty name is refused before QFileInfo is asked. isFile is false for a missing name and for a
// folder.
bool isExistingFile(const QString &name)
{
    return !name.isEmpty() && QFileInfo(name).isFile();
}

// The name a document is known by: the long form of the name when there is one.
QString longFileName(const QString &name)
{
    // If GetLongFileName gives an empty result, the name is kept as it was given.
    const QString longName = GeneralUtils::GetLongFileName(name);
    return longName.isEmpty() ? name : longName;
}

// Opens each name of an existing file in order; then says in one message of every other non-empty
// one why it was not opened (missing, a folder, a pipe or a device); passes over empty ones.
void openNamedFiles(QWidget *mainWindow, const QStringList &names)
{
    QStringList notOpened;
    for (const QString &name : names) {
        if (isExistingFile(name))
            DocumentOpen(longFileName(name));
        else if (!name.isEmpty())
            notOpened.append(name);
    }
    ShowNamesNotOpened(notOpened, mainWindow);
}

class FirstShowWatcher : public QObject
{
public:
    // The watcher is parented to the window, so it goes with the window if the window is never
    // shown.
    FirstShowWatcher(QWidget *window, std::function<void()> action) : QObject(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            // With a zero delay the action runs from the event loop after the Show event is done.
            // Because the window is the context, the action is dropped if the window is destroyed
            // first. Returning false lets the Show go on as usual.
            QTimer::singleShot(0, watched, std::move(m_action));
            // deleteLater is used instead of delete so the object is not destroyed while its own
            // filter is still running.
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void OpenStartupDocuments(QWidget *mainWindow, const QStringList &arguments, int startupDocMode,
                          const QString &mostRecentFile, const std::function<void()> &newBlankPage)
{
    // Any arguments at all override the preference, even when every one is empty. For example, the
    // list {""} opens nothing and makes no blank page.
    if (!arguments.isEmpty()) {
        openNamedFiles(mainWindow, arguments);
        return;
    }
    if (startupDocMode == StartupDocModes::NewBlankPage) {
        if (newBlankPage)
            newBlankPage();
    } else if (startupDocMode == StartupDocModes::MostRecentFile && isExistingFile(mostRecentFile)) {
        DocumentOpen(longFileName(mostRecentFile));
    }
}

void HandleInstanceMessage(QWidget *mainWindow, const QStringList &strings)
{
    // Only the minimised flag is cleared, so a window that was maximised comes back maximised.
    if (mainWindow && mainWindow->isMinimized())
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
    openNamedFiles(mainWindow, strings);
}

void RunAfterFirstShow(QWidget *window, std::function<void()> action)
{
    new FirstShowWatcher(window, std::move(action));
}

void RunStartCommands(const std::function<void(int)> &runCommand)
{
    // For the value "12, 7,,x", SkipEmptyParts drops the empty part and trim makes " 7" read as 7.
    // Commands 12 and 7 then run in that order, and "x" is skipped.
    const QStringList numbers =
        qEnvironmentVariable("VELVOR_START_COMMANDS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &text : numbers) {
        bool isNumber = false;
        const int number = text.trimmed().toInt(&isNumber);
        if (!isNumber)
            continue;
        runCommand(number);
        // Each command is noted in the log only after runCommand has returned.
        AppendToOpenLog(QStringLiteral("command %1").arg(number));
    }
}
