#pragma once
// The item tree as lines of text, for comparing whole trees in tests:
// two blanks a level, then "Text [picture] URL".
#include "publishing/sitemap/SiteMapTree.h"

#include <QStringList>

#include <algorithm>

inline void dumpSiteMapNode(const TSiteMapNode &node, bool sorted, QStringList &lines)
{
    lines << QString(2 * node.Level(), QLatin1Char(' ')) + node.Data.Text
                 + QStringLiteral(" [%1] ").arg(node.ImageIndex) + node.Data.URL;
    std::vector<const TSiteMapNode *> children;
    for (int row = 0; row < node.ChildCount(); ++row)
        children.push_back(node.Child(row));
    if (sorted)
        std::sort(children.begin(), children.end(),
                  [](const TSiteMapNode *a, const TSiteMapNode *b) { return a->Data.Text < b->Data.Text; });
    for (const TSiteMapNode *child : children)
        dumpSiteMapNode(*child, sorted, lines);
}

// sorted: children in order of their text, for walks whose order the file system decides.
inline QStringList dumpSiteMapTree(const TSiteMapTree &tree, bool sorted = false)
{
    QStringList lines;
    for (int row = 0; row < tree.TopLevelCount(); ++row)
        dumpSiteMapNode(*tree.TopLevelNode(row), sorted, lines);
    return lines;
}
