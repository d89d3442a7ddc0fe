#pragma once
// A drag from a page of the side panel: the program's own data type, holding the page it came
// from; what it inserts is decided by the page when it is dropped.
class QString;
class QWidget;

extern const char *const SidePanelDragType;
// Starts the drag of Text from the page; nothing for an empty text.
void StartSidePanelDrag(QWidget *source, int page, const QString &text);
