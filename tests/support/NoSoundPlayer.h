#pragma once
// While it lives, no sound player is registered, as when the program's sound module could not be
// loaded.
#include "platform/sound/SoundPlayer.h"

class NoSoundPlayer
{
public:
    NoSoundPlayer() : m_saved(SoundPlayers::Registered()) { SoundPlayers::Register({}); }
    ~NoSoundPlayer() { SoundPlayers::Register(m_saved); }
    NoSoundPlayer(const NoSoundPlayer &) = delete;
    NoSoundPlayer &operator=(const NoSoundPlayer &) = delete;

private:
    const SoundPlayers::Implementation m_saved;
};
