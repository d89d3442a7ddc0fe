/*
 * Lists, finds, reads and deletes snippet files by name, looking in the user's folder before the
 * shipped one.
 */
#include "documents/sidepanel/Snippets.h"

#include "common/GeneralUtils.h"
#include "documents/dialogs/SaveSnippetForm.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

QString fileIn(const QString &folder, const QString &name)
{
    // A name that is empty or holds characters not allowed in file names finds no file.
    if (name.isEmpty() || GeneralUtils::HasInvalidFileNameChars(name))
        return {};
    const QString path = folder + name + QStringLiteral(".snp");
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

QString ShippedSnippetsFolder()
{
    return Globals().ProgramFolder + QStringLiteral("snippets/");
}

QList<SidePanelNode> LoadSnippetsTree()
{
    QMap<QString, QString> files; // name -> file; the user's folder last, so it wins
    // The shipped folder comes first. QMap::insert replaces a key's value, so a user's file with
    // the same base name wins ("a.b.snp" gives "a.b").
    for (const QString &folder : {ShippedSnippetsFolder(), SnippetsFolder()}) {
        const QDir dir(folder);
        for (const QFileInfo &file :
             dir.entryInfoList({QStringLiteral("*.snp")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive))
            files.insert(file.completeBaseName(), file.filePath());
    }
    QList<SidePanelNode> nodes;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        nodes.append(SidePanelNode{it.key(), SnippetImages::Snippet, it.value(), {}});
    // QMap orders its keys case-sensitively; this re-sorts them the way the trees sort.
    SortNodes(nodes, false);
    return nodes;
}

QString SnippetFileName(const QString &name)
{
    const QString own = fileIn(SnippetsFolder(), name);
    return own.isEmpty() ? fileIn(ShippedSnippetsFolder(), name) : own;
}

QByteArray ReadSnippet(const QString &name)
{
    const QString file = SnippetFileName(name);
    QByteArray text;
    if (!file.isEmpty())
        GeneralUtils::ReadFileText(file, text);
    return text;
}

bool DeleteSnippet(const QString &name)
{
    const QString file = SnippetFileName(name);
    // Removes whichever file the lookup found, which is the shipped one when the user has none.
    return !file.isEmpty() && QFile::remove(file);
}
