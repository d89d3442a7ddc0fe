#pragma once
// How the source editor holds a page in a charset of several bytes a character (Shift_JIS,
// GB18030, EUC-KR, Big5, ...): decoded, in the editor's UTF-8 mode, so that the page's text shows
// as its own characters. A byte the charset cannot read (a byte of an invalid sequence) is held as
// a character of a private plane (U+F0000 + the byte) and comes back as itself. A held character
// stands for its own encoding, so the file's bytes are the characters' encodings one after the
// other; a page is held so only when that gives back every byte it was opened with.
//
// The file's offsets and the editor's positions differ by the characters of two and four bytes
// before them; `WideLines` keeps the file offset of each line's start, counted again from a line
// whenever the text changes at or after it.
#include "common/PageCharset.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <array>
#include <cstdint>
#include <vector>

class QsciScintilla;

class WideCharsetForms
{
public:
    // The forms of a charset of several bytes a character in which each ASCII byte reads alone as
    // one ASCII character and comes back as itself (line breaks as themselves), as a page's markup
    // needs; null for any other charset (UTF-8, those of one byte a character, ISO-2022-JP, ...).
    static const WideCharsetForms *Of(const PageCharset &charset);

    const PageCharset &charset() const { return m_charset; }
    // What the editor holds for the file's bytes, and the file's bytes for what it holds.
    QByteArray held(QByteArrayView bytes) const;
    QByteArray file(QByteArrayView held) const;
    // The held form of a page's bytes, when it gives back every one of them.
    bool exactHeld(QByteArrayView bytes, QByteArray *text) const;
    // How many bytes of the file the held text stands for.
    qsizetype fileLength(QByteArrayView held) const;
    // Where in the held text the file reaches `offset`: the start of the character the offset
    // falls in, or the end of the text.
    qsizetype heldOffset(QByteArrayView held, qsizetype offset) const;

private:
    explicit WideCharsetForms(const PageCharset &charset);
    // Calls visit(held start, the bytes) for each held character, or for each run of ASCII
    // characters that are their own bytes (the bytes then a slice of Held itself).
    template <typename Visit>
    void forEachCharacter(QByteArrayView held, Visit visit) const;
    QByteArrayView bytesOf(char32_t codePoint) const;
    QByteArray heldOf(const QString &text) const;

    // The bytes of a character of the Basic Multilingual Plane, made on first use (size 0: not
    // yet); longer ones, and those of the other planes, by their code point.
    struct ShortForm {
        quint8 size = 0;
        char bytes[7];
    };

    PageCharset m_charset;
    // The byte of each held ASCII character (a few charsets swap control codes).
    std::array<char, 128> m_asciiBytes{};
    mutable std::vector<ShortForm> m_shortForms;
    mutable QHash<char32_t, QByteArray> m_longForms;
};

// The file offsets of the lines of the document an editor shows, while it is held decoded in a
// charset of several bytes a character. One belongs to each editor; it starts over whenever a
// document is shown there, and the editor's change notices (or the caller, for a change made
// while they are off) tell it where the text changed.
class WideLines : public QObject
{
public:
    // The editor's own, made on first use.
    static WideLines &Of(const QsciScintilla &editor);

    // The forms of the document now held decoded, null when it is not.
    const WideCharsetForms *forms() const { return m_forms; }
    void startOver(const WideCharsetForms *forms);
    // The charset of the document the editor shows, whichever way it is held.
    const PageCharset &charset() const { return m_charset; }
    void setCharset(const PageCharset &charset) { m_charset = charset; }
    // The text changed at this position of the editor: the lines before it keep their offsets.
    void changedAt(qsizetype position);

    // The file offset of the line's start; the line count gives the file's length.
    qsizetype lineStart(qsizetype line);
    qsizetype lineFromOffset(qsizetype offset);
    qsizetype fileOffset(qsizetype position);
    qsizetype editorPosition(qsizetype offset);

private:
    explicit WideLines(QsciScintilla &editor);
    QByteArrayView heldBetween(qsizetype start, qsizetype end) const;
    qsizetype lineCount() const;
    qsizetype editorLineStart(qsizetype line) const;

    QsciScintilla &m_editor;
    PageCharset m_charset;
    const WideCharsetForms *m_forms = nullptr;
    std::vector<qsizetype> m_starts{0};
    // Where the change being made started, in lines counted (no change: the largest size).
    size_t m_pendingFrom = SIZE_MAX;
};
