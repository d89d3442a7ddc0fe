/*
 * Tests GeneralUtils::PlayAppSound, which plays a named WAV file from the AppSounds folder under
 * the program folder. It returns false when the Settings pointer is null, PlayAppSounds is off or
 * the file is missing. The fixture points ProgramFolder at a temporary tree holding a generated
 * silent WAV, installs its own TEditorSettings as the global Settings, and clears that pointer in
 * TearDown. Players are found as QSoundEffect children of the application object, which lets each
 * test check that none is left behind.
 */
#include "documents/AppSounds.h"

#include "documents/EditorSettings.h"
#include "platform/AppPaths.h"
#include "support/NoSoundPlayer.h"
#include "support/PromptRecorder.h"
#include "support/ScopedGlobals.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSoundEffect>
#include <QtEndian>

using GeneralUtils::PlayAppSound;

namespace {

// A short silent 16-bit mono WAV file.
QByteArray silentWave()
{
    // 1600 zero bytes make 800 16-bit samples, which is a tenth of a second at 8000 samples per
    // second.
    const QByteArray samples(1600, '\0');
    QByteArray wave = "RIFF";
    auto append32 = [&wave](quint32 v) {
        // WAV fields are little-endian, so the value is converted before its bytes are appended.
        v = qToLittleEndian(v);
        wave.append(reinterpret_cast<const char *>(&v), 4);
    };
    auto append16 = [&wave](quint16 v) {
        v = qToLittleEndian(v);
        wave.append(reinterpret_cast<const char *>(&v), 2);
    };
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", the 24-byte fmt chunk
    // and the 8-byte data header make 36, plus the samples.
    append32(36 + quint32(samples.size()));
    wave += "WAVEfmt ";
    append32(16);
    append16(1);     // PCM
    append16(1);     // mono
    append32(8000);  // samples per second
    append32(16000); // bytes per second
    append16(2);     // block align
    append16(16);    // bits per sample
    wave += "data";
    append32(quint32(samples.size()));
    return wave + samples;
}

class AppSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Globals().ProgramFolder = tree.path() + QLatin1Char('/');
        tree.write("AppSounds/velvor.wav", silentWave());
        settings.SetIniFile(tree.path("brisk.ini"));
        // The global pointer refers to the fixture's member, so TearDown clears it before the
        // member is destroyed.
        Settings = &settings;
    }
    void TearDown() override { Settings = nullptr; }

    ScopedGlobals globals;
    TempTree tree;
    PromptRecorder prompts;
    TEditorSettings settings;
};

TEST_F(AppSoundsTest, NothingWhenSwitchedOffMissingOrWithoutSettings)
{
    settings.PlayAppSounds = false;
    EXPECT_FALSE(PlayAppSound(QStringLiteral("velvor.wav")));
    settings.PlayAppSounds = true;
    EXPECT_FALSE(PlayAppSound(QStringLiteral("missing.wav")));
    EXPECT_FALSE(PlayAppSound(QString()));
    Settings = nullptr;
    // With no settings at all, nothing plays either.
    EXPECT_FALSE(PlayAppSound(QStringLiteral("velvor.wav")));
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QSoundEffect *>().isEmpty());
}

TEST_F(AppSoundsTest, SkippedWithoutASoundPlayer)
{
    settings.PlayAppSounds = true;
    // Kept for the whole test, so the call below runs while it is in place.
    const NoSoundPlayer noPlayer;
    EXPECT_FALSE(PlayAppSound(QStringLiteral("velvor.wav")));
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QSoundEffect *>().isEmpty());
}

TEST_F(AppSoundsTest, PlaysWithoutWaitingAndCleansUpAfterwards)
{
    settings.PlayAppSounds = true;
    // Without a sound device (as on a build machine) nothing starts; with one both sounds play
    // at once. Either way each player goes away once it is done.
    const bool started = PlayAppSound(QStringLiteral("velvor.wav"));
    // A second call, made while the first may still be playing, must give the same result.
    EXPECT_EQ(PlayAppSound(QStringLiteral("velvor.wav")), started);
    const QDeadlineTimer deadline(10000);
    // Deferred deletes are sent by hand because processEvents alone does not run them outside an
    // event loop. The loop waits up to ten seconds for every player to go away.
    while (!QCoreApplication::instance()->findChildren<QSoundEffect *>().isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QSoundEffect *>().isEmpty());
}

} // namespace
