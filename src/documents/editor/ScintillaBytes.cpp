#include "documents/editor/ScintillaBytes.h"

#include "documents/editor/WideCharsetText.h"

#include <Qsci/qsciscintilla.h>

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <memory>

namespace ScintillaBytes {

namespace {

long send(const QsciScintilla &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return const_cast<QsciScintilla &>(editor).SendScintilla(message, wParam, lParam);
}

constexpr long characterIndex = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32;
// A document held decoded from a charset of several bytes a character carries this index instead:
// the mark goes with the document from view to view, while a page that would not come back byte
// for byte stays in the 8-bit mode.
constexpr long wideMark = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16;

// How a document in a charset of one byte a character is held: the UTF-8 form of each byte's
// character, and the byte of each character held. A byte the charset leaves unassigned is held as
// a character of a private plane (U+F0000 + the byte), which no such charset has.
struct HeldForms {
    PageCharset charset;
    std::array<QByteArray, 256> forms;
    // The byte of each character of bytes 0x80 to 0xFF: those below U+0800 (two bytes in UTF-8,
    // most letters of such charsets) looked up at their place, the others by their code point.
    std::array<qint16, 0x800> twoByteForms;
    QHash<char32_t, uchar> longerForms;

    int byteOf(char32_t codePoint) const
    {
        if (codePoint < 0x800)
            return twoByteForms[codePoint];
        return longerForms.value(codePoint, -1);
    }
};

constexpr char32_t unassignedBase = 0xF0000;
const char *const heldCharsetProperty = "heldCharset";

// The forms of a charset of one byte a character; null for any other charset. Made once a
// charset: a charset of several bytes a character is told by a pair of bytes read as one.
QHash<QByteArray, std::shared_ptr<const HeldForms>> &madeForms()
{
    static QHash<QByteArray, std::shared_ptr<const HeldForms>> made;
    return made;
}

const HeldForms *heldFormsOf(const PageCharset &charset)
{
    QHash<QByteArray, std::shared_ptr<const HeldForms>> &made = madeForms();
    if (charset.kind() == PageCharset::Kind::Utf8)
        return nullptr;
    const auto found = made.constFind(charset.name());
    if (found != made.cend())
        return found->get();
    auto held = std::make_shared<HeldForms>();
    held->charset = charset;
    held->twoByteForms.fill(-1);
    bool oneByte = true;
    int assigned = 0;
    for (int b = 0; b < 256 && oneByte; ++b) {
        const char byte = char(b);
        const QString character = charset.decodeKeeping(QByteArrayView(&byte, 1));
        char32_t codePoint = character.size() == 1 ? char32_t(character[0].unicode()) : 0;
        const bool unassigned = codePoint == char32_t(0xDC00 + b);
        if (b >= 0x80 && !unassigned)
            ++assigned;
        if (character.size() != 1 || (b < 0x80 && codePoint != char32_t(b)))
            oneByte = false;
        if (unassigned && charset.kind() == PageCharset::Kind::Other) {
            for (const char trail : {'\x40', '\xa1'}) {
                const char pair[] = {byte, trail};
                QStringDecoder decoder(charset.name().constData(), QStringConverter::Flag::Stateless);
                const QString read = decoder.decode(QByteArrayView(pair, 2));
                if (!decoder.hasError() && read.size() == 1)
                    oneByte = false;
            }
        }
        if (unassigned)
            codePoint = unassignedBase + char32_t(b);
        held->forms[size_t(b)] = QString::fromUcs4(&codePoint, 1).toUtf8();
        if (b >= 0x80 && codePoint < 0x800)
            held->twoByteForms[codePoint] = qint16(b);
        else if (b >= 0x80)
            held->longerForms.insert(codePoint, uchar(b));
    }
    if (!oneByte || assigned == 0)
        held.reset();
    made.insert(charset.name(), held);
    return held.get();
}

// The forms of the charset the editor's document is held decoded in (ApplyCharset made them).
const HeldForms &heldForms(const QsciScintilla &editor)
{
    const std::shared_ptr<const HeldForms> held = madeForms().value(editor.property(heldCharsetProperty).toByteArray());
    return held ? *held : *heldFormsOf(PageCharset::Windows1252());
}

// What a decoded document holds for the file's bytes, and the file's bytes for what it holds;
// converted in one pass each, as a big page should not pass through a UTF-16 copy of itself.
QByteArray heldFromFile(const HeldForms &held, const QByteArray &bytes)
{
    // Plain ASCII is held as it is: no copy.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; }))
        return bytes;
    QByteArray text;
    text.reserve(bytes.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes[i]);
        if (byte < 0x80)
            continue;
        text.append(bytes.data() + copied, i - copied);
        text.append(held.forms[byte]);
        copied = i + 1;
    }
    text.append(bytes.data() + copied, bytes.size() - copied);
    return text;
}

QByteArray fileFromHeld(const HeldForms &held, QByteArrayView text)
{
    QByteArray file;
    file.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size();) {
        const uchar lead = uchar(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        file.append(text.data() + copied, i - copied);
        qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        length = std::min(length, text.size() - i);
        char32_t codePoint = lead & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
        for (qsizetype k = 1; k < length; ++k)
            codePoint = (codePoint << 6) | (uchar(text[i + k]) & 0x3F);
        const int byte = held.byteOf(codePoint);
        if (byte >= 0)
            file.append(char(byte));
        else // a character that came in some other way: a numeric reference, as a typed one
            file.append(held.charset.encode(QString::fromUtf8(text.sliced(i, length))));
        i += length;
        copied = i;
    }
    file.append(text.data() + copied, text.size() - copied);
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

bool holdsUtf8Mode(const QsciScintilla &editor)
{
    return send(editor, QsciScintillaBase::SCI_GETCODEPAGE) == QsciScintillaBase::SC_CP_UTF8;
}

bool holdsOneByteDecoded(const QsciScintilla &editor)
{
    return (send(editor, QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & characterIndex) != 0 && holdsUtf8Mode(editor);
}

// The lines of a document held decoded from a charset of several bytes a character; null for any
// other document.
WideLines *wideLines(const QsciScintilla &editor)
{
    if ((send(editor, QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & wideMark) == 0 || !holdsUtf8Mode(editor))
        return nullptr;
    WideLines &lines = WideLines::Of(editor);
    return lines.forms() ? &lines : nullptr;
}

// Holds the editor's document decoded with these forms (null: not so). The text already held is
// not converted.
void holdWide(QsciScintilla &editor, const WideCharsetForms *forms)
{
    const bool marked = (send(editor, QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & wideMark) != 0;
    if (forms && !marked)
        send(editor, QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(wideMark));
    else if (!forms && marked)
        send(editor, QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX, static_cast<unsigned long>(wideMark));
    WideLines::Of(editor).startOver(forms);
}

// Puts Held in place of the editor's own [start, end).
void replaceHeld(QsciScintilla &editor, qsizetype start, qsizetype end, const QByteArray &held)
{
    send(editor, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    send(editor, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    // The length form keeps NUL bytes.
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(held.size()),
                         held.constData());
    // Told here too, for a view whose change notices are off.
    if (WideLines *lines = wideLines(editor))
        lines->changedAt(start);
}

} // namespace

bool HoldsUtf8(const QsciScintilla &editor)
{
    return holdsUtf8Mode(editor);
}

bool HoldsDecoded(const QsciScintilla &editor)
{
    return holdsOneByteDecoded(editor) || wideLines(editor);
}

qsizetype FileOffset(const QsciScintilla &editor, qsizetype position)
{
    if (WideLines *lines = wideLines(editor))
        return lines->fileOffset(position);
    if (!holdsOneByteDecoded(editor))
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
    if (WideLines *lines = wideLines(editor))
        return lines->editorPosition(offset);
    if (!holdsOneByteDecoded(editor))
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
    if (WideLines *lines = wideLines(editor))
        return lines->lineStart(line);
    if (holdsOneByteDecoded(editor))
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
    if (WideLines *lines = wideLines(editor))
        return lines->lineFromOffset(offset);
    if (holdsOneByteDecoded(editor))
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
    if (WideLines *lines = wideLines(editor))
        return lines->lineStart(send(editor, QsciScintillaBase::SCI_GETLINECOUNT));
    if (!holdsOneByteDecoded(editor))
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
    if (const WideLines *lines = wideLines(editor))
        return lines->forms()->file(QByteArrayView(data, length));
    if (holdsOneByteDecoded(editor))
        return fileFromHeld(heldForms(editor), QByteArrayView(data, length));
    return QByteArray(data, length);
}

QByteArray Range(const QsciScintilla &editor, qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, Length(editor));
    end = std::clamp<qsizetype>(end, start, Length(editor));
    if (end == start)
        return {};
    if (!HoldsDecoded(editor))
        return heldRange(editor, long(start), long(end));
    const QByteArray held = heldRange(editor, long(EditorPosition(editor, start)), long(EditorPosition(editor, end)));
    if (const WideLines *lines = wideLines(editor))
        return lines->forms()->file(held);
    return fileFromHeld(heldForms(editor), held);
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
    if (wideLines(editor))
        return Text(editor) == bytes;
    if (!holdsOneByteDecoded(editor))
        return part(0, gap) == bytes.first(gap) && part(gap, length - gap) == bytes.sliced(gap);
    // Each byte's character is compared where the editor holds it.
    const QByteArrayView before = part(0, gap);
    const QByteArrayView after = part(gap, heldLength - gap);
    const std::array<QByteArray, 256> &forms = heldForms(editor).forms;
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
    replaceHeld(editor, EditorPosition(editor, start), EditorPosition(editor, end), HeldForm(editor, bytes));
}

void Load(QsciScintilla &editor, const QByteArray &bytes)
{
    send(editor, QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    SetLineEnds(editor, DetectLineEndStyle(bytes));
    // A load is no edit: without change notices the widget does not copy the whole text into a
    // string for its accessibility events, which would cost more than the load itself.
    const long eventMask = send(editor, QsciScintillaBase::SCI_GETMODEVENTMASK);
    send(editor, QsciScintillaBase::SCI_SETMODEVENTMASK, 0);
    replaceHeld(editor, 0, send(editor, QsciScintillaBase::SCI_GETLENGTH), {});
    // A page of several bytes a character is held decoded only when its text gives back every
    // byte; any other stays in the 8-bit mode, where the bytes are what the editor holds.
    if (const WideCharsetForms *forms = WideCharsetForms::Of(WideLines::Of(editor).charset())) {
        QByteArray held;
        const bool exact = forms->exactHeld(bytes, &held);
        holdWide(editor, exact ? forms : nullptr);
        editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, exact ? QsciScintillaBase::SC_CP_UTF8 : 0UL);
        replaceHeld(editor, 0, 0, exact ? held : bytes);
    } else {
        ReplaceRange(editor, 0, 0, bytes);
    }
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
    const bool decoded = heldFormsOf(charset) != nullptr;
    editor.setProperty(heldCharsetProperty, decoded ? charset.name() : QByteArray());
    WideLines::Of(editor).setCharset(charset);
    // A document of several bytes a character keeps the way it was held; an empty one is held
    // decoded, so that what is typed into it shows as itself.
    const WideCharsetForms *wide = decoded ? nullptr : WideCharsetForms::Of(charset);
    if (wide && (send(editor, QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & wideMark) == 0
        && send(editor, QsciScintillaBase::SCI_GETLENGTH) != 0)
        wide = nullptr;
    holdWide(editor, wide);
    const unsigned long codePage = charset.kind() == PageCharset::Kind::Utf8 || decoded || wide
                                       ? QsciScintillaBase::SC_CP_UTF8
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

QByteArray HeldForm(const QsciScintilla &editor, const QByteArray &bytes)
{
    if (const WideLines *lines = wideLines(editor))
        return lines->forms()->held(bytes);
    return holdsOneByteDecoded(editor) ? heldFromFile(heldForms(editor), bytes) : bytes;
}

} // namespace ScintillaBytes
