/*
 * Converts between raw bytes and HTML character references: decode turns the five named references
 * and all numeric ones into bytes, and the encoders escape typed text for double-quoted
 * attributes, URLs and mailto parts. All public converters but decode pass through
 * outsideServerBlocks, which hands only the runs between the tokenizer's server blocks to a
 * converter and copies the blocks as they are. decodeOne is the one reference reader: decode uses
 * it to decode, while encodeAttribute and quoteBareAmpersands call it to learn whether a reference
 * would be decoded, so what they keep matches what decode gives back. percentEncoder builds the
 * %XX converters.
 */
#include "common/HtmlEntities.h"

#include "common/HtmlTokenizer.h"
#include "common/StringUtils.h"

#include <QString>

namespace HtmlEntities {

namespace {

struct NamedReference {
    QByteArrayView name; // between "&" and ";"
    char character;
};

// Only these five names are decoded; any other name, such as &eacute;, makes decodeOne return 0,
// which startsKeptNamedReference relies on.
constexpr NamedReference namedReferences[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

// decodeOne has already refused surrogates and values past 0x10FFFF, so every code point reaching
// here has a UTF-8 form.
void appendUtf8(QByteArray &out, char32_t codePoint)
{
    const char32_t units[] = {codePoint};
    out += QString::fromUcs4(units, 1).toUtf8();
}

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 maps 'A'..'F' onto 'a'..'f'; only bytes 'A'..'F' and 'a'..'f' land in that
    // range, so hex digits of either case match.
    const char lower = char(c | 0x20);
    if (hex && lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

bool isValidCodePoint(quint64 value)
{
    // Zero, UTF-16 surrogates and anything past 0x10FFFF are refused, so a reference to them stays
    // as written.
    return value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// Decodes the reference at text[at] == '&' into out; returns the length consumed, 0 when none.
qsizetype decodeOne(QByteArrayView text, qsizetype at, QByteArray &out)
{
    const qsizetype n = text.size();
    qsizetype p = at + 1;
    if (p < n && text[p] == '#') {
        ++p;
        const bool hex = p < n && (text[p] == 'x' || text[p] == 'X');
        if (hex)
            ++p;
        const qsizetype digitsStart = p;
        quint64 value = 0;
        while (p < n) {
            const int digit = digitValue(text[p], hex);
            if (digit < 0)
                break;
            // Once the value passes 0x10FFFF it stops growing while digits are still consumed, so
            // a long run such as &#99999999999999999999; cannot overflow and is refused as a
            // whole.
            if (value <= 0x10FFFF)
                value = value * (hex ? 16 : 10) + quint64(digit);
            ++p;
        }
        // No digits ("&#;", "&#x;") or an invalid value means no reference; the caller then keeps
        // the "&".
        if (p == digitsStart || !isValidCodePoint(value))
            return 0;
        // The ";" is optional: "&#65x" appends "A" and returns 4, leaving "x" to the caller.
        if (p < n && text[p] == ';')
            ++p;
        if (value < 0x80)
            out += char(value);
        else
            appendUtf8(out, char32_t(value));
        return p - at;
    }
    for (const NamedReference &reference : namedReferences) {
        const qsizetype end = p + reference.name.size();
        // A name counts only with ";" right after it: "&amp;" gives "&" and returns 5, while
        // "&amp" and "&ampx;" give 0.
        if (end < n && text[end] == ';' && text.sliced(p, reference.name.size()) == reference.name) {
            out += reference.character;
            return end + 1 - at;
        }
    }
    return 0;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlphanumeric(char c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// "&name;" at text[at] that decode() leaves as written.
bool startsKeptNamedReference(QByteArrayView text, qsizetype at)
{
    qsizetype p = at + 1;
    if (p >= text.size() || !isAsciiLetter(text[p]))
        return false;
    while (p < text.size() && isAsciiAlphanumeric(text[p]))
        ++p;
    if (p >= text.size() || text[p] != ';')
        return false;
    QByteArray ignored;
    // A user typing "&amp;" gets it escaped to "&amp;amp;", since decode would turn it into "&",
    // while "&eacute;" keeps its "&".
    return decodeOne(text, at, ignored) == 0;
}

// "&name;", "&#digits;" or "&#xhex;" at text[at].
bool startsCompleteReference(QByteArrayView text, qsizetype at)
{
    qsizetype p = at + 1;
    const bool numeric = p < text.size() && text[p] == '#';
    const bool hex = numeric && p + 1 < text.size() && (text[p + 1] | 0x20) == 'x';
    p += numeric ? (hex ? 2 : 1) : 0;
    const qsizetype first = p;
    while (p < text.size() && (numeric ? digitValue(text[p], hex) >= 0 : isAsciiAlphanumeric(text[p])))
        ++p;
    if (p == first || p >= text.size() || text[p] != ';')
        return false;
    // Only the shape is checked: "&#99999999;" counts as complete though decode keeps it as
    // written, and a name must start with a letter, so "&1a;" does not.
    return numeric || isAsciiLetter(text[first]);
}

using KeepsAmpersand = bool (*)(QByteArrayView text, qsizetype at);

// The rule for "&" is passed the whole text and the position because it looks ahead past the "&";
// each encoder picks its rule as a template argument.
template <KeepsAmpersand keepsAmpersand>
void encodeText(QByteArrayView text, QByteArray &out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&': out += keepsAmpersand(text, i) ? "&" : "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        default: out += c;
        }
    }
}

// `convert` applied to the runs of text between the server blocks; the blocks copied as written.
template <typename Convert>
QByteArray outsideServerBlocks(QByteArrayView text, Convert convert)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype copied = 0;
    // The spans must come in text order without overlap, as each run is sliced from the end of the
    // previous block to the next offset; the tail after the last block, or the whole text when
    // there is none, is converted after the loop.
    for (const HtmlSpan &block : HtmlTokenizer::serverBlocks(text)) {
        convert(text.sliced(copied, block.offset - copied), out);
        out += text.sliced(block.offset, block.length);
        copied = block.end();
    }
    convert(text.sliced(copied), out);
    return out;
}

// A converter for outsideServerBlocks that writes every byte for which `unsafe` holds as %XX.
template <typename Unsafe>
auto percentEncoder(Unsafe unsafe)
{
    return [unsafe](QByteArrayView text, QByteArray &out) {
        for (const char c : text) {
            if (!unsafe(c)) {
                out += c;
                continue;
            }
            const char hexDigits[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            // High nibble then low, in uppercase: a space (0x20) becomes "%20" and '"' (0x22)
            // becomes "%22".
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 15];
        }
    };
}

} // namespace

QByteArray decodeAttribute(QByteArrayView value)
{
    return outsideServerBlocks(value, [](QByteArrayView text, QByteArray &out) { out += decode(text); });
}

QByteArray encodeAttribute(QByteArrayView text)
{
    return outsideServerBlocks(text, encodeText<startsKeptNamedReference>);
}

QByteArray encodeUrlAttribute(QByteArrayView url)
{
    // A browser drops the blanks at either end of a URL and every tab and line break in it, and
    // reads any other blank or control character as its %XX: those are kept as typed and these
    // written as %XX, so the URL means what it meant.
    const auto unsafe = [](char c) {
        return (static_cast<unsigned char>(c) <= ' ' && c != '\t' && c != '\n' && c != '\r') || c == '\x7F'
               || c == '"';
    };
    // The core's offset is found by pointer difference, so TrimBlanks must return a view into url
    // itself.
    const QByteArrayView core = StringUtils::TrimBlanks(url);
    const qsizetype begin = core.data() - url.data();
    QByteArray out;
    encodeText<startsCompleteReference>(url.first(begin), out);
    out += outsideServerBlocks(core,
                               [percentEncode = percentEncoder(unsafe)](QByteArrayView run, QByteArray &into) {
                                   QByteArray kept;
                                   // Percent-encoding runs first so that '"' becomes %22 rather
                                   // than &quot;; the entity pass then escapes the rest: `a b"<`
                                   // gives `a%20b%22&lt;`.
                                   percentEncode(run, kept);
                                   encodeText<startsCompleteReference>(kept, into);
                               });
    encodeText<startsCompleteReference>(url.sliced(begin + core.size()), out);
    return out;
}

QByteArray quoteBareAmpersands(QByteArrayView text)
{
    return outsideServerBlocks(text, [](QByteArrayView run, QByteArray &out) {
        for (qsizetype i = 0; i < run.size(); ++i) {
            if (run[i] != '&' || startsCompleteReference(run, i)) {
                out += run[i];
                continue;
            }
            QByteArray ignored;
            // A numeric reference that has its ";" was already taken as complete, so decodeOne
            // here only measures one without it: "&#65x" measures 4 and is written "&#65;x", while
            // "&#0x" measures 0 and gets "&amp;".
            const qsizetype numeric = i + 1 < run.size() && run[i + 1] == '#' ? decodeOne(run, i, ignored) : 0;
            if (numeric > 0) {
                out += run.sliced(i, numeric);
                out += ';';
                // Skips the rest of the reference; the loop's ++i then lands on the byte after it.
                i += numeric - 1;
            } else {
                out += "&amp;";
            }
        }
    });
}

QByteArray encodeMailtoPart(QByteArrayView text)
{
    const auto unsafe = [](char c) {
        // Bytes above 127 match neither test, so each UTF-8 byte gets its own %XX: "é" becomes
        // "%C3%A9".
        return !isAsciiAlphanumeric(c) && !QByteArrayView("-._~!$'()*+,;:@").contains(c);
    };
    return outsideServerBlocks(text, percentEncoder(unsafe));
}

QByteArray decode(QByteArrayView text)
{
    qsizetype amp = text.indexOf('&');
    if (amp < 0)
        return text.toByteArray();
    QByteArray out;
    out.reserve(text.size());
    qsizetype copied = 0;
    while (amp >= 0) {
        out += text.sliced(copied, amp - copied);
        const qsizetype used = decodeOne(text, amp, out);
        // An "&" that starts no decodable reference is copied alone and the scan resumes right
        // after it: "&&amp;" gives "&&".
        if (used == 0) {
            out += '&';
            copied = amp + 1;
        } else {
            copied = amp + used;
        }
        amp = text.indexOf('&', copied);
    }
    out += text.sliced(copied);
    return out;
}

} // namespace HtmlEntities
