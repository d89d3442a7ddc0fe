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
#include <QByteArray>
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

// The system's text for an error number ("Read-only file system").
QString SystemErrorText(int errorNumber);
// Why a pipe, a device or a socket in the place of a file is neither read nor written.
QString NotARegularFileText();

} // namespace FileSaving
