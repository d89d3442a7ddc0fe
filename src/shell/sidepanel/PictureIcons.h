#pragma once
// The file list's model with small pictures of the picture files in place of their icons (the
// thumbnails view); every other entry keeps its icon. A picture is read once, shrunk.
#include <QHash>
#include <QIdentityProxyModel>
#include <QPixmap>

class TPictureIcons : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int Size = 64;
    void SetShown(bool shown);
    bool Shown() const { return m_shown; }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    bool m_shown = false;
    mutable QHash<QString, QPixmap> m_cache;
};
