#include "commands/CommandAvailability.h"

#include "platform/PromptService.h"
#include "commands/CommandTable.h"

using CommandTable::Family;

namespace {

// Families built later as a whole.
bool isPendingFamily(Family family)
{
    switch (family) {
    case Family::Insert:
    case Family::Format:
    case Family::Tools:
    case Family::Help:
    case Family::SidePanel:
    case Family::FileBrowser:
    case Family::VisualEditor:
    case Family::Preview:
        return true;
    case Family::None:
    case Family::File:
    case Family::Edit:
    case Family::View:
    case Family::Document:
        return false;
    }
    return false;
}

// Single commands of the built families that wait for a dialog, panel or tool built later.
constexpr int pendingCommands[] = {
    20100, 20118,               // New... (the New dialog)
    20107, 20108, 20109,        // printing
    20112,                      // Quick Start
    20116,                      // Open From Web
    20117,                      // server profiles
    20127,                      // site map
    20233, 20234, 20239,        // Extended Find, Replace, Find Next
    20301, 20302, 20303, 20304, 20305, 20306, 20307, 20308, 20311,   // side-panel tabs
    21001, 21002, 21003,        // document reports and properties
    21012,                      // markup validation
};

} // namespace

bool IsCommandAvailable(int number)
{
    if (isPendingFamily(CommandTable::FamilyOf(number)))
        return false;
    for (int pending : pendingCommands)
        if (pending == number)
            return false;
    return true;
}

QString PlainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += QLatin1Char('&'), ++i;
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

void ShowNotAvailableYet(const QString &caption)
{
    QString name = PlainCaption(caption).trimmed();
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    if (name.isEmpty())
        name = QStringLiteral("This command");
    else
        name = QLatin1Char('"') + name + QLatin1Char('"');
    ShowMessage(name + QStringLiteral(" is not available yet."));
}

void ShowNotAvailableYet(int number)
{
    const CommandTable::CommandInfo *command = CommandTable::FindCommand(number);
    ShowNotAvailableYet(command ? QString::fromLatin1(command->caption) : QString());
}
