/*
 * Sorts side-panel node lists and splits small text files into lines.
 */
#include "documents/sidepanel/SidePanelNode.h"

#include <algorithm>

void SortNodes(QList<SidePanelNode> &nodes, bool deep)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const SidePanelNode &a, const SidePanelNode &b) {
        const int order = a.text.compare(b.text, Qt::CaseInsensitive);
        // Ties in case-blind order fall back to case-sensitive order, so "Abc" always precedes
        // "abc".
        return order != 0 ? order < 0 : a.text < b.text;
    });
    if (deep)
        for (SidePanelNode &node : nodes)
            SortNodes(node.children, true);
}

QStringList TextFileLines(const QByteArray &bytes)
{
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    const QString text = QString::fromUtf8(bytes);
    lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece, which is dropped here.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}
