#pragma once
// A drag from a page of the side panel: the program's own data type, holding the page it came
// from; what it inserts is decided by the page when it is dropped. Files dragged from a file list
// carry their local addresses as well, so that other programs and the desktop take them as files.
#include <QStringList>

class QMimeData;
class QWidget;

extern const char *const SidePanelDragType;
// Starts the drag of Text from the page; nothing for an empty text.
void StartSidePanelDrag(QWidget *source, int page, const QString &text);
// The data of a drag of the files (full paths) from the page; null for no files.
QMimeData *SidePanelFilesData(int page, const QStringList &paths);
// Starts a copying drag of the data; nothing for null data.
void StartSidePanelFilesDrag(QWidget *source, QMimeData *data);
