#pragma once
// Byte-level access to a QScintilla editor's document: its text exactly as held, replacing a
// range, loading bytes without conversion, and the document's line-end style. Every call keeps
// NUL bytes and invalid UTF-8 as they are.
//
// A page in a charset of one byte a character (windows-1252, ISO-8859-2, KOI8-R, ...) is held
// decoded: in the editor's UTF-8 mode, one character for each byte of the file (the five bytes
// windows-1252 leaves unassigned as the C1 controls of their number, a byte another charset leaves
// unassigned as a character of a private plane), so that the page's letters, the euro sign and the
// curly quotes show as themselves. Such a document keeps an index of its lines counted in
// characters, which is how this module tells it apart. A page in a charset of several bytes a
// character (Shift_JIS, GB18030, ...) whose text gives back every one of its bytes is held decoded
// too (see WideCharsetText.h). Every offset and every byte this module takes or gives is the
// file's: the conversion to and from what the editor holds lives here and nowhere else.
#include "common/PageCharset.h"
#include "documents/editor/EditorPositions.h"

#include <QByteArray>

class QsciScintilla;

namespace ScintillaBytes {

QByteArray Text(const QsciScintilla &editor);
qsizetype Length(const QsciScintilla &editor);
// The bytes of [start, end) alone, without a copy of the rest of the text.
QByteArray Range(const QsciScintilla &editor, qsizetype start, qsizetype end);
// Whether the text is exactly these bytes, compared where the editor holds them: neither copied
// nor moved, so asking after every key costs nothing when the lengths differ.
bool Equals(const QsciScintilla &editor, QByteArrayView bytes);
void ReplaceRange(QsciScintilla &editor, qsizetype start, qsizetype end, const QByteArray &bytes);
// Replaces everything without an undo step; the document takes the line-end style of the bytes'
// first line break, forgets its undo history and counts as unchanged. The caret goes to the start.
// No change notices are sent: a view that keeps facts about the text must refresh them itself.
// A page in a charset of several bytes a character is held decoded when its text gives back
// every byte, else byte for byte.
void Load(QsciScintilla &editor, const QByteArray &bytes);
// The style line breaks typed or inserted by the program get in this document.
LineEndStyle LineEnds(const QsciScintilla &editor);
void SetLineEnds(QsciScintilla &editor, LineEndStyle style);
// Shows the document in the editor's UTF-8 mode for a UTF-8 charset, decoded as above for a
// charset of one byte a character, and for one of several when the document is held so (Load
// decides) or empty; else in the 8-bit mode, which keeps and shows every byte (bytes 0xA0 to 0xFF
// read as in Latin-1). The text already held is not converted: a change of charset comes with a
// Load.
void ApplyCharset(QsciScintilla &editor, const PageCharset &charset);
// Whether the document is held decoded from its charset.
bool HoldsDecoded(const QsciScintilla &editor);
// What the editor holds for the file's bytes: their characters for a decoded document, else the
// bytes themselves.
QByteArray HeldForm(const QsciScintilla &editor, const QByteArray &bytes);
// Whether the editor holds its text as UTF-8 (a UTF-8 or a decoded document), as what the editor
// itself reports (its positions, a line's text) must then be read.
bool HoldsUtf8(const QsciScintilla &editor);

// A file offset as a position of the editor (the same number unless the document is held
// decoded), and back.
qsizetype EditorPosition(const QsciScintilla &editor, qsizetype offset);
qsizetype FileOffset(const QsciScintilla &editor, qsizetype position);
// The editor's lines (0-based) in file offsets.
qsizetype LineStart(const QsciScintilla &editor, qsizetype line);
// Just past the line's content, before its line break.
qsizetype LineContentEnd(const QsciScintilla &editor, qsizetype line);
qsizetype LineFromOffset(const QsciScintilla &editor, qsizetype offset);
// The selection in file offsets.
qsizetype SelectionStart(const QsciScintilla &editor);
qsizetype SelectionEnd(const QsciScintilla &editor);
void Select(QsciScintilla &editor, qsizetype anchor, qsizetype caret);

} // namespace ScintillaBytes
