#pragma once
// SIGTERM and SIGINT end the program the normal way: the handler only wakes the event loop,
// which then runs the given action (closing the main window), so settings files are written.
#include <functional>

// Installs the handlers; the action runs on the thread of the event loop. Call once.
void InstallTerminationHandler(std::function<void()> action);
