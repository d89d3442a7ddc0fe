/*
 * Shows small previews of picture files in place of the file list's icons, read on the first
 * request and cached by path; every other entry and role passes through unchanged.
 */
#include "shell/sidepanel/PictureIcons.h"

#include "common/GeneralUtils.h"
#include "platform/StartupGlobals.h"
#include "shell/sidepanel/FileList.h"

#include <QImageReader>

void TPictureIcons::SetShown(bool shown)
{
    if (m_shown == shown)
        return;
    // The model is reset so views ask for every icon again under the new setting; an unchanged
    // setting returns before any reset.
    beginResetModel();
    m_shown = shown;
    endResetModel();
}

QVariant TPictureIcons::data(const QModelIndex &index, int role) const
{
    if (!m_shown || role != Qt::DecorationRole || index.column() != 0)
        return QIdentityProxyModel::data(index, role);
    const auto *files = qobject_cast<const TFileList *>(sourceModel());
    const QString path = files ? files->FilePath(mapToSource(index)) : QString();
    if (path.isEmpty() || !GeneralUtils::ExtensionInList(path, Globals().ImageFileExts))
        return QIdentityProxyModel::data(index, role);
    auto cached = m_cache.constFind(path);
    if (cached == m_cache.constEnd()) {
        QImageReader reader(path);
        QSize size = reader.size();
        if (size.isValid()) {
            // The picture is fitted within Size by Size with its proportions kept, so a 640×480
            // picture is read as 64×48. When the size is unknown, it is read whole.
            size.scale(Size, Size, Qt::KeepAspectRatio);
            reader.setScaledSize(size);
        }
        const QImage picture = reader.read();
        // A picture that fails to read is cached as a null pixmap as well, so it is not read again
        // and its entry keeps its icon.
        cached = m_cache.insert(path, picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    }
    return cached->isNull() ? QIdentityProxyModel::data(index, role) : QVariant(*cached);
}
