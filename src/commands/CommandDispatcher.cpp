#include "commands/CommandDispatcher.h"

#include "platform/PromptService.h"
#include "commands/CommandTable.h"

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
    OverrideCursorGuard()
        : m_hadCursor(QApplication::overrideCursor() != nullptr)
    {
    }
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

void routeToFamily(CommandHost &host, int number, const QString &caption, const QString &description)
{
    switch (CommandTable::FamilyOf(number)) {
    case Family::File: host.DoFileCommand(number, caption); break;
    case Family::Edit: host.DoEditCommand(number, caption); break;
    case Family::View: host.DoViewCommand(number); break;
    case Family::Insert: host.DoInsertCommand(number, description); break;
    case Family::Format: host.DoFormatCommand(number); break;
    case Family::Tools: host.DoToolsCommand(number, caption, description); break;
    case Family::Help: host.DoHelpCommand(number); break;
    case Family::SidePanel: host.DoSidePanelCommand(number); break;
    case Family::FileBrowser: host.DoFileBrowserCommand(number, caption, description); break;
    case Family::Document: host.DoDocumentCommand(number, caption, description); break;
    case Family::VisualEditor: host.DoDesignerCommand(number); break;
    case Family::Preview: host.DoPreviewCommand(number); break;
    case Family::None: break;
    }
}

} // namespace

AfterCommand AfterCommandFor(int number)
{
    if (number == 20102)
        return AfterCommand::FileStatesOnly;
    if (number == 20109 || number == 20457 || number == 20602 || number == 20603 || (number >= 20701 && number <= 20723))
        return AfterCommand::Nothing;
    return AfterCommand::FocusAndEditStates;
}

void DispatchCommand(CommandHost &host, int number, const QString &caption, const QString &description)
{
    runGuarded([&] { routeToFamily(host, number, caption, description); });
    switch (AfterCommandFor(number)) {
    case AfterCommand::FileStatesOnly:
        runGuarded([&] { host.UpdateFileStates(); });
        break;
    case AfterCommand::Nothing:
        break;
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
