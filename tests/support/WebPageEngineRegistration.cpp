// Linked into the test programs that show pages: the page engine is part of the program here, so
// its factory is registered before any test runs (the program itself loads it as a module).
#include "web/WebPageEngine.h"

namespace {

const bool webPageEngineRegistered = [] {
    RegisterWebPageEngine();
    return true;
}();

} // namespace
