// The results tree of the site-map generator window: the selected item's line, removing items, the
// pop-up menu and the item properties.
#include "publishing/sitemap/SiteMapMainForm.h"

#include "platform/PromptService.h"
#include "publishing/sitemap/SiteMapItemEditing.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeView>

// Shows the selected node's path, change frequency text and priority. More than one selected index
// shows "Multiple Files Selected", and no selection or an index without a node shows "[none]".
void TfrmSiteMapMain::tvMapChange()
{
    const QModelIndexList selected = tvMap->selectionModel()->selectedIndexes();
    if (selected.size() > 1) {
        lblLinkFileName->setText(QStringLiteral("Multiple Files Selected"));
        return;
    }
    TSiteMapNode *node = selected.isEmpty() ? nullptr : m_tree.NodeFromIndex(selected.first());
    if (!node) {
        lblLinkFileName->setText(QStringLiteral("[none]"));
        return;
    }
    lblLinkFileName->setText(node->Data.Path + QStringLiteral("  [Change Freq: ")
                             + SiteMapGlobals::ChangeFreqStatusText(node->Data.ChangeFreq) + QStringLiteral(" Pri: ")
                             + QString::number(node->Data.Priority) + QLatin1Char(']'));
}

// Every pointer is collected and marked before the single RemoveMarkedNodes call, so the collected
// pointers are not used once removal has begun. The question is asked only when the profile's
// ConfirmDelete is on.
void TfrmSiteMapMain::removeSelectedNodes()
{
    const std::vector<TSiteMapNode *> selected = SelectedNodes();
    if (selected.empty())
        return;
    if (m_profile.ConfirmDelete()
        && AskQuestion(QStringLiteral("Do you wish to remove the selected site map nodes from the tree?"),
                       QStringLiteral("Confirm Removal"), PromptButton::Yes | PromptButton::No)
               != PromptButton::Yes)
        return;
    for (TSiteMapNode *node : selected)
        node->Data.Marked = true;
    m_tree.RemoveMarkedNodes();
    resultsChanged();
}

// Del removes the selected nodes, Ctrl+Enter opens their properties (while a caption is edited, the
// keys go to the editor instead; F2 starts that editing).
bool TfrmSiteMapMain::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the tree are handled. Returning true consumes the key so the view does
    // not also act on it; everything else goes to the base filter.
    if (watched == tvMap && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            removeSelectedNodes();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() & Qt::ControlModifier) {
            EditSiteMapItemProperties(nullptr);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives one entry per selected index that maps to a node; indexes without a node are skipped.
std::vector<TSiteMapNode *> TfrmSiteMapMain::SelectedNodes() const
{
    std::vector<TSiteMapNode *> nodes;
    for (const QModelIndex &index : tvMap->selectionModel()->selectedIndexes())
        if (TSiteMapNode *node = m_tree.NodeFromIndex(index))
            nodes.push_back(node);
    return nodes;
}

// A double-click, Ctrl+Enter or "Properties...": one selected node gets its own dialog, several share one.
void TfrmSiteMapMain::EditSiteMapItemProperties(TSiteMapNode *node)
{
    const std::vector<TSiteMapNode *> selected = SelectedNodes();
    // A node that is passed in wins. Without one, a single selection supplies it; with several
    // selected, the node stays null and the whole selection is passed on.
    if (!node && selected.size() == 1)
        node = selected.front();
    // On success the results count as changed, and the selected item's line is redrawn with the
    // new values.
    if (::EditSiteMapItemProperties(m_tree, node, selected, m_profile)) {
        resultsChanged();
        tvMapChange();
    }
}

void TfrmSiteMapMain::tvMapContextMenu(const QPoint &at)
{
    // Right-clicking empty space shows no menu.
    TSiteMapNode *node = m_tree.NodeFromIndex(tvMap->indexAt(at));
    if (!node)
        return;
    // The first node cannot be removed or ignored, and the ignore and edit entries need at most
    // one selected node.
    const bool notFirst = node != m_tree.FirstNode();
    const bool single = SelectedNodes().size() <= 1;
    QMenu menu(this);
    QAction *ignoreFolder = menu.addAction(QStringLiteral("Add Folder to Ignore List"));
    ignoreFolder->setEnabled(node->Data.IsFolder && notFirst && single);
    QAction *ignoreFile = menu.addAction(QStringLiteral("Add File to Ignore List"));
    ignoreFile->setEnabled(!node->Data.IsFolder && notFirst && single);
    QAction *remove = menu.addAction(QStringLiteral("Delete Item and SubItems"));
    remove->setEnabled(notFirst);
    QAction *edit = menu.addAction(QStringLiteral("Edit Item Text"));
    edit->setEnabled(single);
    menu.addSeparator();
    QAction *properties = menu.addAction(QStringLiteral("Properties..."));
    QAction *chosen = menu.exec(tvMap->viewport()->mapToGlobal(at));
    // Joins ignore entries with newlines, without a leading newline when the list is empty.
    auto appendLine = [](const QString &list, const QString &line) {
        return list.isEmpty() ? line : list + QLatin1Char('\n') + line;
    };
    if (chosen == ignoreFolder) {
        m_profile.SetIgnoreFolders(appendLine(m_profile.IgnoreFolders(), node->Data.Folder));
        m_tree.RemoveNode(node);
        resultsChanged();
    } else if (chosen == ignoreFile) {
        // The path is lowercased, as the options dialog does for files picked from disk.
        m_profile.SetIgnoreFiles(appendLine(m_profile.IgnoreFiles(), node->Data.Path.toLower()));
        m_tree.RemoveNode(node);
        resultsChanged();
    } else if (chosen == remove) {
        // Goes through removeSelectedNodes, so it acts on the selection and asks first when
        // ConfirmDelete is on.
        removeSelectedNodes();
    } else if (chosen == edit) {
        // Starts in-place editing directly, whatever edit triggers the view has.
        tvMap->edit(m_tree.IndexOfNode(node));
    } else if (chosen == properties) {
        // With several nodes selected, nullptr passes the whole selection to one shared dialog.
        EditSiteMapItemProperties(single ? node : nullptr);
    }
}
