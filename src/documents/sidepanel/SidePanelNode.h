#pragma once
// A node of one of the side panel's trees (tags, snippets, projects, script library), as plain
// data: the panel's views are filled from these, so what a tree holds is decided and tested here.
#include <QList>
#include <QString>

struct SidePanelNode {
    QString text;
    int image = -1;   // index into the main window's image list
    QString fileName; // the file a node stands for (script items, snippets); empty otherwise
    QList<SidePanelNode> children;

    bool operator==(const SidePanelNode &) const = default;
};

// Sorts the nodes by text without regard to letter case (as the trees sort themselves; texts that
// differ only in case in a fixed order),
// and their children too when Deep is set.
void SortNodes(QList<SidePanelNode> &nodes, bool deep);

// The lines of a small text file: CR LF and LF both end a line; a last line break does not start
// another line, so "a\r\nb\r\n" holds two lines.
QStringList TextFileLines(const QByteArray &bytes);
