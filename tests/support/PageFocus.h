#pragma once
// Tests put the visual page's caret in by script, where a user clicks into the page. A click also
// focuses the editable body; a caret put in by script may leave the frame focused with no focused
// element, and the page then takes typed keys and types nothing. This script has the page's own
// script focus the body where nothing in the page is focused, keeping the caret where it was (as
// the editor does when it takes the keyboard), and answers "focused" once an element of the page
// has the focus.
#include <QString>

inline QString FocusPageKeepingCaretScript()
{
    return QStringLiteral("(() => { velvor.focusContent(); return document.querySelector(':focus') ? 'focused' : 'none'; })()");
}
