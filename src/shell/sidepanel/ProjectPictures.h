#pragma once
// The pictures of the Projects page: the project node, its folders closed or open as their nodes
// are, and the files of the list by their kind. The pictures come from the icon themes, with the
// theme installed with the program behind the desktop's.
class QIcon;
class QString;
class QTreeWidget;
class QTreeWidgetItem;

namespace ProjectPictures {

// Gives a folder node (below the project node) the open-folder picture while it is expanded and
// the closed one while it is collapsed; the project node keeps the project picture.
void ShowNodeState(QTreeWidgetItem *item);
// Every node of the tree as ShowNodeState gives it.
void ShowTreeState(QTreeWidget *tree);
// The picture of a file by its kind; the plain-file picture for a kind without one.
QIcon FileIcon(const QString &path);

} // namespace ProjectPictures
