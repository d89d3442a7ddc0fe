#pragma once
// The engine hands each frame it composes to the web view's widget and composes the next one only
// once the widget has drawn it. A hidden widget draws nothing, so a frame that comes as the view is
// hidden (the engine's own frame for a page that goes out of sight) would stay waiting until the
// view shows again, and meanwhile the engine's compositor thread wakes at the display's rate (some
// 60 times a second) for nothing.
class QWebEngineView;

// Has a frame that the engine hands the view's widget while the view is hidden drawn off the
// screen at once, so that the engine is never left waiting on a hidden view.
void DrawFramesWhileHidden(QWebEngineView *view);
