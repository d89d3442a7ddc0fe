#pragma once
// Work that is worth doing ahead but must not stand in the user's way: it runs once the program
// has been idle for a while, its event loop free and no key, click or wheel of the user's
// received meanwhile.
#include <QObject>

#include <functional>

// Runs the work once the program was idle for quietMs in a row. It is dropped when the context
// goes first. The work itself checks that it is still wanted (the program may be closing).
void RunWhenIdle(QObject *context, int quietMs, std::function<void()> work);
