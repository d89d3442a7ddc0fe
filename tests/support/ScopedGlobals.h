#pragma once
// Gives a test its own program-wide values in one line and puts the old ones back when it ends:
//
//     ScopedGlobals globals;              // a copy of the current values, restored at the end
//     Globals().WorkingFolder = ...;      // then change what the test needs
//
// or ScopedGlobals globals{values} to swap in a whole prepared struct.
#include "platform/StartupGlobals.h"

#include <utility>

class ScopedGlobals
{
public:
    ScopedGlobals() : m_saved(Globals()) {}
    explicit ScopedGlobals(StartupGlobals values) : m_saved(std::exchange(Globals(), std::move(values))) {}
    ~ScopedGlobals() { Globals() = std::move(m_saved); }
    ScopedGlobals(const ScopedGlobals &) = delete;
    ScopedGlobals &operator=(const ScopedGlobals &) = delete;

private:
    StartupGlobals m_saved;
};
