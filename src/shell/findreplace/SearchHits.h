#pragma once
// Following the hits of an extended find in the Search Results list: a row's document is brought
// forward (opened when it is not open), the Code Editor page shown and the hit selected there.
// The list's last row, "Total Found: ...", is never a hit.
#include <QString>

class QTreeWidget;
class WorkspaceHost;

// Opens the selected row, or the first row when none is selected. SearchText is the text that
// was searched; when the document no longer holds it at the hit, the user is told.
void OpenSearchHit(QTreeWidget &results, const QString &searchText, WorkspaceHost &workspace);

// Find Next: selects the row after the selected one (the first after the last, never the total
// row) and opens it.
void FindNextHit(QTreeWidget &results, const QString &searchText, WorkspaceHost &workspace);
