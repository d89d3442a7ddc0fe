#pragma once
// INI files on disk: every call sees the file as it is on disk now, and every change goes through
// the program's one whole-file writer, so a failed write (a full disk, a read-only file system) is
// reported as such and leaves the old file intact. What was last read or written of a file is kept
// and used again while the file's size, times and identity stay the same, so a big file is not
// read again for each value; a change by another program is seen by the next call.
#include "common/IniDocument.h"

#include <QFileDevice>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace IniFiles {

// The file's bytes: empty when the file does not exist, nothing when it exists but cannot be read.
// Only a regular file is read: a pipe or a device in its place is neither waited on nor read.
std::optional<QByteArray> ReadBytes(const QString &path);

// The file's document: an empty one when the file does not exist, nothing when it exists but
// cannot be read (a folder, a pipe or a device in its place, a link that leads nowhere, no rights,
// a read error).
std::optional<IniDocument> Load(const QString &path);
// The same for readers: a file that cannot be read reads as empty, so every value is its default.
IniDocument LoadForReading(const QString &path);

// Replaces the file with the bytes; with permissions given, the file gets exactly those. False
// when anything fails; the old file is then whole.
bool SaveBytes(const QString &path, const QByteArray &bytes,
               std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Loads the file, lets edit change the document and writes it back when its bytes changed.
// False when the file cannot be read, edit returns false, or the write fails; the file is then
// unchanged. A missing file that stays empty is not created.
bool Update(const QString &path, const std::function<bool(IniDocument &)> &edit,
            std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Sets in a document the values of a settings file that the program holds in memory.
using IniStore = std::function<void(IniDocument &)>;
// The values Store sets, in a document of their own: what the program holds now.
IniDocument HeldValues(const IniStore &store);
// Writes the values of Store that changed since Baseline (HeldValues of the same store when the
// values were loaded) and those the file lacks, in one write and only when one of them differs
// from the file. Every other value stays as the file has it now: one that another part of the
// program, or another program, wrote meanwhile is neither lost nor set back to what the program
// held. False when the file cannot be read or the write fails.
bool UpdateChanged(const QString &path, const IniDocument &baseline, const IniStore &store);

// A read or a write that failed: the file and the reason. Failures are remembered, each file once,
// until taken, so that the program can tell the user at start which settings files it went
// without, and at exit which settings it could not keep.
struct FileFailure {
    QString path;
    QString reason;
};
QList<FileFailure> TakeWriteFailures();
QList<FileFailure> TakeReadFailures();
// The system's reason of the latest failed write of the file not yet taken; empty when none.
QString WriteFailureReason(const QString &path);
// The reason of the latest failed read of the file not yet taken; empty when none.
QString ReadFailureReason(const QString &path);

} // namespace IniFiles
