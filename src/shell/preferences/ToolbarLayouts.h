#pragma once
// The saved bar layouts ("*.tb" in the user folder) that the Toolbars page lists, deletes and
// renames.
#include <QString>
#include <QStringList>

// The layouts' names without ".tb", sorted.
QStringList ListToolbarLayouts(const QString &folder);
// Removes folder + name + ".tb"; errors are ignored.
void DeleteToolbarLayout(const QString &folder, const QString &name);

enum class LayoutRename {
    Renamed,
    NoName,  // nothing is left of the answer once the characters forbidden in file names are gone
    Refused, // a layout of that name exists already, or the file could not be renamed
};
// Renames the layout to the answer with the characters forbidden in file names removed ("my:bar"
// becomes "mybar"); an existing layout is never replaced.
LayoutRename RenameToolbarLayout(const QString &folder, const QString &name, const QString &answer);
