#pragma once
// What the program could not write as it ended (a settings file, the toolbar layout). The user is
// told in a box, unless a termination signal ends the program: no one may be there to answer then
// (a logout, a service manager), and a signal to end is never held by a box. The message then goes
// to standard error and is kept in the user folder for the next start, which shows it.
#include "platform/PromptService.h"

// Shows the message, or, while a termination is under way, writes it to standard error and holds
// it for the next start.
void ReportWriteFailure(const PromptRequest &request);

// The last step of the program's end: the messages held are written to the user folder for the
// next start. Not sooner: the user folder, made again for them when it was removed, would take
// the settings written after them, and the messages would no longer be true.
void KeepEndingReportsForNextStart();

// At start: each message kept by the end of the last run, in its box, saying when it happened; the
// messages are then forgotten. Nothing when there are none.
void ShowReportsOfLastEnd();

// The file in the user folder that keeps the messages until the next start.
QString EndingReportsPath();
