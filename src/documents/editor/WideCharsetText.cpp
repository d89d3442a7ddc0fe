/*
 * Converts between the UTF-8 a QScintilla editor holds and the bytes of a file in a multi-byte
 * charset, and between positions in the two. WideCharsetForms, made once for each charset name,
 * turns file bytes into held UTF-8 (a byte the charset cannot read is carried as a private-plane
 * character) and held text back into file bytes, caching the bytes of each code point. WideLines,
 * one per editor, caches the file offset of each line's start, growing the cache on demand and
 * cutting it back at the line of each edit. fileOffset and editorPosition call the forms without a
 * check, so startOver must have been given non-null forms first.
 */
#include "documents/editor/WideCharsetText.h"

#include <Qsci/qsciscintilla.h>

#include <QStringDecoder>

#include <algorithm>
#include <memory>

namespace {

// A kept byte b (0x80 to 0xFF) is held as U+F0000 + b; byte 0x9F, for example, is held as U+F009F,
// which the constructor maps back to the single byte 0x9F.
constexpr char32_t wideUnassignedBase = 0xF0000;
// heldOf swaps U+DC80 to U+DCFF for the private-plane form, because lone surrogates cannot go into
// UTF-8.
constexpr char16_t wideKeptByteBase = 0xDC00; // how decodeKeeping keeps a byte it cannot read
// The editor's dynamic property holding the pointer to its WideLines object.
const char *const wideLinesProperty = "wideLines";

// SendScintilla is not const, so a const editor is cast to send queries through it.
long wideSend(const QsciScintilla &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return const_cast<QsciScintilla &>(editor).SendScintilla(message, wParam, lParam);
}

} // namespace

// ---- forms -----------------------------------------------------------------------------------

const WideCharsetForms *WideCharsetForms::Of(const PageCharset &charset)
{
    // Keyed by charset name; a charset that fails the checks below is stored as null too, so it is
    // tested only once.
    static QHash<QByteArray, std::shared_ptr<const WideCharsetForms>> made;
    // Only charsets of kind Other get forms; for any other kind the caller gets null.
    if (charset.kind() != PageCharset::Kind::Other)
        return nullptr;
    const auto found = made.constFind(charset.name());
    if (found != made.cend())
        return found->get();
    std::shared_ptr<WideCharsetForms> forms(new WideCharsetForms(charset));
    bool fits = true;
    // Every byte below 0x80 must read as one ASCII character that encodes back to that same byte,
    // and CR and LF must read as themselves, so the editor's line breaks are the file's;
    // m_asciiBytes maps each held ASCII character to its file byte.
    for (int b = 0; b < 0x80 && fits; ++b) {
        const char byte = char(b);
        const QString character = charset.decodeKeeping(QByteArrayView(&byte, 1));
        fits = character.size() == 1 && character[0].unicode() < 0x80
               && charset.encode(character) == QByteArray(1, byte);
        if (fits && (b == '\r' || b == '\n'))
            fits = character[0].unicode() == b;
        if (fits)
            forms->m_asciiBytes[character[0].unicode()] = byte;
    }
    // A charset of several bytes a character reads some pair of bytes as one character.
    bool multiByte = false;
    // Each lead byte from 0x80 up is tried with two trail bytes under a stateless decoder; a
    // single readable character from a pair marks the charset as multi-byte.
    for (int b = 0x80; b < 0x100 && fits && !multiByte; ++b) {
        for (const char trail : {'\x40', '\xa1'}) {
            const char pair[] = {char(b), trail};
            QStringDecoder decoder(charset.name().constData(), QStringConverter::Flag::Stateless);
            const QString read = decoder.decode(QByteArrayView(pair, 2));
            multiByte = multiByte
                        || (!decoder.hasError() && read.size() == 1 && read[0] != QChar::ReplacementCharacter);
        }
    }
    // A charset that fails either test is cached as null.
    if (!fits || !multiByte)
        forms.reset();
    made.insert(charset.name(), forms);
    return forms.get();
}

// m_shortForms has one slot per code point below 0x10000, filled the first time that code point is
// converted.
WideCharsetForms::WideCharsetForms(const PageCharset &charset) : m_charset(charset), m_shortForms(0x10000)
{
    // A byte kept as a character of the private plane is that byte again.
    for (int b = 0x80; b < 0x100; ++b)
        m_longForms.insert(wideUnassignedBase + char32_t(b), QByteArray(1, char(b)));
}

// The file bytes of one held code point, each computed once and then served from a cache.
QByteArrayView WideCharsetForms::bytesOf(char32_t codePoint) const
{
    if (codePoint < 0x80)
        return QByteArrayView(&m_asciiBytes[codePoint], 1);
    if (codePoint < 0x10000) {
        // A size of 0 means the slot has not been filled yet.
        ShortForm &form = m_shortForms[codePoint];
        if (form.size != 0)
            return QByteArrayView(form.bytes, form.size);
        if (!m_longForms.contains(codePoint)) {
            const QByteArray bytes = m_charset.encode(QString::fromUcs4(&codePoint, 1));
            // An encoding that fits the slot is kept there; an empty one or a longer one goes to
            // m_longForms, and the contains check then skips encoding it again.
            if (bytes.size() > 0 && bytes.size() <= qsizetype(sizeof form.bytes)) {
                form.size = quint8(bytes.size());
                std::copy(bytes.cbegin(), bytes.cend(), form.bytes);
                return QByteArrayView(form.bytes, form.size);
            }
            m_longForms.insert(codePoint, bytes);
        }
    }
    // Code points from 0x10000 up, kept bytes among them, are only ever looked up here.
    auto found = m_longForms.constFind(codePoint);
    if (found == m_longForms.cend())
        found = m_longForms.insert(codePoint, m_charset.encode(QString::fromUcs4(&codePoint, 1)));
    return *found;
}

// Walks held UTF-8 and calls visit(heldStart, fileBytes) for each character or plain-ASCII run;
// visit returns false to stop. A run's bytes point into held itself, while every other form points
// into the caches.
template <typename Visit>
void WideCharsetForms::forEachCharacter(QByteArrayView held, Visit visit) const
{
    for (qsizetype i = 0; i < held.size();) {
        // A run of ASCII characters that are their own bytes goes in one piece.
        qsizetype run = i;
        while (run < held.size() && uchar(held[run]) < 0x80 && m_asciiBytes[uchar(held[run])] == held[run])
            ++run;
        if (run > i) {
            if (!visit(i, held.sliced(i, run - i)))
                return;
            i = run;
            continue;
        }
        const uchar lead = uchar(held[i]);
        if (lead < 0x80) {
            if (!visit(i, QByteArrayView(&m_asciiBytes[lead], 1)))
                return;
            ++i;
            continue;
        }
        // The lead byte gives the sequence length: é is held as C3 A9, so the length is 2 and the
        // code point is ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = 0xE9.
        qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A sequence cut short at the end is read from the bytes that are there.
        length = std::min(length, held.size() - i);
        char32_t codePoint = lead & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
        for (qsizetype k = 1; k < length; ++k)
            codePoint = (codePoint << 6) | (uchar(held[i + k]) & 0x3F);
        if (!visit(i, bytesOf(codePoint)))
            return;
        i += length;
    }
}

QByteArray WideCharsetForms::held(QByteArrayView bytes) const
{
    return heldOf(m_charset.decodeKeeping(bytes));
}

// Returns true only when the held text converts back to exactly these bytes; *text is set in both
// cases.
bool WideCharsetForms::exactHeld(QByteArrayView bytes, QByteArray *text) const
{
    // Most pages read as a whole; the others, and those with a character that would come back as
    // other bytes, are read keeping the bytes that do not.
    QStringDecoder decoder(m_charset.name().constData(), QStringConverter::Flag::Stateless);
    const QString read = decoder.decode(bytes);
    // On a decode error the page is read again, keeping the bytes it cannot read.
    if (!decoder.hasError()) {
        *text = heldOf(read);
        if (file(*text) == bytes)
            return true;
    }
    *text = held(bytes);
    return file(*text) == bytes;
}

QByteArray WideCharsetForms::heldOf(const QString &text) const
{
    const auto kept = [](QChar c) {
        return c.unicode() >= wideKeptByteBase + 0x80 && c.unicode() <= wideKeptByteBase + 0xFF;
    };
    // Text with no kept byte converts straight to UTF-8.
    if (std::none_of(text.cbegin(), text.cend(), kept))
        return text.toUtf8();
    QString held;
    held.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (kept(c)) {
            // U+DC9F becomes U+F009F, which is appended as a surrogate pair.
            const char32_t codePoint = wideUnassignedBase + (c.unicode() - wideKeptByteBase);
            held.append(QChar::highSurrogate(codePoint));
            held.append(QChar::lowSurrogate(codePoint));
        } else {
            held.append(c);
        }
    }
    return held.toUtf8();
}

QByteArray WideCharsetForms::file(QByteArrayView held) const
{
    QByteArray bytes;
    bytes.reserve(held.size());
    forEachCharacter(held, [&bytes](qsizetype, QByteArrayView form) {
        bytes.append(form.data(), form.size());
        return true;
    });
    return bytes;
}

qsizetype WideCharsetForms::fileLength(QByteArrayView held) const
{
    qsizetype length = 0;
    forEachCharacter(held, [&length](qsizetype, QByteArrayView form) {
        length += form.size();
        return true;
    });
    return length;
}

// Maps a file offset inside one line to a held offset. An offset falling inside a multi-byte
// character rounds down to that character's start. In held "aé" with é taking two file bytes,
// offset 2 gives held offset 1. An offset past the end gives held.size().
qsizetype WideCharsetForms::heldOffset(QByteArrayView held, qsizetype offset) const
{
    qsizetype reached = 0;
    qsizetype at = held.size();
    forEachCharacter(held, [&](qsizetype start, QByteArrayView form) {
        if (reached + form.size() > offset) {
            // Within a run of plain ASCII, every byte is a character of its own.
            const bool plainRun = form.data() == held.data() + start;
            at = start + (plainRun ? offset - reached : 0);
            return false;
        }
        reached += form.size();
        return true;
    });
    return at;
}

// ---- lines -----------------------------------------------------------------------------------

WideLines &WideLines::Of(const QsciScintilla &editor)
{
    // One WideLines object per editor, created on first use.
    auto *lines = static_cast<WideLines *>(editor.property(wideLinesProperty).value<void *>());
    if (!lines) {
        auto &owner = const_cast<QsciScintilla &>(editor);
        // Parented to the editor, so it is deleted along with it.
        lines = new WideLines(owner);
        owner.setProperty(wideLinesProperty, QVariant::fromValue(static_cast<void *>(lines)));
    }
    return *lines;
}

WideLines::WideLines(QsciScintilla &editor) : QObject(&editor), m_editor(editor)
{
    // The notice before a change tells where it is; the text may be read before it is made, so
    // the offsets from there on are dropped again once it is.
    connect(&editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int, int, int, int, int, int) {
                constexpr int changes = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE
                                        | QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
                // Each change cuts the cache back to the changed line; m_pendingFrom keeps the
                // smallest size reached, because the cache may grow again from the old text before
                // the change is made.
                if (m_forms && (type & changes)) {
                    changedAt(position);
                    m_pendingFrom = std::min(m_pendingFrom, m_starts.size());
                }
            });
    // Once the change is made, starts computed from the old text are dropped.
    connect(&editor, &QsciScintillaBase::SCEN_CHANGE, this, [this] {
        if (m_starts.size() > m_pendingFrom)
            m_starts.resize(m_pendingFrom);
        m_pendingFrom = SIZE_MAX;
    });
}

void WideLines::startOver(const WideCharsetForms *forms)
{
    m_forms = forms;
    m_starts.assign(1, 0);
    m_pendingFrom = SIZE_MAX;
}

void WideLines::changedAt(qsizetype position)
{
    // A change at a line's start may join its break to the one before (CR, then LF), which moves
    // that start: the line before counts again too.
    const qsizetype line = wideSend(m_editor, QsciScintillaBase::SCI_LINEFROMPOSITION,
                                    static_cast<unsigned long>(std::max<qsizetype>(position, 0)));
    const size_t kept = size_t(std::max<qsizetype>(line, 1));
    if (m_starts.size() > kept)
        m_starts.resize(kept);
}

qsizetype WideLines::lineCount() const
{
    return wideSend(m_editor, QsciScintillaBase::SCI_GETLINECOUNT);
}

qsizetype WideLines::editorLineStart(qsizetype line) const
{
    // Past the last line this gives the document length, so lineStart(lineCount()) is the total
    // file length.
    if (line >= lineCount())
        return wideSend(m_editor, QsciScintillaBase::SCI_GETLENGTH);
    return wideSend(m_editor, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

QByteArrayView WideLines::heldBetween(qsizetype start, qsizetype end) const
{
    if (end <= start)
        return {};
    return QByteArrayView(
        reinterpret_cast<const char *>(wideSend(m_editor, QsciScintillaBase::SCI_GETRANGEPOINTER,
                                                static_cast<unsigned long>(start), long(end - start))),
        end - start);
}

qsizetype WideLines::lineStart(qsizetype line)
{
    line = std::clamp<qsizetype>(line, 0, lineCount());
    // Without forms the editor holds the file's own bytes, so its positions are file offsets.
    if (!m_forms)
        return editorLineStart(line);
    // Each missing start is the previous start plus the file length of the previous line, its
    // break included.
    while (qsizetype(m_starts.size()) <= line) {
        const qsizetype known = qsizetype(m_starts.size()) - 1;
        m_starts.push_back(m_starts.back()
                           + m_forms->fileLength(heldBetween(editorLineStart(known), editorLineStart(known + 1))));
    }
    return m_starts[size_t(line)];
}

qsizetype WideLines::lineFromOffset(qsizetype offset)
{
    const qsizetype lines = lineCount();
    // The cache grows until it holds a start beyond offset or reaches the end entry at index
    // lines.
    while (qsizetype(m_starts.size()) <= lines && m_starts.back() <= offset)
        lineStart(qsizetype(m_starts.size()));
    const auto end = m_starts.begin() + std::min<qsizetype>(qsizetype(m_starts.size()), lines);
    const auto after = std::upper_bound(m_starts.begin(), end, offset);
    return std::max<qsizetype>(0, qsizetype(after - m_starts.begin()) - 1);
}

qsizetype WideLines::fileOffset(qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, wideSend(m_editor, QsciScintillaBase::SCI_GETLENGTH));
    const qsizetype line = wideSend(m_editor, QsciScintillaBase::SCI_LINEFROMPOSITION,
                                    static_cast<unsigned long>(position));
    // Requires m_forms to be set.
    return lineStart(line) + m_forms->fileLength(heldBetween(editorLineStart(line), position));
}

qsizetype WideLines::editorPosition(qsizetype offset)
{
    // Clamped to the total file length, so an offset beyond the end maps to the document's end.
    offset = std::clamp<qsizetype>(offset, 0, lineStart(lineCount()));
    const qsizetype line = lineFromOffset(offset);
    const qsizetype start = editorLineStart(line);
    return start + m_forms->heldOffset(heldBetween(start, editorLineStart(line + 1)), offset - lineStart(line));
}
