// Linked into the test programs that fetch or upload: the transport is part of the program here, so
// its factory is registered before any test runs (the program itself loads it as a module).
#include "net/QtNetAccess.h"

namespace {

const bool netAccessRegistered = [] {
    RegisterQtNetAccess();
    return true;
}();

} // namespace
