#pragma once
// Writing a whole file so that the user's file stays what it was: the same file (hard links keep
// seeing the new text, a symbolic link stays a link and its target is written), the same owner,
// group and mode, and never half written.
//
// Where it is safe, the new text goes into a new file beside the old one that then replaces it in
// one step (the folder is writable, the file has one name, no extended attributes, and the new file
// can be given the old owner and group). Otherwise the file is written in place: its old bytes are
// first kept in the backup folder, space for the new text is reserved, the text is written, synced,
// and on any failure the old bytes are put back. A file the user may not write is not written.
//
// The kept copy names its file and tells a whole copy from a part of one and the file as the write
// left it from one changed since (KeptCopyRecord), so that a run killed at any moment of a write in
// place leaves what the next start needs: with a backup folder that outlives the run,
// RecoverUnfinishedSaves puts the old text back over exactly what the write left, and over nothing
// else.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace FileSaving {

enum class Method { Created, Replaced, InPlace };

struct Outcome {
    bool ok = false;
    Method method = Method::Created;
    // A readable message naming the file and the system's reason ("No space left on device").
    QString error;
    // The system's error number of the failure; 0 on success.
    int errorNumber = 0;
};

// With exactMode given (a store of secrets: 0600), the file gets exactly that mode, also when it
// existed with another; without it a new file gets the mode the user's umask gives and an old one
// keeps its own.
Outcome WriteKeepingIdentity(const QByteArray &bytes, const QString &fileName, const QString &backupFolder,
                             std::optional<unsigned> exactMode = std::nullopt);
// The same for a text given in pieces, written one after another as one file: a big text of a few
// long ranges of what was read and a few new lines is written without being joined first. The
// pieces must stay as they are until the call returns.
Outcome WriteKeepingIdentity(const QList<QByteArrayView> &pieces, const QString &fileName, const QString &backupFolder,
                             std::optional<unsigned> exactMode = std::nullopt);

// A write in place that a killed run left unfinished, as the next start found it.
struct UnfinishedSave {
    QString fileName;
    // The file held what the write was cut short in, and its old text was put back.
    bool restored = false;
    // The file was changed by someone else since the run ended, and was left as it is; its old
    // text is in KeptCopy, a file of its own (or, when that could not be written, the record with
    // Error saying why).
    bool changedSince = false;
    // Where the old text is when it was not put back.
    QString keptCopy;
    QString error;
};

// Goes through the kept copies in BackupFolder left by runs that have ended. A file that holds
// its new text or its old one is as it should be, and its copy goes; so does the part of a copy
// that a run ended while writing (the file is touched only once its copy is whole). A file that
// holds exactly what the write left when it was cut short gets its old text back, written in place
// so that its other names see it too, and is listed; a file changed since is never written: it is
// listed, and its old text set apart beside the copies. A copy that cannot be read or put back
// stays.
QList<UnfinishedSave> RecoverUnfinishedSaves(const QString &backupFolder);

// The system's text for an error number ("Read-only file system").
QString SystemErrorText(int errorNumber);
// Why a pipe, a device or a socket in the place of a file is neither read nor written.
QString NotARegularFileText();

} // namespace FileSaving
