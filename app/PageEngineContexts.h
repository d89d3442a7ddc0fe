#pragma once
// The drawing contexts the page engine shares with the windows, made when the engine is first
// needed rather than at start.
//
// The engine draws its pages with OpenGL and needs one context that all of its contexts share.
// Asking for it the usual way (an application attribute set before the application object) makes
// Qt create that context as the application starts, which on a real display costs about as much
// again as the whole first window. The start therefore sets nothing; this makes the shared
// context and sets the attribute just before the web module is loaded. Without a display that can
// draw with OpenGL the context stays empty and the engine draws in software, as it did before.
// On X it also keeps each window on the screen the same native window when the engine's widget
// first comes into it, and lets a window compose with OpenGL only while one of the engine's widgets
// shows in it (see PageEngineContexts.cpp). Where OpenGL is drawn on the CPU the engine's widgets
// are drawn in software (web/PageDrawing) and no window composes with OpenGL at all.
void ShareDrawingContextsForPageEngine();

// The same as a step that may wait (RunStepsWhenIdle): on X the context is made on a thread of its
// own, since making it loads and starts the OpenGL driver (0.1-0.2 s on a busy machine whose OpenGL
// is drawn on the CPU), which would hold the window's thread. The first call starts that; false
// while the context is being made, true once it is shared. ShareDrawingContextsForPageEngine
// called meanwhile (a page needed at once) waits for it.
bool ShareDrawingContextsWhenMade();
