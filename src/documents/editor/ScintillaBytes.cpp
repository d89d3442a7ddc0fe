#include "documents/editor/ScintillaBytes.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace ScintillaBytes {

namespace {

long send(const QsciScintilla &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return const_cast<QsciScintilla &>(editor).SendScintilla(message, wParam, lParam);
}

constexpr long characterIndex = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32;

// What a decoded document holds for the file's bytes, and the file's bytes for what it holds.
QByteArray heldFromFile(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return bytes.toByteArray();
    return PageCharset::Windows1252().decode(bytes).toUtf8();
}

QByteArray fileFromHeld(QByteArrayView held)
{
    if (std::all_of(held.begin(), held.end(), [](char c) { return uchar(c) < 0x80; }))
        return held.toByteArray();
    // Only characters windows-1252 holds are put in; one that came in some other way is written as
    // a numeric reference, as a typed one would be.
    return PageCharset::Windows1252().encode(QString::fromUtf8(held));
}

// The editor's own bytes of [start, end), positions of the editor.
QByteArray heldRange(const QsciScintilla &editor, long start, long end)
{
    if (end <= start)
        return {};
    const auto *data = reinterpret_cast<const char *>(
        send(editor, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return QByteArray(data, end - start);
}

} // namespace

bool HoldsUtf8(const QsciScintilla &editor)
{
    return send(editor, QsciScintillaBase::SCI_GETCODEPAGE) == QsciScintillaBase::SC_CP_UTF8;
}

bool HoldsDecoded(const QsciScintilla &editor)
{
    return (send(editor, QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & characterIndex) != 0 && HoldsUtf8(editor);
}

qsizetype FileOffset(const QsciScintilla &editor, qsizetype position)
{
    if (!HoldsDecoded(editor))
        return position;
    position = std::clamp<qsizetype>(position, 0, send(editor, QsciScintillaBase::SCI_GETLENGTH));
    const long line = send(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lineStart = send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return send(editor, QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), characterIndex)
           + send(editor, QsciScintillaBase::SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart),
                  long(position));
}

qsizetype EditorPosition(const QsciScintilla &editor, qsizetype offset)
{
    if (!HoldsDecoded(editor))
        return offset;
    offset = std::clamp<qsizetype>(offset, 0, Length(editor));
    const long line = send(editor, QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                           characterIndex);
    const long lineStart = send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineOffset = send(editor, QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE,
                                 static_cast<unsigned long>(line), characterIndex);
    if (offset == lineOffset)
        return lineStart;
    return send(editor, QsciScintillaBase::SCI_POSITIONRELATIVE, static_cast<unsigned long>(lineStart),
                long(offset - lineOffset));
}

qsizetype LineStart(const QsciScintilla &editor, qsizetype line)
{
    if (HoldsDecoded(editor))
        return send(editor, QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                    characterIndex);
    return send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

qsizetype LineContentEnd(const QsciScintilla &editor, qsizetype line)
{
    const long end = send(editor, QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (!HoldsDecoded(editor))
        return end;
    // Line breaks are single-byte characters, so the break is as long in both counts.
    if (line + 1 >= send(editor, QsciScintillaBase::SCI_GETLINECOUNT))
        return Length(editor);
    const long next = send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    return LineStart(editor, line + 1) - (next - end);
}

qsizetype LineFromOffset(const QsciScintilla &editor, qsizetype offset)
{
    if (HoldsDecoded(editor))
        return send(editor, QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                    characterIndex);
    return send(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(offset));
}

qsizetype SelectionStart(const QsciScintilla &editor)
{
    return FileOffset(editor, send(editor, QsciScintillaBase::SCI_GETSELECTIONSTART));
}

qsizetype SelectionEnd(const QsciScintilla &editor)
{
    return FileOffset(editor, send(editor, QsciScintillaBase::SCI_GETSELECTIONEND));
}

void Select(QsciScintilla &editor, qsizetype anchor, qsizetype caret)
{
    send(editor, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(EditorPosition(editor, anchor)),
         long(EditorPosition(editor, caret)));
}

qsizetype Length(const QsciScintilla &editor)
{
    const long length = send(editor, QsciScintillaBase::SCI_GETLENGTH);
    if (!HoldsDecoded(editor))
        return length;
    const long lastLine = send(editor, QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const long lastStart = send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine));
    return send(editor, QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(lastLine),
                characterIndex)
           + send(editor, QsciScintillaBase::SCI_COUNTCHARACTERS, static_cast<unsigned long>(lastStart), length);
}

QByteArray Text(const QsciScintilla &editor)
{
    const qsizetype length = send(editor, QsciScintillaBase::SCI_GETLENGTH);
    const auto *data = static_cast<const char *>(
        const_cast<QsciScintilla &>(editor).SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    if (HoldsDecoded(editor))
        return fileFromHeld(QByteArrayView(data, length));
    return QByteArray(data, length);
}

QByteArray Range(const QsciScintilla &editor, qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, Length(editor));
    end = std::clamp<qsizetype>(end, start, Length(editor));
    if (end == start)
        return {};
    if (HoldsDecoded(editor))
        return fileFromHeld(heldRange(editor, long(EditorPosition(editor, start)), long(EditorPosition(editor, end))));
    return heldRange(editor, long(start), long(end));
}

bool Equals(const QsciScintilla &editor, QByteArrayView bytes)
{
    const qsizetype length = Length(editor);
    if (length != bytes.size())
        return false;
    if (HoldsDecoded(editor))
        return Text(editor) == bytes;
    // The text lies in two parts around the editor's gap; each part read in place moves nothing.
    const qsizetype gap = std::clamp<qsizetype>(send(editor, QsciScintillaBase::SCI_GETGAPPOSITION), 0, length);
    const auto part = [&editor](qsizetype start, qsizetype size) {
        return QByteArrayView(reinterpret_cast<const char *>(send(editor, QsciScintillaBase::SCI_GETRANGEPOINTER,
                                                                  static_cast<unsigned long>(start), long(size))),
                              size);
    };
    return (gap == 0 || part(0, gap) == bytes.first(gap))
           && (gap == length || part(gap, length - gap) == bytes.sliced(gap));
}

void ReplaceRange(QsciScintilla &editor, qsizetype start, qsizetype end, const QByteArray &bytes)
{
    const bool decoded = HoldsDecoded(editor);
    const QByteArray held = decoded ? heldFromFile(bytes) : bytes;
    send(editor, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(EditorPosition(editor, start)));
    send(editor, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(EditorPosition(editor, end)));
    // The length form keeps NUL bytes.
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(held.size()),
                         held.constData());
}

void Load(QsciScintilla &editor, const QByteArray &bytes)
{
    send(editor, QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    SetLineEnds(editor, DetectLineEndStyle(bytes));
    // A load is no edit: without change notices the widget does not copy the whole text into a
    // string for its accessibility events, which would cost more than the load itself.
    const long eventMask = send(editor, QsciScintillaBase::SCI_GETMODEVENTMASK);
    send(editor, QsciScintillaBase::SCI_SETMODEVENTMASK, 0);
    ReplaceRange(editor, 0, Length(editor), bytes);
    send(editor, QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    send(editor, QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
    send(editor, QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    send(editor, QsciScintillaBase::SCI_SETSAVEPOINT);
    send(editor, QsciScintillaBase::SCI_GOTOPOS, 0);
}

LineEndStyle LineEnds(const QsciScintilla &editor)
{
    switch (send(editor, QsciScintillaBase::SCI_GETEOLMODE)) {
    case QsciScintillaBase::SC_EOL_LF: return LineEndStyle::Lf;
    case QsciScintillaBase::SC_EOL_CR: return LineEndStyle::Cr;
    default: return LineEndStyle::CrLf;
    }
}

void SetLineEnds(QsciScintilla &editor, LineEndStyle style)
{
    int mode = QsciScintillaBase::SC_EOL_CRLF;
    if (style == LineEndStyle::Lf)
        mode = QsciScintillaBase::SC_EOL_LF;
    else if (style == LineEndStyle::Cr)
        mode = QsciScintillaBase::SC_EOL_CR;
    send(editor, QsciScintillaBase::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

void ApplyCharset(QsciScintilla &editor, const PageCharset &charset)
{
    const bool decoded = charset.kind() == PageCharset::Kind::Windows1252;
    const unsigned long codePage = charset.kind() == PageCharset::Kind::Utf8 || decoded ? QsciScintillaBase::SC_CP_UTF8
                                                                                        : 0;
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE) != long(codePage))
        editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, codePage);
    // The index belongs to the document and goes with it from view to view; a UTF-8 document has
    // none, so its edits keep no more than they did.
    const bool indexed = (send(editor, QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & characterIndex) != 0;
    if (decoded && !indexed)
        send(editor, QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(characterIndex));
    else if (!decoded && indexed)
        send(editor, QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX, static_cast<unsigned long>(characterIndex));
}

} // namespace ScintillaBytes
