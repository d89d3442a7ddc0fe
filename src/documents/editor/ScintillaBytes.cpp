#include "documents/editor/ScintillaBytes.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <array>

namespace ScintillaBytes {

namespace {

long send(const QsciScintilla &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return const_cast<QsciScintilla &>(editor).SendScintilla(message, wParam, lParam);
}

constexpr long characterIndex = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32;

// The UTF-8 form of each byte's character in windows-1252.
const std::array<QByteArray, 256> &heldForms()
{
    static const std::array<QByteArray, 256> forms = [] {
        std::array<QByteArray, 256> made;
        const PageCharset charset = PageCharset::Windows1252();
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            made[size_t(b)] = charset.decode(QByteArrayView(&byte, 1)).toUtf8();
        }
        return made;
    }();
    return forms;
}

// What a decoded document holds for the file's bytes, and the file's bytes for what it holds;
// converted in one pass each, as a big page should not pass through a UTF-16 copy of itself.
QByteArray heldFromFile(const QByteArray &bytes)
{
    // Plain ASCII is held as it is: no copy.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; }))
        return bytes;
    const std::array<QByteArray, 256> &forms = heldForms();
    QByteArray held;
    held.reserve(bytes.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes[i]);
        if (byte < 0x80)
            continue;
        held.append(bytes.data() + copied, i - copied);
        held.append(forms[byte]);
        copied = i + 1;
    }
    held.append(bytes.data() + copied, bytes.size() - copied);
    return held;
}

QByteArray fileFromHeld(QByteArrayView held)
{
    const std::array<QByteArray, 256> &forms = heldForms();
    QByteArray file;
    file.reserve(held.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < held.size();) {
        const uchar lead = uchar(held[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        file.append(held.data() + copied, i - copied);
        qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        length = std::min(length, held.size() - i);
        const QByteArrayView character = held.sliced(i, length);
        int byte = -1;
        if (length == 2 && (lead == 0xC2 || lead == 0xC3))
            byte = ((lead & 0x1F) << 6) | (uchar(character[1]) & 0x3F);
        if (byte < 0xA0) {
            byte = -1;
            for (int b = 0x80; b < 0xA0 && byte < 0; ++b)
                if (forms[size_t(b)] == character)
                    byte = b;
        }
        if (byte >= 0)
            file.append(char(byte));
        else // a character that came in some other way: a numeric reference, as a typed one
            file.append(PageCharset::Windows1252().encode(QString::fromUtf8(character)));
        i += length;
        copied = i;
    }
    file.append(held.data() + copied, held.size() - copied);
    return file;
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
    // The index reaches one line past the last: the count of all characters, without counting them.
    const long lineCount = send(editor, QsciScintillaBase::SCI_GETLINECOUNT);
    const long total = send(editor, QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(lineCount),
                            characterIndex);
    if (total >= 0)
        return total;
    const long lastLine = lineCount - 1;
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
    // The text lies in two parts around the editor's gap; each part read in place moves nothing.
    const qsizetype heldLength = send(editor, QsciScintillaBase::SCI_GETLENGTH);
    const qsizetype gap = std::clamp<qsizetype>(send(editor, QsciScintillaBase::SCI_GETGAPPOSITION), 0, heldLength);
    const auto part = [&editor](qsizetype start, qsizetype size) {
        if (size == 0)
            return QByteArrayView();
        return QByteArrayView(reinterpret_cast<const char *>(send(editor, QsciScintillaBase::SCI_GETRANGEPOINTER,
                                                                  static_cast<unsigned long>(start), long(size))),
                              size);
    };
    if (!HoldsDecoded(editor))
        return part(0, gap) == bytes.first(gap) && part(gap, length - gap) == bytes.sliced(gap);
    // Each byte's character is compared where the editor holds it.
    const QByteArrayView before = part(0, gap);
    const QByteArrayView after = part(gap, heldLength - gap);
    const std::array<QByteArray, 256> &forms = heldForms();
    qsizetype at = 0;
    const auto next = [&](char expected) {
        if (at >= heldLength)
            return false;
        const char held = at < gap ? before[at] : after[at - gap];
        ++at;
        return held == expected;
    };
    for (const char byte : bytes) {
        if (uchar(byte) < 0x80) {
            if (!next(byte))
                return false;
            continue;
        }
        for (const char formByte : forms[uchar(byte)])
            if (!next(formByte))
                return false;
    }
    return at == heldLength;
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
