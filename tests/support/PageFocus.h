#pragma once
// Tests put the visual page's caret in by script, where a user clicks into the page. A click also
// focuses the editable body; a caret put in by script may leave the frame focused with no focused
// element, and the page then takes typed keys and types nothing. This script focuses the body
// where nothing in the page is focused, keeping the caret where it was, and answers "focused"
// once an element of the page has the focus.
#include <QString>

inline QString FocusPageKeepingCaretScript()
{
    return QStringLiteral("(() => { if (!document.querySelector(':focus')) { const s = getSelection();"
                          " const r = s.rangeCount ? s.getRangeAt(0) : null; document.body.focus();"
                          " if (r) { s.removeAllRanges(); s.addRange(r); } }"
                          " return document.querySelector(':focus') ? 'focused' : 'none'; })()");
}
