#pragma once
// Files changed by another program while they are open in the editor: when one is written (the
// folders of the open files are watched) or the window becomes active again, each document whose
// file changed is offered for reload and one whose file vanished is reported. Nothing is reloaded without a question (a save over such a change asks too, see
// OverwriteCheck.h).
class QWidget;

// Asks about every open document whose file changed or vanished since the user last heard of it;
// a changed file is reloaded on Yes. Each change is asked about once.
void CheckDocumentsChangedOutside();
// Runs CheckDocumentsChangedOutside, from the event loop, each time Window becomes active and
// each time another program writes, replaces or removes an open document's file.
void WatchForOutsideChanges(QWidget *window);
