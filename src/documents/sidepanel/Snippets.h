#pragma once
// The Snippets page's data: every "*.snp" file of the user's snippets folder (UserFolder +
// "snippets/", where the program saves them) and of the snippets shipped with the program
// (ProgramFolder + "snippets/", read only). A snippet is the whole file, raw bytes; its name is
// the file name without ".snp". A user's snippet hides a shipped one of the same name.
#include "documents/sidepanel/SidePanelNode.h"

#include <QByteArray>
#include <QString>

namespace SnippetImages {
constexpr int Snippet = 7;
}

// The folder of the shipped snippets.
QString ShippedSnippetsFolder();

// One node per snippet, sorted by name, each holding its file.
QList<SidePanelNode> LoadSnippetsTree();
// The file of a snippet name: the user's when there is one, else the shipped one; empty for none.
QString SnippetFileName(const QString &name);
// The snippet's text; empty for no name or no file.
QByteArray ReadSnippet(const QString &name);
// Deletes the user's file of the snippet (no question). A shipped snippet cannot be deleted where
// the program's folder is read only: false then, and it stays in the list.
bool DeleteSnippet(const QString &name);
