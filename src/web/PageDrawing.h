#pragma once
// How the page engine's views are drawn. By default each view is drawn with OpenGL into a texture
// that its window then composes with OpenGL, a whole-window frame each time anything in the window
// changes. Where OpenGL itself is drawn on the CPU (a display without a graphics driver: Mesa's
// llvmpipe, as under Xvfb or in many virtual machines), that costs several times what drawing the
// pages in software does: the engine then draws its frames in software, the view paints them as
// any widget paints, and the window flushes only what changed.
#include <QByteArrayView>

// True for the names OpenGL gives its renderer when it draws on the CPU.
bool IsSoftwareRenderer(QByteArrayView renderer);

// True when the OpenGL context every drawing context of the program shares (made before the
// engine is loaded) draws on the CPU; false without such a context or when it cannot be used.
bool SharedContextDrawsOnTheCpu();

// Chooses how pages are drawn, once, before the engine's first view or profile is made (it cannot
// change afterwards). A choice the user made through Qt's own environment variables stands.
void ChoosePageDrawing();
