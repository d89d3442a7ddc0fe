#pragma once
// The visual editor's first display, made ahead while the program is idle: what the first switch
// to the visual view otherwise did the first time while the user waited (the editor's script's
// first run, the page's first styles, fonts and layout, the view's scene, drawing context and
// shaders, the page's first frame, the window's first OpenGL composition), done on the host page
// prepared ahead, with nothing of it seen by the user.
#include <functional>
#include <vector>

class QWidget;
class TVisualEditor;

namespace FirstDisplay {

// The steps that follow the start of the host page's load, for RunStepsWhenIdle: once the host page
// is in, the editor's script runs on a page of its own in it (TVisualEditor::Rehearse); once that
// is answered, the tab page that holds the editor is shown once behind the page on show
// (ShowOnceBehind) until the page's first frame is in the window, then the page is emptied. Wanted
// tells whether the window still wants the preparation; the steps give up when it does not, when
// a document came into the editor, or when the page does not answer for a minute.
std::vector<std::function<bool()>> Steps(TVisualEditor &visual, QWidget *tabPage, std::function<bool()> wanted);

} // namespace FirstDisplay
