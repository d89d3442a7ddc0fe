/*
 * Builds a new project's file from the dialog's choices: the typed name is cleaned into the
 * project name, which both names the ".vpf" file in the location folder and becomes the file's
 * first line. FindProjectFiles walks the location for the entries, and BuildNewProjectFile writes
 * four header lines followed by the list it is given, so the search must run first.
 */
#include "documents/sidepanel/NewProject.h"

#include "common/GeneralUtils.h"
#include "common/XRFileFinder.h"

QStringList NewProjectFileTypeLists()
{
    return {QStringLiteral("*.html;*.htm;*.vtm;*.vtml;*.asp;*.css;*.shtml;*.phtml;*.php;*.php3;*.xml;*.xsl;*.cfm;"
                           "*.cfml;*.txt;*.pl;*.cgi;*.snp;*.js;*.vb;*.vbs;*.bas;*.mid;*.wav;*.au;*.ra;*.ram;*.bmp;"
                           "*.gif;*.jpg;*.jpeg;*.png;*.exe;"),
            QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg;*.png;"), QStringLiteral("*.*")};
}

QString NewProjectName(const QString &typedName)
{
    QString name = typedName;
    GeneralUtils::ReplaceInvalidFileNameChars(name, QStringLiteral(" "));
    return name;
}

QString NewProjectFilePath(const NewProjectOptions &options)
{
    return GeneralUtils::AddTrailingBackslash(options.location) + NewProjectName(options.name) + QStringLiteral(".vpf");
}

bool FileTypesAccept(const QString &fileTypes, const QString &fileName)
{
    // The text is compared whole, so only a list that is exactly "*.*" takes every file; a list
    // that holds "*.*" among other patterns is handed to ExtensionInList.
    return fileTypes == QLatin1String("*.*") || GeneralUtils::ExtensionInList(fileName, fileTypes);
}

QStringList FindProjectFiles(const NewProjectOptions &options)
{
    QStringList files;
    TXRFileFinder finder;
    finder.SetAttributes(ffArchive | ffReadonly);
    finder.SetSubfolders(options.searchSubDirs);
    // When the finder refuses the location or the pattern, the result is an empty list rather than
    // a failure, so the project file is still written with its header lines only.
    if (!finder.SetLocation(options.location) || !finder.SetFilename(QStringLiteral("*.*")))
        return files;
    finder.OnFound = [&](const QString &folder, TXRFileInfo &file) {
        // Folders are skipped, and each file's folder is joined to its name to give the full path
        // that the project entries need.
        if (!file.IsFolder() && FileTypesAccept(options.fileTypes, file.Name))
            files.append(GeneralUtils::AddTrailingBackslash(folder) + file.Name);
    };
    finder.Execute();
    // Sorting makes the entry order independent of the order in which the finder visits folders.
    files.sort();
    return files;
}

QByteArray BuildNewProjectFile(const NewProjectOptions &options, const QStringList &files)
{
    // These four lines are what TProjectMan::OpenProject reads back as the name, version, root
    // folder and reserved line; the location is written as typed.
    QStringList lines{NewProjectName(options.name), QStringLiteral("Version=1"), options.location,
                      QStringLiteral("Reserved")};
    lines += files;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
