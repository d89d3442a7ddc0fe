#pragma once
// The Code Cleaner command of the Tools menu.
#include "common/TidyMessageRow.h"

#include <QList>

#include <functional>

class CommandHost;
class CommandRegistry;

// Where the cleaner's messages are listed (the Messages page of the extras panel).
using CleanerMessageList = std::function<void(const QList<TidyMessageRow> &messages)>;

void RegisterCodeCleanerCommands(CommandRegistry &registry, CommandHost &host, CleanerMessageList listMessages);
