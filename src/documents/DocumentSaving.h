#pragma once
// Saving documents: save, save as with its file dialog, save all, the write itself with its link
// conversion and line-end rule, and the hidden temporary copy the browsers show.
#include <QByteArray>
#include <QString>

// Saves one tab; false when nothing was written (cancelled or failed).
bool DocumentSave(int index);
// Asks for a new name and writes; false when no name was chosen or the write failed.
bool DocumentSaveAs(int index);
// The Save As dialog; empty when cancelled. A name without extension gets ".html".
QString ChooseSaveAsFileName(int index, const QString &suggested);
// DocumentSave for the tabs from the last to the first, stopping at the first false.
bool DocumentSaveAll();
// Writes the document to its file name. On failure the error is shown, the file on disk is left
// as it was, the document stays modified and the result is false.
bool DocumentWrite(int index);
// Turns every file link of a document (a link attribute whose value starts with "file:") into a
// path relative to FileName, in the document's own store (the source editor for the active tab),
// as one undo step. Nothing else of the text changes, not even bytes that are not valid UTF-8.
void ConvertFileLinksToRelative(int index, const QString &fileName);
// The document's bytes as a write would put them in its file now.
QByteArray GetDocumentBytesByIndex(int index);
// The credit footer DocumentWrite puts before "</body>" of a page saved the first time.
QByteArray CreditFooter();

// The name of the document's hidden preview copy (beside it, in the working folder for an untitled
// document), given once; nothing is written.
QString GetDocumentTempFileName(int index);
// Writes the document's text to its preview copy, which is made then (PreviewCopies). A name
// another file took meanwhile gives way to a new one, and a folder where the copy cannot be
// written to the private temporary folder; false (with a message that gives the reason) when no
// copy could be written.
bool DocumentSaveTempFile(int index);
// Empty for an untitled document, else its temporary copy name (a file in its folder).
QString GetDocumentLinkBase(int index);
