#include "commands/CommandDispatcher.h"

#include "commands/CommandAvailability.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QCoreApplication>

#include <exception>
#include <functional>

using CommandTable::Family;

namespace {

// A command that started without the hourglass ends without it, even when an error cut it short
// before it could take its own override cursor off again.
class OverrideCursorGuard
{
public:
    OverrideCursorGuard() : m_hadCursor(QApplication::overrideCursor() != nullptr) {}
    ~OverrideCursorGuard()
    {
        if (!m_hadCursor)
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
    }
    OverrideCursorGuard(const OverrideCursorGuard &) = delete;
    OverrideCursorGuard &operator=(const OverrideCursorGuard &) = delete;

private:
    bool m_hadCursor;
};

// Runs one step; an error in it is shown and does not stop the steps after it.
void runGuarded(const std::function<void()> &step)
{
    OverrideCursorGuard cursorGuard;
    try {
        step();
    } catch (const std::exception &error) {
        ShowMessage(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowMessage(QStringLiteral("An unexpected error ended the command."));
    }
}

// Runs the registered command; otherwise a number of a command family says that it is not
// available yet, unless the table gives it no action at all.
void runCommand(const CommandRegistry &registry, const CommandCall &call)
{
    if (const RegisteredCommand *command = registry.Find(call.number); command && command->run) {
        command->run(call);
        return;
    }
    if (CommandTable::FamilyOf(call.number) == Family::None)
        return;
    const CommandTable::CommandInfo *row = CommandTable::FindCommand(call.number);
    if (row && row->has(CommandTable::NoAction))
        return;
    // Entries built at run time carry their data in the caption; fixed items are named by the table.
    if (row && row->has(CommandTable::RunTime) && !call.caption.isEmpty())
        ShowNotAvailableYet(call.caption);
    else
        ShowNotAvailableYet(call.number);
}

} // namespace

AfterCommand AfterCommandFor(int number)
{
    if (number == Cmd::Close)
        return AfterCommand::FileStatesOnly;
    if (number == Cmd::PrintPreview || number == Cmd::DHTMLWindowDesigner || number == Cmd::TestFavorite
        || number == Cmd::TestDefault || (number >= Cmd::HTMLHelp && number <= Cmd::DownloadHelp))
        return AfterCommand::Nothing;
    return AfterCommand::FocusAndEditStates;
}

void DispatchCommand(CommandHost &host, const CommandRegistry &registry, int number, const QString &caption,
                     const QString &description)
{
    runGuarded([&] { runCommand(registry, {number, caption, description}); });
    switch (AfterCommandFor(number)) {
    case AfterCommand::FileStatesOnly: runGuarded([&] { host.UpdateFileStates(); }); break;
    case AfterCommand::Nothing: break;
    case AfterCommand::FocusAndEditStates:
        runGuarded([&] {
            QCoreApplication::processEvents();
            host.FocusEditor();
            host.UpdateEditStates();
        });
        break;
    }
    runGuarded([&] { host.UpdateDocumentStatus(); });
}
