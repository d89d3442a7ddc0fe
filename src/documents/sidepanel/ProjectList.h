#pragma once
// The list of known projects, kept in the machine-wide registry store under
// "Software\Velvor Software\Projects": one key per project, named by the project's name (line 1 of
// its project file), holding the string value "File" = the project file's full path.
//
// A project name is the key's name as it stands, however it is spelt: a "\" in it (the store's key
// separator) is written as "%5C" and a "%" as "%25", so no name ever makes nested keys or reaches
// another project's key.
#include <QString>
#include <QStringList>

// The key of the list.
extern const QString ProjectListKey;

// The stored key name of a project name, and back.
QString ProjectKeyName(const QString &projectName);
QString ProjectNameFromKey(const QString &keyName);

// The names of the projects whose file exists, in the store's order (letter case ignored). Entries
// whose "File" value is missing or names no existing file are deleted on the way. Empty when the
// list cannot be opened.
QStringList LoadProjectList();

// Files the project under line 1 of its file. Messages: the file-not-found warning; "Invalid
// Project file format." (a file without lines); "Could not write Project Filename to Registry.".
// False after any of them.
bool RegisterProject(const QString &fileName);

// The project's "File" value; empty when the entry or the value is missing.
QString GetProjectFileName(const QString &projectName);

// Deletes the project's entry (the project file stays). False when there was none.
bool RemoveProjectEntry(const QString &projectName);
