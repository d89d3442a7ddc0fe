/*
 * Starts a copy drag whose data, under SidePanelDragType, is the page number in decimal; Text only
 * decides whether a drag starts at all.
 */
#include "workspace/shell/sidepanel/SidePanelDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QString>
#include <QWidget>

const char *const SidePanelDragType = "application/x-velvor-side-panel-item";

void StartSidePanelDrag(QWidget *source, int page, const QString &text)
{
    if (text.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(QLatin1String(SidePanelDragType), QByteArray::number(page));
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}
