#pragma once
// Changing the editor page of the active document (Code Editor, Visual Editor, Preview, Help) and
// the hand-over of its text between the code view and the visual editor. The main window calls
// EditorPageChanging before its page control changes page (and cancels the change on false) and
// EditorPageChanged after it.
//
// Switching to the visual editor and back without an edit there leaves the code text exactly as
// it was: the text is replaced only when the page was changed in the visual editor. The page stays
// in the visual editor, aside, while the code view shows its text, so that coming back to it
// without a change of that text keeps its undo.
#include <QByteArray>

class TPageView;
class THelpPage;
class TVisualEditor;

// The widgets of the editor pages.
struct EditorPages {
    TVisualEditor *visual = nullptr;
    TPageView *preview = nullptr;
    THelpPage *help = nullptr;
};

namespace PageSwitching {

// The last switch to the Visual Editor page came from the code view.
extern bool FToVisualFromCode;

// The page (WorkspaceHost::Page) at NewIndex of the page control, whose hidden Visual Editor tab
// does not count in NewIndex.
int TargetPage(int newIndex, bool visualTabHidden);

// Before the page changes: false refuses the change (with the message that says why).
bool EditorPageChanging(int newIndex, bool visualTabHidden, const EditorPages &pages);
// After the page changed to Page.
void EditorPageChanged(int page, const EditorPages &pages);

// Has the visual editor start its engine and load its host page ahead for the active document of
// the code view (its DOCTYPE and the base of its links), so that the switch to it finds them ready.
void PrepareVisualEditor(TVisualEditor &visual);

// The notice before a switch to the visual editor, unless the user chose not to see it; false
// cancels the switch (and may have started the test in the default browser).
bool ShowSwitchAlert();
// A tag of BadDuplicateTags occurs twice in Text (the active document's text); with ShowMessage
// the warning is shown and the extra tag selected in the source editor.
bool CheckDuplicateTags(const QByteArray &text, bool showMessage);
// The code view takes the page back from the visual editor: when it was changed there, the code
// text is replaced by it (with ConvertToLConSwitch, tag and attribute names in lower case in the
// markup the editor wrote; the untouched bytes stay as written). The
// page is kept aside for the way back (not waited for): while the code text stays as it is now,
// the next switch to the visual view brings that page back with its undo, else it loads the text
// anew. True when the code text was replaced.
bool TakeTextFromVisual(TVisualEditor &visual);

} // namespace PageSwitching
