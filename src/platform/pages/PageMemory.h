#pragma once
// Hands back to the system the memory the program's allocator keeps free once no page view shows.
//
// Showing a page (the engine's start in the program's own process, a page's load, the hand-overs of
// its text) frees tens of MB that the C library's allocator keeps for later use instead of giving
// it back: about 20 MB after one visual view of a small page, which the program then held for the
// rest of the run. A few seconds after the last page view with an engine was hidden (back in the
// code view, a preview closed), while none has shown again, that free memory goes back to the
// system; the next page shown takes what it needs anew.
class QWidget;

namespace PageMemory {

// A page view whose engine was just made; while it shows, nothing is given back.
void Watch(QWidget *view);
// A watched view was hidden: the wait starts again.
void ViewHidden();
// How long after the last hiding the free memory goes back, in ms.
constexpr int releaseDelayMs = 3000;

} // namespace PageMemory
