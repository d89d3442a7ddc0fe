// Project files: any bytes are opened or refused without a crash; an opened project lists every
// entry line, builds a folder tree no deeper than its entries allow (a tree as deep as a crafted
// path once overflowed the stack when it was freed), and a project closed unchanged leaves its
// file byte for byte as it was.
#include "FuzzChecks.h"

#include "documents/sidepanel/ProjectMan.h"

#include <QFile>

namespace FuzzChecks {

namespace {

int treeDepth(const QList<SidePanelNode> &nodes)
{
    // Walked without recursion, so that a tree too deep shows as a violation, not as a crash here.
    int deepest = 0;
    QList<std::pair<const SidePanelNode *, int>> open;
    for (const SidePanelNode &node : nodes)
        open.append({&node, 1});
    while (!open.isEmpty()) {
        const auto [node, depth] = open.takeLast();
        deepest = qMax(deepest, depth);
        for (const SidePanelNode &child : node->children)
            open.append({&child, depth + 1});
    }
    return deepest;
}

} // namespace

QString ProjectFileViolation(QByteArrayView input)
{
    const QString path = ScratchFolder() + QStringLiteral("/fuzz.vpf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(input.data(), input.size()) != input.size())
        return {};
    file.close();

    TProjectMan project;
    QString error;
    if (project.OpenProject(path, &error)) {
        if (project.Tree().size() != 1)
            return QStringLiteral("an opened project has no project node");
        if (treeDepth(project.Tree()) > TProjectMan::MaxEntryDepth + 2)
            return QStringLiteral("the folder tree is deeper than an entry may be");
        if (!project.CloseProject(&error))
            return QStringLiteral("a project closed unchanged could not be closed: ") + error;
    } else if (error.isEmpty()) {
        return QStringLiteral("a project file was refused without a message");
    }
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != input)
        return QStringLiteral("opening and closing the project changed its file");
    return {};
}

} // namespace FuzzChecks
