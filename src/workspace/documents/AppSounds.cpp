#include "workspace/documents/AppSounds.h"

#include "platform/AppPaths.h"
#include "workspace/documents/EditorSettings.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace GeneralUtils {

namespace {

// Longer than any sound of the program; a player that never reports its end (a device that
// hangs) is let go after this.
constexpr int kLongestSoundMs = 30000;

} // namespace

bool PlayAppSound(const QString &Name)
{
    if (!Settings || !Settings->PlayAppSounds || !QCoreApplication::instance())
        return false;
    const QString path = Globals().ProgramFolder + QStringLiteral("AppSounds/") + Name;
    if (Name.isEmpty() || !QFileInfo(path).isFile())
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
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    return true;
}

} // namespace GeneralUtils
