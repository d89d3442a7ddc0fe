#include "visual/OriginalSpelling.h"

#include "common/PageCharset.h"
#include "visual/BrowserReading.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The references of HTML 4's Latin-1 set, for U+00A0 to U+00FF in order. A browser reads these
// (and amp, lt, gt, quot) also without their ";".
constexpr const char *latin1ReferenceNames[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
static_assert(std::size(latin1ReferenceNames) == 96);

struct NamedReference {
    const char *name;
    char32_t character;
};

// References that a browser reads only with their ";".
constexpr NamedReference otherReferences[] = {
    {"apos", 0x27},     {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160},  {"scaron", 0x161},
    {"Yuml", 0x178},    {"fnof", 0x192},    {"circ", 0x2C6},    {"tilde", 0x2DC},   {"ensp", 0x2002},
    {"emsp", 0x2003},   {"thinsp", 0x2009}, {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},
    {"rlm", 0x200F},    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"dagger", 0x2020},
    {"Dagger", 0x2021}, {"bull", 0x2022},   {"hellip", 0x2026}, {"permil", 0x2030}, {"lsaquo", 0x2039},
    {"rsaquo", 0x203A}, {"euro", 0x20AC},   {"trade", 0x2122},  {"larr", 0x2190},   {"uarr", 0x2191},
    {"rarr", 0x2192},   {"darr", 0x2193},   {"spades", 0x2660}, {"clubs", 0x2663},  {"hearts", 0x2665},
    {"diams", 0x2666}};

constexpr NamedReference asciiReferences[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}};

bool isSpellingNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::optional<char32_t> namedCharacter(QByteArrayView name)
{
    for (size_t i = 0; i < std::size(latin1ReferenceNames); ++i)
        if (name == latin1ReferenceNames[i])
            return char32_t(0xA0 + i);
    for (const NamedReference &reference : asciiReferences)
        if (name == reference.name)
            return reference.character;
    for (const NamedReference &reference : otherReferences)
        if (name == reference.name)
            return reference.character;
    return std::nullopt;
}

// A browser may read a reference in letters that follow "&" without a ";" when they start with
// one of the names it reads so.
bool mayBeReadWithoutSemicolon(QByteArrayView letters)
{
    const auto startsWith = [&](const char *name) { return letters.startsWith(QByteArrayView(name)); };
    for (const char *name : latin1ReferenceNames)
        if (startsWith(name))
            return true;
    for (const NamedReference &reference : asciiReferences)
        if (startsWith(reference.name) || letters.startsWith(QByteArray(reference.name).toUpper()))
            return true;
    return startsWith("COPY") || startsWith("REG");
}

std::optional<char32_t> numericCharacter(QByteArrayView digits, bool hex)
{
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toByteArray().toUInt(&ok, hex ? 16 : 10);
    if (ok && value >= 0x80 && value <= 0x9F) {
        // The browser reads the C1 range as the characters of windows-1252 at those bytes; the
        // five bytes that have none it reads otherwise than as written.
        const char byte = char(value);
        const QString character = PageCharset::Windows1252().decode(QByteArrayView(&byte, 1));
        const char16_t c = character.size() == 1 ? character[0].unicode() : 0;
        if (c < 0xA0 || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        return char32_t(c);
    }
    // The browser reads 0 and what is no character otherwise than as written.
    if (!ok || value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF || value == 0x0D)
        return std::nullopt;
    return char32_t(value);
}

// One character of the original's text (a byte of one not written otherwise): its bytes and the
// bytes the serialiser gives it (null when the same). Unknown: the browser may read it otherwise
// than this system can tell; it matches nothing.
struct SpelledUnit {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray serialised;
    bool unknown = false;
    bool bareAmpersand = false;
};

QByteArrayView serialisedBytes(const SpelledUnit &unit, QByteArrayView original)
{
    return unit.serialised.isNull() ? original.sliced(unit.from, unit.to - unit.from) : QByteArrayView(unit.serialised);
}

// The unit at At of a text of the original.
SpelledUnit unitAt(QByteArrayView source, qsizetype at, qsizetype end, const PageSpelling &spelling)
{
    const char c = source[at];
    SpelledUnit unit{at, at + 1, {}};
    if (!spelling.noBreakSpace.isEmpty() && source.sliced(at, end - at).startsWith(spelling.noBreakSpace)) {
        unit.to = at + spelling.noBreakSpace.size();
        unit.serialised = spelling.serialised(0xA0);
        return unit;
    }
    for (const PageSpelling::Reference &reference : spelling.references)
        if (source.sliced(at, end - at).startsWith(reference.raw)) {
            unit.to = at + reference.raw.size();
            unit.serialised = reference.reference;
            return unit;
        }
    if (c == '<' || c == '>') {
        unit.serialised = spelling.serialised(char32_t(c));
        return unit;
    }
    if (c != '&')
        return unit;
    qsizetype p = at + 1;
    if (p < end && source[p] == '#') {
        const bool hex = p + 1 < end && (source[p + 1] == 'x' || source[p + 1] == 'X');
        qsizetype digitsStart = p + (hex ? 2 : 1);
        qsizetype q = digitsStart;
        while (q < end && isSpellingNameChar(source[q]))
            ++q;
        const std::optional<char32_t> character =
            q < end && source[q] == ';' ? numericCharacter(source.sliced(digitsStart, q - digitsStart), hex)
                                        : std::nullopt;
        if (!character) {
            unit.unknown = true;
            return unit;
        }
        unit.to = q + 1;
        unit.serialised = spelling.serialised(*character);
        return unit;
    }
    while (p < end && isSpellingNameChar(source[p]))
        ++p;
    const QByteArrayView name = source.sliced(at + 1, p - at - 1);
    if (!name.isEmpty() && p < end && source[p] == ';') {
        const std::optional<char32_t> character = namedCharacter(name);
        if (!character) {
            unit.to = p + 1;
            unit.unknown = true;
            return unit;
        }
        unit.to = p + 1;
        unit.serialised = spelling.serialised(*character);
        return unit;
    }
    if (!name.isEmpty() && mayBeReadWithoutSemicolon(name)) {
        unit.unknown = true;
        return unit;
    }
    unit.serialised = spelling.serialised(U'&');
    unit.bareAmpersand = true;
    return unit;
}

// The text of markup: its bytes joined, with where each piece stands in the markup.
struct JoinedText {
    QByteArray bytes;
    struct Piece {
        qsizetype joined = 0; // where it starts in Bytes
        qsizetype offset = 0; // where it starts in the markup
        qsizetype size = 0;
    };
    std::vector<Piece> pieces;

    // The markup offset of [From, To) of Bytes when it lies in one piece, else -1.
    qsizetype offsetOf(qsizetype from, qsizetype to) const
    {
        auto it = std::upper_bound(pieces.begin(), pieces.end(), from,
                                   [](qsizetype at, const Piece &piece) { return at < piece.joined; });
        if (it == pieces.begin())
            return -1;
        --it;
        if (to > it->joined + it->size)
            return -1;
        return it->offset + (from - it->joined);
    }
};

JoinedText textOf(QByteArrayView markup)
{
    JoinedText text;
    BrowserTokens tokens(markup);
    HtmlToken token;
    while (tokens.next(token)) {
        if (token.kind != HtmlTokenKind::Text)
            continue;
        text.pieces.push_back({text.bytes.size(), token.span.offset, token.span.length});
        text.bytes += token.text();
    }
    return text;
}

struct Respelling {
    qsizetype offset = 0; // in the rebuilt markup
    qsizetype size = 0;
    QByteArrayView original;
    bool bareAmpersand = false;
};

// Between the first and the last difference, the original's units alike with the rebuilt text's
// bytes along their longest common run of bytes (the text as the serialiser writes it): a word
// typed after a character given as a reference further on in the same text leaves the text between
// them alike. Matched gets each unit of [First, Last) that is alike whole, with where it stands in
// Joined. Only for middles of up to MiddleCells pairs of bytes; bigger ones are left as they are.
void matchMiddleUnits(const std::vector<SpelledUnit> &units, size_t first, size_t last, QByteArrayView original,
                      QByteArrayView joined, const std::function<void(const SpelledUnit &, qsizetype)> &matched)
{
    constexpr qsizetype middleCells = 4'000'000;
    QByteArray text;
    std::vector<size_t> unitOf; // for each byte of Text, its unit; units.size() where it may match nothing
    for (size_t k = first; k < last; ++k) {
        const QByteArrayView bytes = serialisedBytes(units[k], original);
        text += bytes;
        unitOf.insert(unitOf.end(), size_t(bytes.size()), units[k].unknown ? units.size() : k);
    }
    const qsizetype n = text.size();
    const qsizetype m = joined.size();
    if (n == 0 || m == 0 || n + 1 > middleCells / (m + 1))
        return;
    // Common[i * (m + 1) + j]: the length of the longest common run of Text from i and Joined from j.
    std::vector<quint32> common(size_t((n + 1) * (m + 1)), 0);
    const auto cell = [&](qsizetype i, qsizetype j) -> quint32 & { return common[size_t(i * (m + 1) + j)]; };
    const auto alike = [&](qsizetype i, qsizetype j) { return text[i] == joined[j] && unitOf[size_t(i)] < units.size(); };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            cell(i, j) = alike(i, j) ? cell(i + 1, j + 1) + 1 : std::max(cell(i + 1, j), cell(i, j + 1));
    std::vector<qsizetype> matchedAt(size_t(n), -1);
    for (qsizetype i = 0, j = 0; i < n && j < m;) {
        if (alike(i, j) && cell(i, j) == cell(i + 1, j + 1) + 1)
            matchedAt[size_t(i++)] = j++;
        else if (cell(i + 1, j) >= cell(i, j + 1))
            ++i;
        else
            ++j;
    }
    for (qsizetype i = 0; i < n;) {
        const size_t unit = unitOf[size_t(i)];
        qsizetype end = i;
        bool whole = unit < units.size();
        for (; end < n && unitOf[size_t(end)] == unit; ++end)
            whole = whole && matchedAt[size_t(end)] >= 0 && (end == i || matchedAt[size_t(end)] == matchedAt[size_t(end - 1)] + 1);
        if (whole)
            matched(units[unit], matchedAt[size_t(i)]);
        i = end;
    }
}

} // namespace

std::optional<char32_t> ReferencedCharacter(QByteArrayView reference)
{
    if (reference.size() < 3 || !reference.startsWith('&') || !reference.endsWith(';'))
        return std::nullopt;
    const QByteArrayView name = reference.sliced(1, reference.size() - 2);
    if (!name.startsWith('#'))
        return namedCharacter(name);
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    for (const char c : digits)
        if (!isSpellingNameChar(c))
            return std::nullopt;
    return numericCharacter(digits, hex);
}

QByteArray WithOriginalSpelling(QByteArrayView rebuilt, QByteArrayView original, QByteArrayView following,
                                const PageSpelling &spelling)
{
    std::vector<SpelledUnit> units;
    {
        BrowserTokens tokens(original);
        HtmlToken token;
        while (tokens.next(token)) {
            if (token.kind != HtmlTokenKind::Text)
                continue;
            const qsizetype end = token.span.end();
            for (qsizetype at = token.span.offset; at < end;) {
                units.push_back(unitAt(original, at, end, spelling));
                at = units.back().to;
            }
        }
    }
    const JoinedText text = textOf(rebuilt);
    const QByteArrayView joined(text.bytes);
    std::vector<Respelling> respellings;
    const auto referenced = [&](const SpelledUnit &unit) {
        for (const PageSpelling::Reference &reference : spelling.references)
            if (unit.serialised == reference.reference)
                return true;
        return false;
    };
    const auto respell = [&](const SpelledUnit &unit, qsizetype at) {
        const QByteArrayView written = original.sliced(unit.from, unit.to - unit.from);
        if (unit.serialised.isNull() || written == unit.serialised || (spelling.referencesOnly && !referenced(unit)))
            return;
        const qsizetype offset = text.offsetOf(at, at + unit.serialised.size());
        if (offset >= 0)
            respellings.push_back({offset, unit.serialised.size(), written, unit.bareAmpersand});
    };
    // From the start.
    size_t first = 0;
    qsizetype at = 0;
    for (; first < units.size(); ++first) {
        const SpelledUnit &unit = units[first];
        const QByteArrayView serialised = serialisedBytes(unit, original);
        if (unit.unknown || !joined.sliced(at).startsWith(serialised))
            break;
        respell(unit, at);
        at += serialised.size();
    }
    // From the end, down to what the start took.
    qsizetype end = joined.size();
    size_t last = units.size();
    for (; last > first; --last) {
        const SpelledUnit &unit = units[last - 1];
        const QByteArrayView serialised = serialisedBytes(unit, original);
        const qsizetype from = end - serialised.size();
        if (unit.unknown || from < at || joined.sliced(from, serialised.size()) != serialised)
            break;
        respell(unit, from);
        end = from;
    }
    // Between them, where the text is alike.
    if (first < last)
        matchMiddleUnits(units, first, last, original, joined.sliced(at, end - at),
                         [&](const SpelledUnit &unit, qsizetype from) { respell(unit, at + from); });
    if (respellings.empty())
        return rebuilt.toByteArray();
    std::sort(respellings.begin(), respellings.end(),
              [](const Respelling &a, const Respelling &b) { return a.offset < b.offset; });
    QByteArray out;
    out.reserve(rebuilt.size());
    qsizetype copied = 0;
    std::vector<qsizetype> bare; // where the bare "&"s of the original stand in Out
    for (const Respelling &respelling : respellings) {
        out += rebuilt.sliced(copied, respelling.offset - copied);
        if (respelling.bareAmpersand)
            bare.push_back(out.size());
        out += respelling.original;
        copied = respelling.offset + respelling.size;
    }
    out += rebuilt.sliced(copied);
    // A bare "&" stays so only where the browser reads it as one: the letters and digits after it
    // name no reference it reads and end in no ";".
    if (!bare.empty()) {
        const QByteArray checked = out + following.toByteArray();
        for (auto it = bare.rbegin(); it != bare.rend(); ++it) {
            qsizetype next = *it + 1;
            while (next < checked.size() && isSpellingNameChar(checked[next]))
                ++next;
            const QByteArrayView name = QByteArrayView(checked).sliced(*it + 1, next - *it - 1);
            if (next >= checked.size() || checked[next] == ';' || (name.isEmpty() && checked[next] == '#')
                || mayBeReadWithoutSemicolon(name))
                out.replace(*it, 1, "&amp;");
        }
    }
    return out;
}
