#pragma once
// An item delegate for a view whose rows are as big as their text and icon (the Files page's
// folder tree), that measures each row's text once. The tree's column is fitted to its contents:
// on each change of its rows (a folder made or removed in an open folder, as other programs do
// all the time in a temporary folder) the view asks the size of every shown row again, up to a
// thousand, and each answer lays out the row's text anew. The sizes are kept by text and icon and
// measured again when the view's font, icon size or style changes.
#include <QFont>
#include <QHash>
#include <QPair>
#include <QSize>
#include <QStyledItemDelegate>

class QStyle;

class RememberedSizesDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // More names than this seen (a temporary folder's made and removed ones) start the memory
    // afresh, so that it does not grow without end.
    static constexpr qsizetype MostSizes = 4096;
    qsizetype RememberedCount() const { return m_sizes.size(); }

private:
    mutable QHash<QPair<QString, qint64>, QSize> m_sizes; // by text and icon
    // What the remembered sizes were measured with.
    mutable QFont m_font;
    mutable QSize m_decorationSize;
    mutable const QStyle *m_style = nullptr;
};
