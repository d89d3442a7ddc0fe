#pragma once
// The document API: opening files as documents.
//
// Stand-in until documents open in tabs: DocumentOpen only records the names it was given, so
// start-up and the hand-over from a second start can already be wired and checked. Opening
// documents in tabs replaces this stand-in.
#include <QString>
#include <QStringList>

// Opens the file as a normal document; true when a new document was made. The stand-in records
// the name and, when the environment variable VELVOR_OPEN_LOG names a file, appends the name to it
// as one line (so end-to-end runs of the real program can see it; this goes away with the stand-in).
bool DocumentOpen(const QString &fileName);

// The names the stand-in was given, in order, and a way to forget them.
const QStringList &OpenedDocumentNames();
void ClearOpenedDocumentNames();
