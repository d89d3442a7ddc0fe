// The sound registry as the editor module sees it (no player here: this program does not link
// one): a first sound loads the player at once, and without one sounds are skipped.
#include "platform/sound/SoundPlayer.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList effectsPlayed;

bool recordEffect(const QString &fileName)
{
    effectsPlayed << fileName;
    return true;
}

std::unique_ptr<SoundPlayer> makeNoPlayer()
{
    return nullptr;
}

} // namespace

TEST(SoundPlayers, WithoutAPlayerSoundsAreSkippedAndTheLoaderIsAskedOnce)
{
    ASSERT_EQ(SoundPlayers::Registered().playEffect, nullptr);
    int loaderCalls = 0;
    SoundPlayers::SetLoader([&] {
        ++loaderCalls;
        return false;
    });
    EXPECT_FALSE(SoundPlayers::PlayEffect(QStringLiteral("/sounds/bell.wav")));
    EXPECT_EQ(SoundPlayers::MakePlayer(), nullptr);
    EXPECT_FALSE(SoundPlayers::Ensure());
    EXPECT_EQ(loaderCalls, 1);
}

TEST(SoundPlayers, AFirstSoundLoadsThePlayerAtOnce)
{
    effectsPlayed.clear();
    SoundPlayers::SetLoader([] {
        SoundPlayers::Register({recordEffect, makeNoPlayer});
        return true;
    });
    EXPECT_TRUE(SoundPlayers::PlayEffect(QStringLiteral("/sounds/bell.wav")));
    EXPECT_EQ(effectsPlayed, QStringList{QStringLiteral("/sounds/bell.wav")});
    EXPECT_TRUE(SoundPlayers::Ensure());
    SoundPlayers::Register({});
}
