#include "shell/sidepanel/ProjectPictures.h"

#include "commands/CommandIcons.h"
#include "shell/sidepanel/PanelTree.h"

#include <QIcon>
#include <QMimeDatabase>
#include <QTreeWidgetItemIterator>

namespace ProjectPictures {

void ShowNodeState(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const char *holder = TPanelTree::Level(item) == 0 ? "miProjectNode"
                         : item->isExpanded()         ? "miFolderOpen"
                                                      : "miFolder";
    item->setIcon(0, CommandIcons::Icon(QLatin1String(holder)));
}

void ShowTreeState(QTreeWidget *tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ShowNodeState(*it);
}

QIcon FileIcon(const QString &path)
{
    const QIcon plain = CommandIcons::Icon(QStringLiteral("miFile"));
    const QMimeType kind = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName(), plain));
}

} // namespace ProjectPictures
