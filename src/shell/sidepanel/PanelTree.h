#pragma once
// The trees and lists of the side panel's pages: read-only, a drag started by the page's own rule
// (the rule sets the text the drag carries), a right-click that selects the item under the mouse
// before the page's menu, and helpers between tree items and the data nodes they show.
#include "documents/sidepanel/SidePanelNode.h"

#include <QIcon>
#include <QTreeWidget>

#include <functional>

class TPanelTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TPanelTree(const char *name, QWidget *parent = nullptr);

    // Returns the text of a drag from the selection; empty: no drag.
    std::function<QString()> OnStartDrag;
    int DragPage = -1;

    // The selected item, or null.
    QTreeWidgetItem *Selected() const;
    // The texts from the top-level item down to Item.
    static QStringList NodePath(const QTreeWidgetItem *item);
    static int Level(const QTreeWidgetItem *item);
    // The picture of a node at its level (0 for the top), given as its item is made.
    using NodePicture = std::function<QIcon(const SidePanelNode &node, int level)>;
    // Refills the tree from the nodes (the node's file is kept as the item's data), each item with
    // its picture when Picture is given.
    void Fill(const QList<SidePanelNode> &nodes, const NodePicture &picture = {});
    // Adds the nodes below Parent, at Level; each item with its picture when Picture is given.
    static void AddChildren(QTreeWidgetItem *parent, const QList<SidePanelNode> &nodes, int level = 0,
                            const NodePicture &picture = {});
    static QString FileOf(const QTreeWidgetItem *item);

signals:
    // A right-click over an item, after it was selected.
    void ItemMenuRequested(QTreeWidgetItem *item, const QPoint &globalPosition);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

class QMimeData;
// A file list of a page: several files can be selected and dragged out to other programs and the
// desktop; the page gives the data the drag carries.
class TPanelFileList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TPanelFileList(const char *name, QWidget *parent = nullptr);

    // Returns the data of a drag of the selected files; null: no drag.
    std::function<QMimeData *()> OnDragData;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

class QBoxLayout;
class QToolButton;
// A page's tool button with its hint; a short text (the hint when none is given) lets it read
// without a picture in the narrow panel.
QToolButton *AddPanelButton(QWidget *page, QBoxLayout *row, const char *name, const QString &hint,
                            const QString &text = {});
// The information box of a page ("Please note").
void ShowPanelNote(const QString &text, const QString &caption = QStringLiteral("Please note"));
