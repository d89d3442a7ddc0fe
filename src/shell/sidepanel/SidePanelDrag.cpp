/*
 * Builds the drag data for the side panel's pages and runs the drags. The data carries the source
 * page number under SidePanelDragType, and file drags add the files' local URLs. Every drag runs
 * as a copy, and a text drag checks its text only for emptiness without storing it.
 */
#include "shell/sidepanel/SidePanelDrag.h"

#include <QDrag>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

const char *const SidePanelDragType = "application/x-velvor-side-panel-item";

namespace {

QMimeData *pageData(int page)
{
    auto *data = new QMimeData;
    // The page is stored as decimal text, e.g. page 4 becomes the bytes "4", so a receiver must
    // parse it back.
    data->setData(QLatin1String(SidePanelDragType), QByteArray::number(page));
    return data;
}

void runDrag(QWidget *source, QMimeData *data)
{
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

} // namespace

void StartSidePanelDrag(QWidget *source, int page, const QString &text)
{
    if (!text.isEmpty())
        runDrag(source, pageData(page));
}

QMimeData *SidePanelFilesData(int page, const QStringList &paths)
{
    if (paths.isEmpty())
        return nullptr;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    QMimeData *data = pageData(page);
    data->setUrls(urls);
    return data;
}

void StartSidePanelFilesDrag(QWidget *source, QMimeData *data)
{
    // Copy only: a drop on a file manager must never take a file away from its project.
    if (data)
        runDrag(source, data);
}
