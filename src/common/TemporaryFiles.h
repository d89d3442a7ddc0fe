#pragma once
// The program's own temporary files beside the user's files: the hidden preview copy of a document
// (".~tmp" + process number + "-" + a unique part + ".html") and the new file a save writes before
// it takes the old one's place ("." + the file's name + "." + process number + "-" + a unique part
// + ".tmp"). The leading dot hides them; the process number tells a copy of a running program from
// the leftover of one that was killed.
#include <QByteArray>
#include <QString>

namespace TemporaryFiles {

// A fresh name for a preview copy in Folder (nothing is made).
QString NewPreviewCopyName(const QString &folder);
// The process that made a preview copy of this name (without its folder); 0 when it is no such name.
qint64 PreviewCopyProcess(QByteArrayView name);
// True for a process that is gone for certain; one of another user counts as running.
bool ProcessEnded(qint64 process);
// A fresh name for a save's new file beside the file named BaseName in Folder (both as bytes).
QByteArray SaveTemporaryName(const QByteArray &folder, const QByteArray &baseName);
// True for a file name (without its folder) of the program's temporary files.
bool IsTemporaryName(const QString &name);
// True for a file name (without its folder) of a save's temporary file whose program has ended.
bool IsSaveLeftover(QByteArrayView name);
// Removes from the folder of FileName the preview copies and the save temporaries of FileName that
// were left by a program no longer running. The number of files removed.
int RemoveLeftovers(const QString &fileName);

// What a clean-up of a whole folder takes: the preview copies only (a folder of the user's own
// files, where a save temporary is taken when its file is opened or saved), or every temporary of
// the program (the user folder, which holds the program's files alone).
enum class FolderLeftovers { PreviewCopies, AllTemporaries };
// Removes from Folder those temporaries that were left by a program no longer running; the ones
// of a running program stay. The number of files removed.
int RemoveFolderLeftovers(const QString &folder, FolderLeftovers which);

} // namespace TemporaryFiles
