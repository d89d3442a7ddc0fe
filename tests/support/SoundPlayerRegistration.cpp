// Linked into the test programs that play sounds: the player is part of the program here, so it is
// registered before any test runs (the program itself loads it as a module).
#include "sound/MultimediaSoundPlayer.h"

namespace {

const bool multimediaSoundPlayerRegistered = [] {
    RegisterMultimediaSoundPlayer();
    return true;
}();

} // namespace
