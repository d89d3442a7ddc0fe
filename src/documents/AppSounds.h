#pragma once
// The application's own sounds, shipped in ProgramFolder + "AppSounds/".
#include <QString>

namespace GeneralUtils {

// Plays the WAV file ProgramFolder + "AppSounds/" + Name without waiting for it, when the setting
// PlayAppSounds is on and the file exists; a sound already playing goes on. Every failure is
// swallowed. True when playback was started.
bool PlayAppSound(const QString &Name);

} // namespace GeneralUtils
