/*
 * Keeps the registered commands in a map keyed by command number, so registering a number again
 * replaces its command and Numbers lists the numbers in ascending order.
 */
#include "commands/CommandRegistry.h"

#include <utility>

void CommandRegistry::Register(int number, RegisteredCommand command)
{
    m_commands[number] = std::move(command);
}

void CommandRegistry::Register(std::initializer_list<int> numbers, const RegisteredCommand &command)
{
    for (int number : numbers)
        m_commands[number] = command;
}

const RegisteredCommand *CommandRegistry::Find(int number) const
{
    const auto found = m_commands.find(number);
    return found == m_commands.end() ? nullptr : &found->second;
}

std::vector<int> CommandRegistry::Numbers() const
{
    std::vector<int> numbers;
    numbers.reserve(m_commands.size());
    for (const auto &entry : m_commands)
        numbers.push_back(entry.first);
    return numbers;
}
