#include "shell/sidepanel/RememberedSizes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommonStyle>
#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <memory>

namespace {

QIcon filled(Qt::GlobalColor colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The option a tree view gives its delegate, with the view's font, icon size and style.
QStyleOptionViewItem optionOf(const QTreeView &view)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(view.font());
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
    option.widget = &view;
    return option;
}

} // namespace

// The remembered sizes are the sizes the plain delegate measures, row by row, after each change
// of what they depend on: a longer name in place of a short one, another icon, the view's font,
// its icon size and its style. A size kept past such a change would cut names off in the tree.
TEST(RememberedSizesTest, SizesAreThoseMeasuredAfterEveryChangeTheyDependOn)
{
    QStandardItemModel model;
    const QIcon folder = filled(Qt::yellow, 16);
    const QIcon drive = filled(Qt::gray, 24);
    struct Row {
        const char *name;
        const QIcon *icon;
    };
    const Row rows[] = {{"/", &drive},
                        {"tmp", &folder},
                        {"a folder with a long name of many words", &folder},
                        {"Ünïcødé ñame", &folder},
                        {"tmp", &drive}, // one name, another icon
                        {"", &folder}};
    for (const Row &row : rows)
        model.appendRow(new QStandardItem(*row.icon, QString::fromUtf8(row.name)));

    QTreeView view;
    view.setModel(&model);
    auto *remembered = new RememberedSizesDelegate(&view);
    view.setItemDelegate(remembered);
    const QStyledItemDelegate plain;
    const auto expectSameSizes = [&](const char *after) {
        const QStyleOptionViewItem option = optionOf(view);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            // Asked twice: measured, then remembered.
            remembered->sizeHint(option, index);
            EXPECT_EQ(remembered->sizeHint(option, index), plain.sizeHint(option, index))
                << "row " << row << " after " << after;
        }
    };
    expectSameSizes("the first look");

    model.item(1)->setText(QStringLiteral("tmp-and-a-much-longer-name-than-before"));
    model.item(2)->setIcon(drive);
    expectSameSizes("a name and an icon changed");

    QFont bigger = view.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    view.setFont(bigger);
    expectSameSizes("a bigger font");

    view.setIconSize(QSize(40, 40));
    expectSameSizes("bigger icons");

    QCommonStyle style;
    view.setStyle(&style);
    expectSameSizes("another style");
    view.setStyle(nullptr);
}

// A folder where other programs make and remove folders all the time brings new names without
// end; the memory starts afresh rather than keeping them all, and still answers rightly.
TEST(RememberedSizesTest, ManyNamesDoNotGrowTheMemoryWithoutEnd)
{
    QStandardItemModel model;
    QTreeView view;
    view.setModel(&model);
    auto *remembered = new RememberedSizesDelegate(&view);
    view.setItemDelegate(remembered);
    const QStyledItemDelegate plain;
    auto *item = new QStandardItem(QStringLiteral("temporary"));
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    const QStyleOptionViewItem option = optionOf(view);
    for (int i = 0; i < 3 * RememberedSizesDelegate::MostSizes; ++i) {
        item->setText(QStringLiteral("churn-%1").arg(i));
        remembered->sizeHint(option, index);
    }
    item->setText(QStringLiteral("a last and rather longer name"));
    EXPECT_EQ(remembered->sizeHint(option, index), plain.sizeHint(option, index));
    EXPECT_LE(remembered->RememberedCount(), RememberedSizesDelegate::MostSizes);
}
