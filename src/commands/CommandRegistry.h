#pragma once
// The commands the features have put in: for each command number the work it does and, when the
// feature decides it, the rule that enables its items. Each feature registers its own commands
// from its own folder; the dispatcher runs only what is registered here, and a number of the
// command table that nobody registered is "not available yet" and its items stay disabled.
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

struct CommandStateSnapshot;

// One click on a command item: its number, and its caption and description (items built at run
// time carry their data in these two).
struct CommandCall {
    int number = 0;
    QString caption;
    QString description;
};

struct RegisteredCommand {
    std::function<void(const CommandCall &call)> run;
    // When the command's items are enabled; empty leaves them to the state rules of the table.
    std::function<bool(const CommandStateSnapshot &snapshot)> enabled;
};

class CommandRegistry
{
public:
    // Puts in the command of the number; a later registration of the same number replaces it.
    void Register(int number, RegisteredCommand command);
    // One command for several numbers that share its action.
    void Register(std::initializer_list<int> numbers, const RegisteredCommand &command);

    // Null when nobody registered the number.
    const RegisteredCommand *Find(int number) const;
    bool IsRegistered(int number) const { return Find(number) != nullptr; }
    std::vector<int> Numbers() const;

private:
    std::map<int, RegisteredCommand> m_commands;
};
