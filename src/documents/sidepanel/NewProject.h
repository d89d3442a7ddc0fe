#pragma once
// What the Create New Project dialog writes: a project file in the chosen folder, named after the
// project, listing the files found there whose extension the chosen list holds.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct NewProjectOptions {
    QString name;     // as typed
    QString location; // the folder as typed
    bool searchSubDirs = true;
    QString fileTypes; // "*.html;*.htm;…", or "*.*" for every file
};

// The three lists the file-type box offers, the first chosen at start.
QStringList NewProjectFileTypeLists();

// The project name: every character file names may not hold (\ / : * ? " < > |) made a blank,
// not trimmed ("my:site" gives "my site").
QString NewProjectName(const QString &typedName);
// Location + "/" + name + ".vpf".
QString NewProjectFilePath(const NewProjectOptions &options);
// Whether the list takes the file: "*.*" takes every file, another list a file whose extension
// (with its dot, letter case ignored) occurs in it.
bool FileTypesAccept(const QString &fileTypes, const QString &fileName);
// The files below the location (in sub-folders when asked) that the list takes, full paths, sorted.
QStringList FindProjectFiles(const NewProjectOptions &options);
// The project file: name, "Version=1", the location as typed, "Reserved", then the files; CR LF.
QByteArray BuildNewProjectFile(const NewProjectOptions &options, const QStringList &files);
