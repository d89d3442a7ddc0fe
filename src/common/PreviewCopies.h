#pragma once
// The hidden preview copies of documents (names: TemporaryFiles::NewPreviewCopyName), as files.
//
// A copy is made only when a browser is to show it, exclusively and never through a link: a name
// that something else holds (a file, a link another program planted) is never written, the caller
// takes a new name. A copy once made is written again only while its name still holds that same
// file. Before a copy is made beside the user's files its name is noted in a small record of this
// run in the user folder, so that the next start finds and removes the copies of a run that was
// killed, wherever they are; the record goes when the run has removed its last copy.
#include <QByteArray>
#include <QString>

namespace PreviewCopies {

enum class Status {
    Written,
    // The name holds a file this run did not make (or no longer the one it made): a new name is
    // wanted. Nothing was written.
    NameTaken,
    // The copy could not be written (errorNumber and error say why); nothing of it is left.
    Failed,
};

struct Outcome {
    Status status = Status::Failed;
    int errorNumber = 0;
    // The system's reason ("No space left on device").
    QString error;
};

// Writes Bytes as the preview copy Path. RecordFolder is where the record of this run's copies is
// kept (the user folder); empty for a copy that needs none (one in the private temporary folder,
// which goes with the run). A copy that cannot be noted there is not made.
Outcome Write(const QString &path, const QByteArray &bytes, const QString &recordFolder);

// Removes the copy Path when this run made it and the name still holds it; forgets it in either
// case. With the last copy of the run gone, its records go too.
void Remove(const QString &path);

// True when this run made the copy Path and has not removed it.
bool Made(const QString &path);

// At start: removes every copy listed in the records in RecordFolder of runs that have ended
// (those files only, when they are still files of such a name), and those records. The number of
// copies removed.
int RemoveCopiesOfEndedRuns(const QString &recordFolder);

} // namespace PreviewCopies
