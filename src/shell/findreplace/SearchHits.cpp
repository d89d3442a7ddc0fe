/*
 * Opens the hits of an extended find listed in a results tree. Each row holds a file name in its
 * first column and a hit position in its second, and the last row is a total. OpenSearchHit brings
 * the row's document forward, shows the code page and selects the hit there. FindNextHit first
 * moves the selection one row on, wrapping past the total, and then opens that row.
 */
#include "shell/findreplace/SearchHits.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "platform/PromptService.h"
#include "shell/findreplace/EditorSearch.h"

#include <QCoreApplication>
#include <QTreeWidget>

namespace {

bool IsTotalRow(const QTreeWidgetItem *row)
{
    // The total row is told apart only by its text: a first column beginning with "Total".
    return row->text(0).startsWith(QStringLiteral("Total"));
}

void SelectOnly(QTreeWidget &results, QTreeWidgetItem *row)
{
    results.clearSelection();
    results.setCurrentItem(row);
    row->setSelected(true);
}

// The tab of the file in front, the file opened when it is not; false when it could not be.
bool BringForward(const QString &fileName)
{
    const int tab = FindTabByFileName(fileName);
    if (tab >= 0) {
        Workspace()->ActivateTab(tab);
        return true;
    }
    // A file that is not open gets opened, and counts as brought forward only if a tab for it
    // exists afterwards.
    return DocumentOpen(fileName, dkNormal) && FindTabByFileName(fileName) >= 0;
}

} // namespace

void OpenSearchHit(QTreeWidget &results, const QString &searchText, WorkspaceHost &workspace)
{
    if (results.topLevelItemCount() == 0 || !Workspace())
        return;
    if (results.selectedItems().isEmpty())
        SelectOnly(results, results.topLevelItem(0));
    QTreeWidgetItem *row = results.selectedItems().first();
    if (IsTotalRow(row))
        return;
    bool numberOk = false;
    // Column 1 holds the hit's position. A row whose text is not a number, or whose file cannot be
    // brought forward, is ignored without a message.
    const qsizetype position = row->text(1).toLongLong(&numberOk);
    if (!numberOk || !BringForward(row->text(0)))
        return;
    // Events are handled after the tab switch and again after the page switch, so both take effect
    // before the editor is read.
    QCoreApplication::processEvents();
    workspace.SetEditorPage(WorkspaceHost::CodePage);
    QCoreApplication::processEvents();
    TSynMemo *editor = Workspace()->SynEditor();
    if (!editor || !EditorSearch::SelectHit(*editor, position, searchText)) {
        ShowMessage(QStringLiteral("Can't go to search result.\n\n"
                                   "The text in the document may have changed since the search was performed"));
        return;
    }
    workspace.FocusEditor();
}

void FindNextHit(QTreeWidget &results, const QString &searchText, WorkspaceHost &workspace)
{
    const int rows = results.topLevelItemCount();
    if (rows == 0)
        return;
    if (!results.selectedItems().isEmpty()) {
        const int next = results.indexOfTopLevelItem(results.selectedItems().first()) + 1;
        QTreeWidgetItem *row = results.topLevelItem(next < rows ? next : 0);
        // Stepping onto the total row, or past the last row, goes back to row 0.
        SelectOnly(results, IsTotalRow(row) ? results.topLevelItem(0) : row);
    }
    OpenSearchHit(results, searchText, workspace);
}
