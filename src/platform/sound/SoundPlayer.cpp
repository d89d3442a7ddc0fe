/*
 * Forwards each SoundPlayers call to one shared LateImplementation of the implementation, made on
 * first use; PlayEffect and MakePlayer go through Ensure before using it.
 */
#include "platform/sound/SoundPlayer.h"

#include "platform/LateImplementation.h"

#include <utility>

namespace {

LateImplementation<SoundPlayers::Implementation> &soundPlayers()
{
    static LateImplementation<SoundPlayers::Implementation> players;
    return players;
}

} // namespace

void SoundPlayers::Register(const Implementation &implementation)
{
    soundPlayers().Register(implementation);
}

SoundPlayers::Implementation SoundPlayers::Registered()
{
    return soundPlayers().Registered();
}

void SoundPlayers::SetLoader(std::function<bool()> loader)
{
    soundPlayers().SetLoader(std::move(loader));
}

bool SoundPlayers::Ensure()
{
    return bool(soundPlayers().Ensure());
}

bool SoundPlayers::PlayEffect(const QString &fileName)
{
    // When Ensure fails, false comes back and playEffect is never called.
    return Ensure() && soundPlayers().Registered().playEffect(fileName);
}

std::unique_ptr<SoundPlayer> SoundPlayers::MakePlayer()
{
    // When Ensure fails, null comes back and makePlayer is never called.
    return Ensure() ? soundPlayers().Registered().makePlayer() : nullptr;
}
