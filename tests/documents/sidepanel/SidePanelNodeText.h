#pragma once
// A side-panel tree as text for comparisons: one line a node, "text|image", indented two blanks a
// level.
#include "documents/sidepanel/SidePanelNode.h"

#include <QStringList>

inline QStringList DescribeNodes(const QList<SidePanelNode> &nodes, int level = 0)
{
    QStringList lines;
    for (const SidePanelNode &node : nodes) {
        lines << QString(level * 2, QLatin1Char(' ')) + node.text + QLatin1Char('|') + QString::number(node.image);
        lines += DescribeNodes(node.children, level + 1);
    }
    return lines;
}
