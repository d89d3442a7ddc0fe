#include "platform/sound/SoundPlayer.h"

#include <utility>

namespace {

SoundPlayers::Implementation &registeredImplementation()
{
    static SoundPlayers::Implementation implementation;
    return implementation;
}

std::function<bool()> &soundLoader()
{
    static std::function<bool()> loader;
    return loader;
}

} // namespace

void SoundPlayers::Register(const Implementation &implementation)
{
    registeredImplementation() = implementation;
}

SoundPlayers::Implementation SoundPlayers::Registered()
{
    return registeredImplementation();
}

void SoundPlayers::SetLoader(std::function<bool()> loader)
{
    soundLoader() = std::move(loader);
}

// The loader is asked once: a module that could not be loaded does not come later.
bool SoundPlayers::Ensure()
{
    const Implementation &implementation = registeredImplementation();
    if (!implementation.playEffect && soundLoader())
        std::exchange(soundLoader(), {})();
    return implementation.playEffect && implementation.makePlayer;
}

bool SoundPlayers::PlayEffect(const QString &fileName)
{
    return Ensure() && registeredImplementation().playEffect(fileName);
}

std::unique_ptr<SoundPlayer> SoundPlayers::MakePlayer()
{
    return Ensure() ? registeredImplementation().makePlayer() : nullptr;
}
