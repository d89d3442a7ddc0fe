/*
 * Builds the side panel's read-only trees and file lists, and a page's tool buttons. A tree is
 * filled from nested data nodes, and each item keeps its node's file name under Qt::UserRole,
 * where FileOf reads it back. A drag from either widget goes to the side panel's drag helpers,
 * carrying the text or data the page's callback returns.
 */
#include "shell/sidepanel/PanelTree.h"

#include "shell/sidepanel/SidePanelDrag.h"

#include "platform/PromptService.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QToolButton>

TPanelTree::TPanelTree(const char *name, QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QLatin1String(name));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Only a right-click over an item does anything. The item is made current before the signal,
    // so the page's menu acts on it; over empty space nothing is emitted.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        QTreeWidgetItem *item = itemAt(position);
        if (!item)
            return;
        setCurrentItem(item);
        emit ItemMenuRequested(item, viewport()->mapToGlobal(position));
    });
}

QTreeWidgetItem *TPanelTree::Selected() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    // With several items selected, this is the first in the view's list of selected items.
    return items.isEmpty() ? nullptr : items.first();
}

QStringList TPanelTree::NodePath(const QTreeWidgetItem *item)
{
    QStringList path;
    // Walks up to the top and prepends each text, so an item "src" under the top-level "Proj"
    // gives {"Proj", "src"}.
    for (; item; item = item->parent())
        path.prepend(item->text(0));
    return path;
}

int TPanelTree::Level(const QTreeWidgetItem *item)
{
    // Starts at -1, so a top-level item is level 0 and its child is level 1; a null item gives -1.
    int level = -1;
    for (; item; item = item->parent())
        ++level;
    return level;
}

void TPanelTree::AddChildren(QTreeWidgetItem *parent, const QList<SidePanelNode> &nodes, int level,
                             const NodePicture &picture)
{
    // Made whole apart and added together: the view hears once of a parent's children, not once
    // each, and a change to an item in the view (its picture) first looks for the item among its
    // siblings, which for many siblings took the square of their number.
    QList<QTreeWidgetItem *> items;
    items.reserve(nodes.size());
    for (const SidePanelNode &node : nodes) {
        auto *item = new QTreeWidgetItem(QStringList{node.text});
        item->setData(0, Qt::UserRole, node.fileName);
        if (picture)
            item->setIcon(0, picture(node, level));
        // The item's own children are built before the item joins its parent, each one level
        // deeper.
        AddChildren(item, node.children, level + 1, picture);
        items.append(item);
    }
    parent->addChildren(items);
}

void TPanelTree::Fill(const QList<SidePanelNode> &nodes, const NodePicture &picture)
{
    // Every earlier item is removed before the new ones are added.
    clear();
    AddChildren(invisibleRootItem(), nodes, 0, picture);
}

QString TPanelTree::FileOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TPanelTree::startDrag(Qt::DropActions)
{
    // Without a callback the drag carries empty text; the supported actions passed in are not
    // used.
    const QString text = OnStartDrag ? OnStartDrag() : QString();
    StartSidePanelDrag(this, DragPage, text);
}

TPanelFileList::TPanelFileList(const char *name, QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QLatin1String(name));
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void TPanelFileList::startDrag(Qt::DropActions)
{
    // Without a callback the helper is given null data.
    StartSidePanelFilesDrag(this, OnDragData ? OnDragData() : nullptr);
}

QToolButton *AddPanelButton(QWidget *page, QBoxLayout *row, const char *name, const QString &hint, const QString &text)
{
    auto *button = new QToolButton(page);
    button->setObjectName(QLatin1String(name));
    // An empty text falls back to the hint, so the button always has a caption.
    button->setText(text.isEmpty() ? hint : text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // The panel is narrow: flat buttons stand close together (their own margins part them), and a
    // caption is never cut short.
    button->setMinimumWidth(button->sizeHint().width());
    // This is set on each call, so every row that is given buttons ends up with no spacing between
    // them.
    row->setSpacing(0);
    row->addWidget(button);
    return button;
}

void ShowPanelNote(const QString &text, const QString &caption)
{
    ShowPrompt({text, caption, PromptIcon::Information, PromptButton::Ok});
}
