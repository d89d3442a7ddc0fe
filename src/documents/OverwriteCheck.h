#pragma once
// A save that would overwrite another program's newer version of a document's file asks first.
struct TDocumentRec;

// Remembers the document's file as it is on disk now, after it was read or written.
void NoteDocumentFileState(TDocumentRec &record);
// The document's stamps are of its own, named file (it was read or written under this name).
bool DiskStampApplies(const TDocumentRec &record);
// Before a write over the document's own file: true when the file is as it was read (or gone),
// or when the user chooses to overwrite the other program's version; false to keep that version
// (nothing is to be written).
bool ConfirmOverwriteOfOutsideChange(int index);
