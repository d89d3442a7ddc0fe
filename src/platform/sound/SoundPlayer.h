#pragma once
// What the program's sounds go through. Playing them takes Qt Multimedia, which is costly to load,
// so the player (src/sound/, built into a module of its own beside the editor module) is loaded
// after the main window is drawn, or at once when a sound is asked for before that; the editor
// knows it only through this interface and the implementation the module registers.
#include <QString>

#include <functional>
#include <memory>

// Plays one sound file at a time (the Sound dialog's preview). The audio device is opened when
// the first sound is played.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    // Stops what plays and takes this file (an empty name leaves the player without a sound).
    virtual void SetFile(const QString &fileName) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

namespace SoundPlayers {

struct Implementation {
    // Plays a short WAV file without waiting for it; a sound already playing goes on. False when
    // it could not be started (no output device, say).
    bool (*playEffect)(const QString &fileName) = nullptr;
    std::unique_ptr<SoundPlayer> (*makePlayer)() = nullptr;

    // True when both are there.
    explicit operator bool() const { return playEffect && makePlayer; }
};

// The sound module registers its implementation when it is loaded (the test programs link it and
// register it themselves).
void Register(const Implementation &implementation);
// The registered implementation; empty while none is.
Implementation Registered();
// Where the implementation comes from while none is registered: the program loads its module
// (asked once).
void SetLoader(std::function<bool()> loader);
// True when sounds can be played, after loading the implementation now when it was not there.
bool Ensure();

// Plays a program sound; false when it was not started. Without an implementation sounds are
// skipped: a sound is never worth a failure.
bool PlayEffect(const QString &fileName);
// A player for the file previews; null when sounds cannot be played.
std::unique_ptr<SoundPlayer> MakePlayer();

} // namespace SoundPlayers
