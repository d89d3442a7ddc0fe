#pragma once
// Work that is worth doing ahead but must not stand in the user's way: it runs once the program
// has been idle for a while, its event loop free and no key, click or wheel of the user's
// received meanwhile.
#include <QObject>

#include <functional>
#include <vector>

// Runs the work once the program was idle for quietMs in a row. It is dropped when the context
// goes first. The work itself checks that it is still wanted (the program may be closing).
void RunWhenIdle(QObject *context, int quietMs, std::function<void()> work);

// Work in steps, each small enough that a key or click coming while it runs is not held up long:
// the first runs once the program was idle for quietMs in a row, each next one at the next turn
// of the event loop while no input of the user's came for quietMs (a step's own time does not
// count against the event loop); input puts the rest off until the program was quiet that long
// again. Dropped when the context goes first; each step checks that it is still wanted.
void RunWhenIdle(QObject *context, int quietMs, std::vector<std::function<void()>> steps);

// The same with steps that may wait for what they need (a page still loading): a step that answers
// false did nothing and is asked again at the next turn of the event loop while the program is
// still idle, before any step after it. A step that waits answers true once its work can no longer
// come about, so that the steps end.
void RunStepsWhenIdle(QObject *context, int quietMs, std::vector<std::function<bool()>> steps);
// Steps that never wait, as RunStepsWhenIdle takes them.
std::vector<std::function<bool()>> StepsThatNeverWait(std::vector<std::function<void()>> steps);
