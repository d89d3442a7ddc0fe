#include "common/PageCharset.h"

#include "common/ByteKeepingText.h"
#include "common/HtmlTokenizer.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes map to the C1 control of the same
// number, as browsers decode them, so that they come back unchanged.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t keptByteBase = 0xDC00;

// A byte that decodeKeeping could not read, kept as U+DC00 + the byte.
int keptByte(char32_t codePoint)
{
    return codePoint >= keptByteBase + 0x80 && codePoint <= keptByteBase + 0xFF ? int(codePoint - keptByteBase) : -1;
}

bool isPlainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (windows1252High[i] == c)
            return 0x80 + i;
    return -1;
}

void appendReference(QByteArray &out, char32_t codePoint)
{
    out.append("&#");
    out.append(QByteArray::number(uint(codePoint)));
    out.append(';');
}

// Walks the text by code points; a lone surrogate counts as its own code point.
template <typename Visit>
void forEachCodePoint(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, text[i + 1]), text.sliced(i, 2));
            ++i;
        } else {
            visit(char32_t(c.unicode()), text.sliced(i, 1));
        }
    }
}

QByteArray normalisedName(QByteArrayView name)
{
    return HtmlTokenizer::toLower(name.trimmed());
}

// Where a Content-Type value ("text/html; charset=iso-8859-1") names its charset, within the
// value; empty when it names none.
HtmlSpan charsetOfContentType(QByteArrayView content)
{
    const QByteArray lower = HtmlTokenizer::toLower(content);
    const qsizetype at = lower.indexOf("charset");
    if (at < 0)
        return {};
    qsizetype p = at + 7;
    while (p < lower.size() && (lower[p] == ' ' || lower[p] == '\t'))
        ++p;
    if (p >= lower.size() || lower[p] != '=')
        return {};
    ++p;
    while (p < lower.size() && (lower[p] == ' ' || lower[p] == '\t' || lower[p] == '"' || lower[p] == '\''))
        ++p;
    qsizetype end = p;
    while (end < lower.size() && lower[end] != ';' && lower[end] != '"' && lower[end] != '\'' && lower[end] != ' ')
        ++end;
    return {p, end - p};
}

// Where an XML declaration names its encoding, within the declaration's content.
HtmlSpan encodingOfXmlDeclaration(QByteArrayView declaration)
{
    const QByteArray lower = HtmlTokenizer::toLower(declaration);
    const qsizetype at = lower.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype p = lower.indexOf('=', at);
    if (p < 0)
        return {};
    ++p;
    while (p < lower.size() && (lower[p] == ' ' || lower[p] == '"' || lower[p] == '\''))
        ++p;
    qsizetype end = p;
    while (end < lower.size() && lower[end] != '"' && lower[end] != '\'' && lower[end] != ' ' && lower[end] != '?')
        ++end;
    return {p, end - p};
}

// Where the page's charset declarations name their charset, in the page's order: the encoding of
// an XML declaration that opens the page, then each meta charset or Content-Type charset before
// the body. The first one is the page's charset.
QList<HtmlSpan> declarationSpans(const QByteArray &bytes, bool firstOnly)
{
    QList<HtmlSpan> spans;
    const auto found = [&spans, firstOnly](HtmlSpan span, qsizetype base) {
        if (span.isEmpty())
            return false;
        spans.append({base + span.offset, span.length});
        return firstOnly;
    };
    HtmlTokenizer tokenizer(bytes);
    HtmlToken token;
    bool first = true;
    while (tokenizer.next(token)) {
        if (first && token.kind == HtmlTokenKind::PhpBlock && token.text().startsWith("<?xml")
            && found(encodingOfXmlDeclaration(token.bytes(token.content)), token.content.offset))
            return spans;
        first = false;
        if (token.isStartTag("body"))
            break;
        if (!token.isStartTag("meta"))
            continue;
        const HtmlAttribute *charset = token.attribute("charset");
        if (charset && !token.attributeValue(*charset).trimmed().isEmpty()) {
            if (found(charset->unquoted, 0))
                return spans;
            continue;
        }
        const HtmlAttribute *content = token.attribute("content");
        if (content && HtmlTokenizer::equalsIgnoreCase(token.attributeValue("http-equiv").trimmed(), "content-type")
            && found(charsetOfContentType(token.attributeValue(*content)), content->unquoted.offset))
            return spans;
    }
    return spans;
}

bool isWindows1252Alias(const QByteArray &name)
{
    static const QByteArray aliases[] = {"windows-1252", "cp1252",     "x-cp1252",      "iso-8859-1",
                                         "iso8859-1",    "iso_8859-1", "latin1",        "l1",
                                         "us-ascii",     "ascii",      "ansi_x3.4-1968"};
    for (const QByteArray &alias : aliases)
        if (name == alias)
            return true;
    return false;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    // Checked in place: decoding a big page only to look for errors made a copy of it twice its
    // size.
    return bytes.isValidUtf8();
}

QByteArray PageCharset::DeclaredName(const QByteArray &bytes)
{
    const QList<HtmlSpan> spans = declarationSpans(bytes, true);
    return spans.isEmpty() ? QByteArray()
                           : normalisedName(QByteArrayView(bytes).sliced(spans[0].offset, spans[0].length));
}

QByteArray PageCharset::DeclaringAs(const QByteArray &page, const QByteArray &model)
{
    const QList<HtmlSpan> named = declarationSpans(model, true);
    if (named.isEmpty())
        return page;
    const QByteArrayView name = QByteArrayView(model).sliced(named[0].offset, named[0].length);
    QByteArray result;
    qsizetype copied = 0;
    for (const HtmlSpan &span : declarationSpans(page, false)) {
        result += QByteArrayView(page).sliced(copied, span.offset - copied);
        result += name;
        copied = span.end();
    }
    result += QByteArrayView(page).sliced(copied);
    return result;
}

PageCharset PageCharset::Windows1252()
{
    PageCharset charset;
    charset.m_kind = Kind::Windows1252;
    charset.m_name = "windows-1252";
    return charset;
}

bool PageCharset::Named(const QByteArray &declared, PageCharset *charset)
{
    if (declared == "utf-8" || declared == "utf8") {
        *charset = PageCharset();
        return true;
    }
    if (isWindows1252Alias(declared)) {
        *charset = Windows1252();
        return true;
    }
    if (declared.isEmpty())
        return false;
    QStringDecoder decoder(declared.constData());
    QStringEncoder encoder(declared.constData());
    // UTF-16 and UTF-32 names cannot be right for a page whose markup the tokenizer just read.
    if (!decoder.isValid() || !encoder.isValid() || declared.startsWith("utf-16") || declared.startsWith("utf-32"))
        return false;
    charset->m_kind = Kind::Other;
    charset->m_name = declared;
    return true;
}

PageCharset PageCharset::ForPage(const QByteArray &bytes)
{
    PageCharset charset;
    if (Named(DeclaredName(bytes), &charset))
        return charset;
    if (!IsValidUtf8(bytes))
        return Windows1252();
    return PageCharset();
}

QString PageCharset::decode(QByteArrayView bytes) const
{
    switch (m_kind) {
    case Kind::Utf8:
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        return QString::fromUtf8(bytes);
    case Kind::Windows1252: {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar *out = text.data();
        for (const char byte : bytes) {
            const uchar b = uchar(byte);
            *out++ = QChar(b >= 0x80 && b < 0xA0 ? windows1252High[b - 0x80] : char16_t(b));
        }
        return text;
    }
    case Kind::Other: break;
    }
    QStringDecoder decoder(m_name.constData(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray PageCharset::encode(QStringView text) const
{
    QByteArray out;
    out.reserve(text.size());
    switch (m_kind) {
    case Kind::Utf8:
        forEachCodePoint(text, [&](char32_t codePoint, QStringView piece) {
            if (keptByte(codePoint) >= 0)
                out.append(char(keptByte(codePoint)));
            else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
                appendReference(out, 0xFFFD); // a lone surrogate has no UTF-8 form
            else
                out.append(piece.toUtf8());
        });
        return out;
    case Kind::Windows1252:
        for (const QChar c : text) {
            const int byte = windows1252Byte(c.unicode());
            if (byte >= 0)
                out.append(char(byte));
        }
        if (out.size() == text.size())
            return out;
        out.clear();
        forEachCodePoint(text, [&](char32_t codePoint, QStringView) {
            const int byte = keptByte(codePoint) >= 0 ? keptByte(codePoint)
                             : codePoint <= 0xFFFF    ? windows1252Byte(char16_t(codePoint))
                                                      : -1;
            if (byte >= 0)
                out.append(char(byte));
            else
                appendReference(out, codePoint);
        });
        return out;
    case Kind::Other: break;
    }
    // A charset of the system's converter: each character outside ASCII is checked once for a
    // faithful round trip; the ones that do not survive become references.
    QHash<char32_t, QByteArray> known;
    forEachCodePoint(text, [&](char32_t codePoint, QStringView piece) {
        if (codePoint < 0x80) {
            out.append(char(codePoint));
            return;
        }
        if (keptByte(codePoint) >= 0) {
            out.append(char(keptByte(codePoint)));
            return;
        }
        auto found = known.find(codePoint);
        if (found == known.end()) {
            QStringEncoder encoder(m_name.constData(), QStringConverter::Flag::Stateless);
            QByteArray bytes = encoder.encode(piece);
            QStringDecoder decoder(m_name.constData(), QStringConverter::Flag::Stateless);
            const QString back = decoder.decode(bytes);
            if (encoder.hasError() || back != piece) {
                bytes.clear();
                appendReference(bytes, codePoint);
            }
            found = known.insert(codePoint, bytes);
        }
        out.append(*found);
    });
    return out;
}

QString PageCharset::decodeKeeping(QByteArrayView bytes) const
{
    switch (m_kind) {
    case Kind::Utf8: return ByteKeepingText::Decode(bytes);
    case Kind::Windows1252: return decode(bytes); // every byte has its character
    case Kind::Other: break;
    }
    QStringDecoder whole(m_name.constData(), QStringConverter::Flag::Stateless);
    QString text = whole.decode(bytes);
    if (!whole.hasError() && encode(text) == bytes)
        return text;
    // Some bytes do not come back. Halved at a line break, the lines that read right are read
    // whole, so that a page with one bad byte is not read a character at a time.
    const qsizetype middle = bytes.size() / 2;
    qsizetype cut = -1;
    for (qsizetype distance = 0; cut < 0 && (middle + distance < bytes.size() - 1 || middle - distance > 0);
         ++distance) {
        if (middle + distance < bytes.size() - 1 && bytes[middle + distance] == '\n')
            cut = middle + distance + 1;
        else if (middle - distance > 0 && middle - distance < bytes.size() - 1 && bytes[middle - distance] == '\n')
            cut = middle - distance + 1;
    }
    if (cut > 0)
        return decodeKeeping(bytes.first(cut)) + decodeKeeping(bytes.sliced(cut));
    return decodeKeepingPieces(bytes);
}

QString PageCharset::decodeKeepingPieces(QByteArrayView bytes) const
{
    // Read a character at a time, each the shortest piece that reads as characters which give the
    // same bytes again; a byte that starts no such piece is kept as itself.
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype taken = 0;
        for (qsizetype length = 1; length <= 4 && at + length <= bytes.size() && taken == 0; ++length) {
            const QByteArrayView piece = bytes.sliced(at, length);
            QStringDecoder decoder(m_name.constData(), QStringConverter::Flag::Stateless);
            const QString read = decoder.decode(piece);
            if (!decoder.hasError() && !read.isEmpty() && !read.contains(QChar::ReplacementCharacter)
                && encode(read) == piece) {
                text += read;
                taken = length;
            }
        }
        if (taken == 0) {
            const uchar byte = uchar(bytes[at]);
            text += byte < 0x80 ? QChar(byte) : QChar(char16_t(keptByteBase + byte));
            taken = 1;
        }
        at += taken;
    }
    return text;
}

QByteArray PageCharset::toProgramText(QByteArrayView pageBytes) const
{
    // UTF-8 pages, and plain ASCII in any charset this system reads, are program text as they are.
    if (m_kind == Kind::Utf8 || isPlainAscii(pageBytes))
        return pageBytes.toByteArray();
    return ByteKeepingText::Encode(decodeKeeping(pageBytes));
}

QByteArray PageCharset::toPageBytes(QByteArrayView programText) const
{
    if (m_kind == Kind::Utf8 || isPlainAscii(programText))
        return programText.toByteArray();
    return encode(ByteKeepingText::Decode(programText));
}
