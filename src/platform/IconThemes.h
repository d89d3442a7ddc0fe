#pragma once
// Where the program's pictures are looked up: the desktop's icon theme first, then the icon theme
// the set-up installs, then the program's own pictures, so that a machine without a desktop theme
// shows the same pictures as any other.
#include <QString>

namespace IconThemes {

// The icon theme installed with the program, under any desktop theme.
QString FallbackThemeName();
// The folder of the program's own pictures (a resource folder).
QString OwnIconFolder();

// Makes the pictures reachable: the system's icon folders on the theme search path, the
// installed theme as the fallback theme and the program's own pictures as the last resort. A
// desktop theme, where there is one, stays the first place looked in. Runs once; later calls do
// nothing.
void InstallIconThemes();

// InstallIconThemes, then one look-up that reads every theme on the way to the program's own
// pictures, so that the first picture drawn finds the themes read. Start-up runs it beside the
// loading of the editor, before the main thread uses any icon.
void ReadIconThemes();

} // namespace IconThemes
