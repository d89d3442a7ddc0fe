#pragma once
// Reading and replacing a document's text, and the insertion routines through which commands
// and dialogs put markup into the active document, in the code view or the visual view alike.
// A document's whole text moves as its bytes (line breaks CR LF where named so). The selection
// and the text inserted are program text (PageCharset::toProgramText: UTF-8, in which a byte the
// document's encoding cannot read stands as itself, line breaks CR LF); written into a document it
// takes that document's encoding and line-end style. Every insertion routine does nothing (false
// where it has a result) when no document is open.
#include <QByteArray>
#include <QString>

// The active document's text from the showing editor ("<html><body></body></html>" for a blank
// code view; empty when neither editor page shows).
QByteArray DocumentGetText();
// The same as the page's bytes, line ends as the document has them: what the visual editor edits,
// so that every line end it does not rebuild comes back as written.
QByteArray DocumentGetPage();
// The active document's page as program text, line ends as they are; and such text stored back in
// the document's encoding, so that a command that rewrites the whole page changes no byte outside
// what it rewrote. In the visual view the new page is also loaded into the visual editor and
// marked modified, as ReplaceDocumentText does.
QByteArray DocumentGetPageText();
void DocumentSetPageText(const QByteArray &text);
// A document's text: an inactive tab's stored text, the active tab's live text.
QByteArray GetDocumentTextByIndex(int index);
// Stores a document's text (in the editor for the active tab).
void SetDocumentTextByIndex(int index, const QByteArray &text);
// Replaces the whole text of the active document as one undo step of the code view. In the visual
// view the code view's text takes it too, and the visual editor loads it anew for the document,
// marked modified (its own undo starts there).
void ReplaceDocumentText(const QByteArray &text);
// The active record's stored text := the visual editor's page.
void StoreVisualText();
// Loads text into the visual editor with its base and waits until it is shown.
void SetVisualSource(const QByteArray &text, const QString &baseFolder);

QByteArray GetSelectedText();
bool HasSelection();
bool HasFrameset();
bool HasObjectTag();

// Replaces the selection by Text; the caret before it (CaretAtStart) or after it.
void InsertText(const QByteArray &text, bool caretAtStart = false);
// A character reference (&euro;) in place of the selection, written so in both views: the visual
// view writes that character as this reference wherever the page's text is new.
void InsertCharacterReference(const QByteArray &reference);
// Wraps the selection, or Text when given, in the two tags.
void InsertTagPair(const QByteArray &openTag, const QByteArray &closeTag, const QByteArray &text = {});
// Replaces the selection by Text, made from it (a dialog showed the selection's text and gave it
// back), between the two tags: in the code view the blanks the text left out at the selection's
// ends stay outside the tags and its line breaks keep their forms (TSynMemo::WrapSelection); in
// the visual view the whole is pasted, as InsertText does.
void InsertAroundSelection(const QByteArray &openTag, const QByteArray &closeTag, const QByteArray &text);
// Inserts into the page head (making one after "<html>" when missing); false when the page has
// neither and the text went to the caret.
bool InsertIntoHead(const QByteArray &text);
// Adds Name="Value" to the body start tag unless the tag already names it.
void SetBodyAttribute(const QByteArray &name, const QByteArray &value);
// Pastes markup at the visual editor's selection.
void PasteIntoVisualEditor(const QByteArray &html);
