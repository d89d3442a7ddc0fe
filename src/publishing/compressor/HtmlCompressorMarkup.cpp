/*
 * Reads HTML bytes the way the compressor's passes need. It recognises server code ("<?", "<%",
 * "<%--", "<!--#") and steps over it in every search, so that no closing text inside server code
 * is taken for the page's own. readMarkup classifies and measures the piece of markup at a "<" as
 * server block, comment, declaration, start tag or end tag. It walks a tag's inside with TagParts,
 * so a ">" in a quoted value does not end the tag. elementFlags looks a tag name up in a sorted
 * table by a numeric key, and elementContentLength finds where an element's content ends.
 */
#include "publishing/compressor/HtmlCompressorMarkup.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace CompressorMarkup {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWith(const char *text, qsizetype available, std::string_view literal)
{
    // Case-sensitive; false when fewer than the literal's bytes are available, so nothing past
    // available is read.
    return qsizetype(literal.size()) <= available && std::memcmp(text, literal.data(), literal.size()) == 0;
}

qsizetype find(const char *text, qsizetype available, qsizetype from, std::string_view needle)
{
    // Returns an offset from text, not from from; -1 when from lies at or past the end.
    if (from >= available)
        return -1;
    const void *hit = memmem(text + from, size_t(available - from), needle.data(), needle.size());
    return hit ? static_cast<const char *>(hit) - text : -1;
}

// The first needle at or after from that is not inside a server block, or -1.
qsizetype findOutsideServerBlocks(const char *text, qsizetype available, qsizetype from, std::string_view needle)
{
    // A hit may lie inside server code that opens before it. Each round looks for a server opening
    // between from and the hit; if one is found, the search restarts after that block. Example: in
    // "<? \"-->\" ?>-->" a search for "-->" first hits 4, the block at 0 ends at 11, and the next
    // round returns 11.
    while (from < available) {
        const qsizetype hit = find(text, available, from, needle);
        const qsizetype searchEnd = hit < 0 ? available : hit;
        qsizetype lt = from;
        qsizetype blockEnd = -1;
        while (true) {
            const void *next = std::memchr(text + lt, '<', size_t(searchEnd - lt));
            if (!next)
                break;
            lt = static_cast<const char *>(next) - text;
            const qsizetype block = serverBlockLength(text + lt, available - lt);
            if (block > 0) {
                blockEnd = lt + block;
                break;
            }
            // This "<" opens no server code; look on from the next byte.
            ++lt;
        }
        if (blockEnd < 0)
            return hit;
        from = blockEnd;
    }
    return -1;
}

// A tag name ends at white space, "/", ">" or server code.
qsizetype tagNameLength(const char *name, qsizetype available)
{
    qsizetype length = 0;
    while (length < available) {
        const char c = name[length];
        // Server code ends the name, so in "<div<?=x?>" the name is div; with no such byte the
        // name runs to available.
        if (isWhiteSpace(c) || c == '/' || c == '>'
            || (c == '<' && serverBlockLength(name + length, available - length)))
            break;
        ++length;
    }
    return length;
}

// The opening of server code at text: where its body starts (0: none) and what closes it.
struct ServerOpener {
    qsizetype bodyStart = 0;
    std::string_view close;
    // Indexes the four searches of CloseSearches: 0 for "?>", 1 for "--%>", 2 for "%>", 3 for
    // "-->".
    int kind = 0; // one per closing text
};

ServerOpener serverOpener(const char *text, qsizetype available)
{
    if (available < 2 || text[0] != '<')
        return {};
    switch (text[1]) {
    case '?': return {2, "?>", 0};
    case '%':
        // "<%--" is checked before "<%" so that its body ends only at "--%>".
        if (startsWith(text, available, "<%--"))
            return {4, "--%>", 1};
        return {2, "%>", 2};
    case '!':
        // Of the "<!" forms only "<!--#" counts; a plain comment is no server code.
        if (startsWith(text, available, "<!--#"))
            return {5, "-->", 3};
        return {};
    default: return {};
    }
}

// The ends of the server code opened at offsets of one text. Each search remembers what it
// found, so that many openings before one far closing text cost one search, not one each.
class CloseSearches
{
public:
    qsizetype end(const char *text, qsizetype available, qsizetype openAt, const ServerOpener &opener)
    {
        Search &search = m_searches[opener.kind];
        const qsizetype from = openAt + opener.bodyStart;
        // A new search is made when none was made for this kind, when the body starts before the
        // last search began, or when it starts after what that search found. Otherwise the earlier
        // answer stands, including not found, which no later start can change. Example: with "?>"
        // at 100, openings at 0 and 20 search once from 2 and reuse 100.
        if (search.from < 0 || from < search.from || (search.found >= 0 && from > search.found))
            search = {from, find(text, available, from, opener.close)};
        // An unclosed block runs to the end of the text.
        return search.found < 0 ? available : search.found + qsizetype(opener.close.size());
    }

private:
    struct Search {
        qsizetype from = -1;
        qsizetype found = -1;
    };
    Search m_searches[4];
};

struct Element {
    std::string_view name;
    unsigned flags;
};

constexpr unsigned Block = BlockLevel;
constexpr unsigned Format = Formatting;
// Sorted by name, for the binary search below.
constexpr std::array elements{
    Element{"a", Format},
    Element{"address", Block},
    Element{"article", Block},
    Element{"aside", Block},
    Element{"b", Format},
    Element{"base", Block},
    Element{"basefont", Block},
    Element{"big", Format},
    Element{"blockquote", Block},
    Element{"body", Block},
    Element{"caption", Block},
    Element{"center", Block},
    Element{"code", Format},
    Element{"col", Block},
    Element{"colgroup", Block},
    Element{"dd", Block},
    Element{"details", Block},
    Element{"dialog", Block},
    Element{"dir", Block},
    Element{"div", Block},
    Element{"dl", Block},
    Element{"dt", Block},
    Element{"em", Format},
    Element{"fieldset", Block},
    Element{"figcaption", Block},
    Element{"figure", Block},
    Element{"font", Format},
    Element{"footer", Block},
    Element{"form", Block},
    Element{"frame", Block},
    Element{"frameset", Block},
    Element{"h1", Block},
    Element{"h2", Block},
    Element{"h3", Block},
    Element{"h4", Block},
    Element{"h5", Block},
    Element{"h6", Block},
    Element{"head", Block},
    Element{"header", Block},
    Element{"hgroup", Block},
    Element{"hr", Block},
    Element{"html", Block},
    Element{"i", Format},
    Element{"legend", Block},
    Element{"li", Block},
    Element{"link", Block},
    Element{"listing", Block | Preformatted},
    Element{"main", Block},
    Element{"menu", Block},
    Element{"meta", Block},
    Element{"nav", Block},
    Element{"nobr", Format},
    Element{"noframes", Block},
    Element{"ol", Block},
    Element{"optgroup", Block},
    Element{"option", Block},
    Element{"p", Block},
    Element{"plaintext", Block | NoTags | Preformatted},
    Element{"pre", Block | Preformatted},
    Element{"s", Format},
    Element{"script", Invisible | NoTags | ScriptLike},
    Element{"search", Block},
    Element{"section", Block},
    Element{"small", Format},
    Element{"strike", Format},
    Element{"strong", Format},
    Element{"style", Invisible | NoTags | ScriptLike},
    Element{"summary", Block},
    Element{"table", Block},
    Element{"tbody", Block},
    Element{"td", Block},
    Element{"textarea", NoTags | Preformatted},
    Element{"tfoot", Block},
    Element{"th", Block},
    Element{"thead", Block},
    Element{"title", Block | NoTags},
    Element{"tr", Block},
    Element{"tt", Format},
    Element{"u", Format},
    Element{"ul", Block},
    Element{"xmp", Block | NoTags | Preformatted},
};

// The first eight letters of a lower-case name as one number that sorts as the name does; no two
// names of the table share their first eight letters.
constexpr quint64 nameKey(std::string_view name)
{
    quint64 key = 0;
    // Short names pad with zero bytes, which sort below every letter, so "b" keys below "base" as
    // in string order.
    for (size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < name.size() ? quint64(static_cast<unsigned char>(name[i])) : 0);
    return key;
}

constexpr std::array<quint64, elements.size()> makeElementKeys()
{
    std::array<quint64, elements.size()> keys{};
    for (size_t i = 0; i < elements.size(); ++i)
        keys[i] = nameKey(elements[i].name);
    return keys;
}

constexpr std::array<quint64, elements.size()> elementKeys = makeElementKeys();

constexpr bool keysSortedAndUnique()
{
    for (size_t i = 1; i < elementKeys.size(); ++i) {
        if (!(elementKeys[i - 1] < elementKeys[i]))
            return false;
    }
    return true;
}
// Adding a name out of order, or one sharing its first eight letters with another, fails the
// build.
static_assert(keysSortedAndUnique());

// The length of blockquote and figcaption, the longest names in the table; it also sizes the
// buffer in elementFlags.
constexpr qsizetype LongestName = 10;

} // namespace

bool startsWithIgnoringCase(const char *text, qsizetype available, const char *lowerLiteral)
{
    // lowerLiteral must be lower case; only text is lowered.
    const qsizetype length = qsizetype(std::strlen(lowerLiteral));
    if (length > available)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (lowerAscii(text[i]) != lowerLiteral[i])
            return false;
    }
    return true;
}

qsizetype serverBlockLength(const char *text, qsizetype available)
{
    ServerOpener opener = serverOpener(text, available);
    if (!opener.bodyStart)
        return 0;
    CloseSearches searches;
    // searches lives for this one call, so its remembered results always refer to the same text.
    qsizetype end = searches.end(text, available, 0, opener);
    // Code of one kind may hold the opening of another kind, which a server of that kind reads
    // as its own: the block reaches to the end of any such, so that no reading of it is cut.
    for (qsizetype at = opener.bodyStart; at < end && end < available;) {
        // Each opening found before the current end may push the end further, and the loop scans
        // on to the new end. Example: in "<?a<%b?>c%>" the "?>" first gives 8, then the "<%" at 3
        // reaches "%>" and the block is 11 bytes. An unclosed block has end equal to available,
        // which stops the loop.
        const void *next = std::memchr(text + at, '<', size_t(end - at));
        if (!next)
            break;
        at = static_cast<const char *>(next) - text;
        opener = serverOpener(text + at, available - at);
        if (opener.bodyStart)
            end = std::max(end, searches.end(text, available, at, opener));
        ++at;
    }
    return end;
}

bool holdsServerBlock(const char *text, qsizetype length)
{
    // Any opening counts, closed or not, since serverBlockLength returns a length even when no
    // closing lies within length.
    for (qsizetype at = 0; at < length; ++at) {
        const void *next = std::memchr(text + at, '<', size_t(length - at));
        if (!next)
            return false;
        at = static_cast<const char *>(next) - text;
        if (serverBlockLength(text + at, length - at))
            return true;
    }
    return false;
}

unsigned elementFlags(const char *name, qsizetype length)
{
    // Empty names and names longer than any in the table are unknown; the bound also keeps lower
    // within its buffer.
    if (length == 0 || length > LongestName)
        return 0;
    char lower[LongestName];
    for (qsizetype i = 0; i < length; ++i)
        lower[i] = lowerAscii(name[i]);
    const std::string_view key(lower, size_t(length));
    const auto hit = std::lower_bound(elementKeys.begin(), elementKeys.end(), nameKey(key));
    if (hit == elementKeys.end() || *hit != nameKey(key))
        return 0;
    const Element &element = elements[size_t(hit - elementKeys.begin())];
    // Keys hold only eight letters, so the full name is compared: "figcaptio" shares the key of
    // figcaption but gets 0.
    return element.name == key ? element.flags : 0;
}

bool hasName(const char *tag, const Markup &markup, const char *lowerName)
{
    // The length check keeps "b" from matching the start of "body"; lowerName must be lower case.
    return markup.nameLength == qsizetype(std::strlen(lowerName))
           && startsWithIgnoringCase(tag + markup.nameOffset, markup.nameLength, lowerName);
}

Markup readMarkup(const char *text, qsizetype available)
{
    Markup markup;
    if (available < 2)
        return markup;
    // Server code is tried first, so "<?", "<%" and "<!--#" are never read as tags, declarations
    // or comments.
    if (const qsizetype block = serverBlockLength(text, available)) {
        markup.kind = MarkupKind::ServerBlock;
        markup.length = block;
        return markup;
    }
    const auto runTo = [&](qsizetype closeAt, qsizetype closeLength) {
        markup.closed = closeAt >= 0;
        // With no closing found, the markup is marked unclosed and runs to the end of the text.
        markup.length = closeAt < 0 ? available : closeAt + closeLength;
    };
    const char c = text[1];
    if (c == '!') {
        if (startsWith(text, available, "<!--")) {
            markup.kind = MarkupKind::Comment;
            // "<!-->" and "<!--->" are empty comments, closed early as browsers read them.
            if (startsWith(text, available, "<!-->"))
                markup.length = 5;
            else if (startsWith(text, available, "<!--->"))
                markup.length = 6;
            else
                runTo(findOutsideServerBlocks(text, available, 4, "-->"), 3);
            return markup;
        }
        markup.kind = MarkupKind::Declaration;
        // Any other "<!" is a declaration ending at its first ">" outside server code; doctype
        // only sets a flag.
        markup.isDoctype = startsWithIgnoringCase(text, available, "<!doctype");
        runTo(findOutsideServerBlocks(text, available, 2, ">"), 1);
        return markup;
    }
    const bool endTag = c == '/';
    const qsizetype nameOffset = endTag ? 2 : 1;
    if (nameOffset >= available)
        return markup;
    if (!isLetter(text[nameOffset])) {
        if (endTag) {
            // "</" without a name: browsers read it to its ">" as a comment.
            markup.kind = MarkupKind::Declaration;
            // Example: "</>" finds its ">" at 2 and is a 3-byte declaration.
            runTo(findOutsideServerBlocks(text, available, 2, ">"), 1);
        }
        // A "<" followed by neither a letter, "!" nor "/" is not markup, and the Markup as first
        // built is returned.
        return markup;
    }
    markup.kind = endTag ? MarkupKind::EndTag : MarkupKind::StartTag;
    markup.nameOffset = nameOffset;
    markup.nameLength = tagNameLength(text + nameOffset, available - nameOffset);
    markup.element = elementFlags(text + nameOffset, markup.nameLength);
    TagParts parts;
    qsizetype at = nameOffset + markup.nameLength;
    // The tag ends at the first End part, so "<a title=\">\" href=x>" runs to its last byte. A
    // part left unclosed, such as an unterminated quote, stops the walk, and the tag is marked
    // unclosed to the end of the text.
    while (at < available) {
        const TagPart part = parts.next(text + at, available - at);
        at += part.length;
        if (!part.closed)
            break;
        if (part.kind == TagPartKind::End) {
            markup.length = at;
            return markup;
        }
    }
    markup.closed = false;
    markup.length = available;
    return markup;
}

qsizetype elementContentLength(const char *body, qsizetype available, const char *name, qsizetype nameLength)
{
    // Returns the offset of the first "</" followed by the name, in any case, outside server code,
    // or -1. The name must end there. For script, in "a</scriptx></SCRIPT>" the candidate at 1 has
    // a 7-byte name and is skipped, and 11 is returned.
    qsizetype from = 0;
    while (true) {
        const qsizetype at = findOutsideServerBlocks(body, available, from, "</");
        if (at < 0)
            return -1;
        const qsizetype after = at + 2 + nameLength;
        if (after <= available && tagNameLength(body + at + 2, available - at - 2) == nameLength) {
            bool same = true;
            for (qsizetype i = 0; i < nameLength && same; ++i)
                same = lowerAscii(body[at + 2 + i]) == lowerAscii(name[i]);
            if (same)
                return at;
        }
        from = at + 2;
    }
}

TagPart TagParts::next(const char *text, qsizetype available)
{
    const auto run = [&](auto continues) {
        qsizetype length = 1;
        while (length < available && continues(text + length, available - length))
            ++length;
        return length;
    };
    const char c = text[0];
    if (isWhiteSpace(c))
        return {TagPartKind::WhiteSpace, run([](const char *at, qsizetype) { return isWhiteSpace(*at); })};
    if (c == '>')
        return {TagPartKind::End, 1};
    if (c == '<') {
        if (const qsizetype block = serverBlockLength(text, available)) {
            m_expectValue = false;
            return {TagPartKind::ServerBlock, block};
        }
    }
    const auto plain = [](const char *at, qsizetype rest) {
        return !isWhiteSpace(*at) && *at != '>' && !(*at == '<' && serverBlockLength(at, rest));
    };
    // m_expectValue is set by "=" and survives white space, which returns before this point, so in
    // "a = \"x\"" the "x" is still read as a value; server code clears it.
    if (m_expectValue) {
        m_expectValue = false;
        if (c == '"' || c == '\'') {
            const qsizetype close = findOutsideServerBlocks(text, available, 1, std::string_view(&c, 1));
            if (close < 0)
                return {TagPartKind::QuotedValue, available, false};
            return {TagPartKind::QuotedValue, close + 1};
        }
        // An unquoted value runs to white space, ">" or server code, and may hold "=".
        return {TagPartKind::Other, run(plain)};
    }
    if (c == '=') {
        m_expectValue = true;
        return {TagPartKind::Other, 1};
    }
    // A name or other text also stops at "=", so "a=b" splits into a, = and b.
    return {TagPartKind::Other, run([&](const char *at, qsizetype rest) { return *at != '=' && plain(at, rest); })};
}

} // namespace CompressorMarkup
