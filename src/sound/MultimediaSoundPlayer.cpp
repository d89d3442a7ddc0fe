#include "sound/MultimediaSoundPlayer.h"

#include "platform/sound/SoundPlayer.h"
#include "sound/MediaBackendCheck.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Longer than any sound of the program; a player that never reports its end (a device that
// hangs) is let go after this.
constexpr int kLongestSoundMs = 30000;

bool playEffect(const QString &fileName)
{
    if (!QCoreApplication::instance())
        return false;
    // Without an output device a player would wait for one for ever.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return false;
    // Each sound gets its own player, which lives until it has played or failed.
    auto *effect = new QSoundEffect(QCoreApplication::instance());
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    QTimer::singleShot(kLongestSoundMs, effect, &QObject::deleteLater);
    effect->setSource(QUrl::fromLocalFile(fileName));
    effect->play();
    return true;
}

// The media player and its output are made on the first Play only: opening the audio device is
// left until sound is asked for.
class MultimediaSoundPlayer : public SoundPlayer
{
public:
    void SetFile(const QString &fileName) override
    {
        m_source = fileName.isEmpty() ? QUrl() : QUrl::fromLocalFile(fileName);
        if (m_player) {
            m_player->stop();
            m_player->setSource(m_source);
        }
    }

    void Play() override
    {
        // The device may have gone since the dialog opened.
        if (m_source.isEmpty() || QMediaDevices::defaultAudioOutput().isNull())
            return;
        if (!m_player) {
            m_player = std::make_unique<QMediaPlayer>();
            m_audio = std::make_unique<QAudioOutput>();
            m_player->setAudioOutput(m_audio.get());
            m_player->setSource(m_source);
        }
        m_player->play();
    }

    void Stop() override
    {
        if (m_player)
            m_player->stop();
    }

private:
    QUrl m_source;
    // The output is destroyed after the player that uses it.
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QMediaPlayer> m_player;
};

// No player where it could not play: without an output device it would wait for one for ever,
// and without the backend's elements making it would end the program. The dialog then says that
// no sound can be played here.
std::unique_ptr<SoundPlayer> makePlayer()
{
    if (!QCoreApplication::instance() || !MediaBackendCheck::MissingPlayerElements().isEmpty()
        || QMediaDevices::defaultAudioOutput().isNull())
        return nullptr;
    return std::make_unique<MultimediaSoundPlayer>();
}

} // namespace

void RegisterMultimediaSoundPlayer()
{
    SoundPlayers::Register({playEffect, makePlayer});
}
