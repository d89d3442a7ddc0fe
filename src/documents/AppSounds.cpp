#include "documents/AppSounds.h"

#include "documents/EditorSettings.h"
#include "platform/AppPaths.h"
#include "platform/sound/SoundPlayer.h"

#include <QFileInfo>

namespace GeneralUtils {

// Plays a named sound from the program's AppSounds folder. It does so only when the settings
// object exists, PlayAppSounds is on, the name is not empty and the file exists; playback is
// handed to SoundPlayers::PlayEffect.
bool PlayAppSound(const QString &Name)
{
    if (!Settings || !Settings->PlayAppSounds)
        return false;
    const QString path = Globals().ProgramFolder + QStringLiteral("AppSounds/") + Name;
    if (Name.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return SoundPlayers::PlayEffect(path);
}

} // namespace GeneralUtils
