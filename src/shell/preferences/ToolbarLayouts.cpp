/*
 * Works on layout files named folder + name + ".tb", joining the folder directly, so it must
 * already end with a separator. It lists the layouts by name, deletes one, and renames one while
 * refusing empty names and existing targets.
 */
#include "shell/preferences/ToolbarLayouts.h"

#include "common/GeneralUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString layoutSuffix = QStringLiteral(".tb");

} // namespace

QStringList ListToolbarLayouts(const QString &folder)
{
    QStringList names;
    // completeBaseName strips only the last suffix, so "a.b.tb" lists as "a.b".
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.tb")}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}

void DeleteToolbarLayout(const QString &folder, const QString &name)
{
    GeneralUtils::DeleteFileQuietly(folder + name + layoutSuffix);
}

LayoutRename RenameToolbarLayout(const QString &folder, const QString &name, const QString &answer)
{
    QString newName = answer;
    GeneralUtils::RemoveInvalidFileNameChars(newName);
    // An answer left with only whitespace counts as no name.
    if (newName.trimmed().isEmpty())
        return LayoutRename::NoName;
    const QString target = folder + newName + layoutSuffix;
    // QFile::rename refuses an existing target too; the check says so for every file system.
    if (QFileInfo::exists(target) || !QFile::rename(folder + name + layoutSuffix, target))
        return LayoutRename::Refused;
    return LayoutRename::Renamed;
}
