/*
 * Remembers each row's size hint by its text and icon, and asks the styled delegate only for a
 * pair not seen since the last reset.
 */
#include "shell/sidepanel/RememberedSizes.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

QSize RememberedSizesDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The memory starts afresh when the style, font or icon size differs from the last measure, or
    // once it holds MostSizes (4096) sizes.
    if (style != m_style || option.font != m_font || option.decorationSize != m_decorationSize
        || m_sizes.size() >= MostSizes) {
        m_sizes.clear();
        m_style = style;
        m_font = option.font;
        m_decorationSize = option.decorationSize;
    }
    const QVariant decoration = index.data(Qt::DecorationRole);
    // A row without an icon is keyed with 0.
    const qint64 icon = decoration.canConvert<QIcon>() ? decoration.value<QIcon>().cacheKey() : 0;
    const QPair<QString, qint64> key(index.data(Qt::DisplayRole).toString(), icon);
    if (const auto found = m_sizes.constFind(key); found != m_sizes.constEnd())
        return *found;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    m_sizes.insert(key, size);
    return size;
}
