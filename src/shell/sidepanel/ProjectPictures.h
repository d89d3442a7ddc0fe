#pragma once
// The pictures of the Projects page: the project node, its folders closed or open as their nodes
// are, and the files of the list by their kind. The pictures come from the icon themes, with the
// theme installed with the program behind the desktop's.
class QIcon;
class QString;
class QTreeWidgetItem;

namespace ProjectPictures {

// The picture of a node of the project tree at its level: the project picture for the project node
// (level 0), the open-folder picture for an expanded folder, the closed one for a collapsed one.
QIcon NodePicture(int level, bool expanded);
// Gives the node the picture of its level and its state (NodePicture).
void ShowNodeState(QTreeWidgetItem *item);
// The picture of a file by its kind; the plain-file picture for a kind without one.
QIcon FileIcon(const QString &path);

} // namespace ProjectPictures
