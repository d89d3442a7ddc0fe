#pragma once
// Byte-level access to a QScintilla editor's document: its text exactly as held, replacing a
// range, loading bytes without conversion, and the document's line-end style. Every call keeps
// NUL bytes and invalid UTF-8 as they are.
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
void Load(QsciScintilla &editor, const QByteArray &bytes);
// The style line breaks typed or inserted by the program get in this document.
LineEndStyle LineEnds(const QsciScintilla &editor);
void SetLineEnds(QsciScintilla &editor, LineEndStyle style);
// Shows the document in the editor's UTF-8 mode for a UTF-8 charset, else in its 8-bit mode,
// which keeps and shows every byte (bytes 0xA0 to 0xFF read as in Latin-1).
void ApplyCharset(QsciScintilla &editor, const PageCharset &charset);

} // namespace ScintillaBytes
