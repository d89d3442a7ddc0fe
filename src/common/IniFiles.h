#pragma once
// INI files on disk: every call reads the file anew, and every change is written atomically
// (a temporary file renamed over the old one), so a failed write leaves the old file intact.
#include "common/IniDocument.h"

#include <QFileDevice>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace IniFiles {

// The file's bytes: empty when the file does not exist, nothing when it exists but cannot be read.
std::optional<QByteArray> ReadBytes(const QString &path);

// The file's document: an empty one when the file does not exist, nothing when it exists but
// cannot be read (a folder in its place, no rights, a read error).
std::optional<IniDocument> Load(const QString &path);
// The same for readers: a file that cannot be read reads as empty, so every value is its default.
IniDocument LoadForReading(const QString &path);

// Replaces the file with the bytes atomically; with permissions given, the new file gets exactly
// those. False when anything fails.
bool SaveBytes(const QString &path, const QByteArray &bytes,
               std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Loads the file, lets edit change the document and writes it back when the text changed.
// False when the file cannot be read, edit returns false, or the write fails; the file is then
// unchanged. A missing file that stays empty is not created.
bool Update(const QString &path, const std::function<bool(IniDocument &)> &edit,
            std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// A write that failed: the file and the system's reason. Failures are remembered, each file once,
// until taken, so that the program can tell the user at exit which settings it could not keep.
struct WriteFailure {
    QString path;
    QString reason;
};
QList<WriteFailure> TakeWriteFailures();

} // namespace IniFiles
