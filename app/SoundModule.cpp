// The sound module: the program's sounds on Qt Multimedia, loaded by the editor module after the
// main window is drawn or when the first sound is asked for before that.
#include "EditorLaunch.h"

#include "sound/MultimediaSoundPlayer.h"

extern "C" Q_DECL_EXPORT void RegisterSoundPlayer()
{
    RegisterMultimediaSoundPlayer();
}
