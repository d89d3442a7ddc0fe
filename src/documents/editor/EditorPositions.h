#pragma once
// The program speaks of positions in a document's text as if every line break were the two
// characters CR LF: 1-based, 0 meaning "not found". The source editor keeps the document's own
// bytes, whose line breaks may be CR LF, LF or a lone CR (even mixed in one file), and it counts
// selection lengths with every line break as one character ("memo" units). This module converts
// between the three so that no caller has to care how the file ends its lines.
#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Line facts of a text as the editor reports them. Lines are 0-based; positions are byte offsets.
class LineSource
{
public:
    virtual ~LineSource() = default;
    virtual qsizetype lineCount() const = 0;
    virtual qsizetype lineStart(qsizetype line) const = 0;
    // Offset just past the line's content, before its line break.
    virtual qsizetype lineContentEnd(qsizetype line) const = 0;
    virtual qsizetype lineFromPosition(qsizetype position) const = 0;
    virtual qsizetype length() const = 0;
};

// A LineSource over bytes held in memory.
class ByteLineSource : public LineSource
{
public:
    explicit ByteLineSource(const QByteArray &bytes);
    qsizetype lineCount() const override { return qsizetype(m_starts.size()); }
    qsizetype lineStart(qsizetype line) const override { return m_starts[size_t(line)]; }
    qsizetype lineContentEnd(qsizetype line) const override { return m_ends[size_t(line)]; }
    qsizetype lineFromPosition(qsizetype position) const override;
    qsizetype length() const override { return m_length; }

private:
    std::vector<qsizetype> m_starts;
    std::vector<qsizetype> m_ends;
    qsizetype m_length = 0;
};

class EditorPositions
{
public:
    explicit EditorPositions(const LineSource &lines) : m_lines(lines) {}

    // The text changed from this line on; earlier lines keep their cached counts.
    void invalidateFrom(qsizetype line);
    void invalidate() { invalidateFrom(0); }
    // The text changed at this byte offset (of the changed text). A change at the start of a line
    // may also change the break before it (deleting the LF of a CR LF leaves a lone CR), so the
    // line before counts again too.
    void textChangedAt(qsizetype position);

    // Byte offset in the editor <-> 1-based position with every line break counted as two.
    qsizetype programFromRaw(qsizetype raw) const;
    qsizetype rawFromProgram(qsizetype program) const;
    // Byte offset <-> 0-based position with every line break counted as one.
    qsizetype memoFromRaw(qsizetype raw) const;
    qsizetype rawFromMemo(qsizetype memo) const;

private:
    // Number of line breaks among lines [0, line) that are one byte long (LF or a lone CR).
    qsizetype shortBreaksBefore(qsizetype line) const;
    qsizetype breakLength(qsizetype line) const;

    const LineSource &m_lines;
    // m_shortPrefix[i] = short breaks among lines [0, i); valid for the entries it holds.
    mutable std::vector<qsizetype> m_shortPrefix{0};
};

// Line-break helpers for the text the program hands to the editor.
enum class LineEndStyle { CrLf, Lf, Cr };
// The style of the first line break of the bytes; CR LF when there is none.
LineEndStyle DetectLineEndStyle(const QByteArray &bytes);
// Every line break (CR LF, LF or a lone CR) replaced by the style's break.
QByteArray ConvertLineEnds(const QByteArray &text, LineEndStyle style);
// Text made from an original text (Text's line breaks CR LF, the original's as written), such as
// a selection's text that a dialog gave back edited: each line break of Text takes the form of the
// original's that it stands for, one for one when both hold as many, else those in a stretch that
// Text shares with the original at its start or at its end; any other takes the style's break.
QByteArray KeepLineBreaksOf(const QByteArray &original, const QByteArray &text, LineEndStyle style);
// Number of LF characters.
qsizetype CountLineFeeds(const QByteArray &text);
