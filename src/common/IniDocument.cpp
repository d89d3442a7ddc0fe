#include "common/IniDocument.h"

#include "common/ByteKeepingText.h"
#include "common/GeneralUtils.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

QByteArrayView lineEndBytes(IniLine::End end)
{
    switch (end) {
    case IniLine::End::None: break;
    case IniLine::End::Lf: return "\n";
    case IniLine::End::CrLf: return "\r\n";
    }
    return {};
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::optional<QString> decodeStrictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool asciiEqualIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// Names match without regard to case; non-ASCII letters fold too when both names are valid UTF-8,
// otherwise only ASCII letters fold (so two different invalid sequences never look alike).
bool namesEqual(QByteArrayView a, QByteArrayView b)
{
    if (asciiEqualIgnoringCase(a, b))
        return true;
    if (isAscii(a) || isAscii(b))
        return false;
    const std::optional<QString> wideA = decodeStrictUtf8(a);
    const std::optional<QString> wideB = decodeStrictUtf8(b);
    return wideA && wideB && wideA->compare(*wideB, Qt::CaseInsensitive) == 0;
}

QByteArray asciiLowered(QByteArray bytes)
{
    for (char &c : bytes)
        c = asciiLower(c);
    return bytes;
}

// A name in a form in which two names are equal exactly when namesEqual matches them, so that names
// can be looked up in a table. An ASCII name never matches one that is not; a valid UTF-8 name
// folds every letter (as a case-insensitive comparison does); any other name folds ASCII letters only.
QByteArray matchingForm(QByteArrayView name)
{
    if (isAscii(name))
        return 'a' + asciiLowered(name.toByteArray());
    if (const std::optional<QString> wide = decodeStrictUtf8(name)) {
        QList<uint> folded = wide->toUcs4();
        for (uint &c : folded)
            c = QChar::toCaseFolded(char32_t(c));
        return 'u' + QString::fromUcs4(reinterpret_cast<const char32_t *>(folded.constData()), folded.size()).toUtf8();
    }
    return 'b' + asciiLowered(name.toByteArray());
}

// Equal exactly when the matching forms are, without making them for two ASCII names.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    const bool asciiA = isAscii(a);
    if (asciiA != isAscii(b))
        return false;
    return asciiA ? asciiEqualIgnoringCase(a, b) : matchingForm(a) == matchingForm(b);
}

// The hash of the bytes, eight at a time, each word lowered as an ASCII one would be ("A" to "Z"
// get 0x20; in a word of other bytes the sums may carry, which alters nothing of the hash's
// being the same for the same bytes). Every byte is also or-ed into Seen, to tell whether all were ASCII.
Q_ALWAYS_INLINE quint64 loweredWordsHash(QByteArrayView bytes, quint64 &seen)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highBits = 0x8080808080808080ull;
    quint64 hash = 0x9E3779B97F4A7C15ull ^ quint64(bytes.size());
    const auto add = [&hash, &seen](quint64 word) {
        seen |= word;
        const quint64 fromA = word + ones * (0x80 - 'A');
        const quint64 pastZ = word + ones * (0x80 - 'Z' - 1);
        hash = (hash ^ (word | ((fromA & ~pastZ & highBits) >> 2))) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    };
    // The last word overlaps the one before it rather than being filled up byte by byte (the same
    // bytes give the same words all the same).
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    quint64 word = 0;
    if (end - at >= 8) {
        for (; end - at > 8; at += 8) {
            std::memcpy(&word, at, 8);
            add(word);
        }
        std::memcpy(&word, end - 8, 8);
    } else if (end - at >= 4) {
        quint32 first;
        quint32 last;
        std::memcpy(&first, at, 4);
        std::memcpy(&last, end - 4, 4);
        word = first | (quint64(last) << 32);
    } else {
        for (int shift = 0; at < end; ++at, shift += 8)
            word |= quint64(static_cast<unsigned char>(*at)) << shift;
    }
    add(word);
    // The low bits choose the place, the high ones tell names apart: every bit mixed into both.
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDull;
    hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 33);
}

// A hash of the matching form: the same for names sameName finds equal. An ASCII name (as nearly
// all are) is hashed as it stands, its letters lowered a word at a time: a section of a million
// keys is indexed in the time of a few passes over its bytes.
Q_ALWAYS_INLINE quint64 nameHash(QByteArrayView name)
{
    quint64 seen = 0;
    const quint64 hash = loweredWordsHash(name, seen);
    if (!(seen & 0x8080808080808080ull))
        return hash;
    return loweredWordsHash(matchingForm(name), seen);
}

// Sections up to this number, and keys of a section up to this number, are searched in place; the
// index of names pays from a few dozen on.
constexpr qsizetype kSearchedInPlace = 32;
// A section not yet changed of up to this many bytes is searched in place too.
constexpr qsizetype kKeyBytesSearchedInPlace = 1024;
// A text of more sections than this has room made at once for the rest of them, so that the list
// of them is made once in its size (and, being big, in large pages) rather than grown into fresh
// memory, and so is the index of their names.
constexpr qsizetype kCountedFrom = 4096;
// Room is made for at most one section in this many bytes of a text (a header, and a key or two).
constexpr qsizetype kBytesOfASmallSection = 16;

QString decodedString(const std::optional<QByteArray> &stored, const QString &fallback)
{
    return stored && !stored->isEmpty() ? ByteKeepingText::Decode(*stored) : fallback;
}

int parsedInteger(const std::optional<QByteArray> &stored, int fallback)
{
    return stored ? ParseIniInteger(*stored).value_or(fallback) : fallback;
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArray unquote(const QByteArray &value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool needsQuotes(const QByteArray &value)
{
    if (value.isEmpty())
        return false;
    return isBlankByte(value.front()) || isBlankByte(value.back()) || unquote(value).size() != value.size();
}

// A value as its line holds it: in quotes where it would not read back unchanged otherwise.
QByteArray storedValue(const QByteArray &value)
{
    return needsQuotes(value) ? '"' + value + '"' : value;
}

// A trimmed line that is a section header.
bool isSectionLine(QByteArrayView trimmed)
{
    return trimmed.startsWith('[') && trimmed.contains(']');
}

// The name of a section header (a trimmed line): between "[" and the first "]", trimmed.
QByteArrayView sectionNameOf(QByteArrayView trimmed)
{
    return trimmed.sliced(1, trimmed.indexOf(']') - 1).trimmed();
}

// The first Wanted from At on, before End; null when there is none. As memchr, but the next 32
// bytes are looked at in place first: the lines of a settings file are mostly short, and a call
// for each of millions of them costs more than the search.
Q_ALWAYS_INLINE const char *findIniByte(const char *at, const char *end, char wanted)
{
#ifdef __SSE2__
    const __m128i pattern = _mm_set1_epi8(wanted);
    for (int round = 0; round < 2 && end - at >= 16; ++round, at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)))
            return at + __builtin_ctz(unsigned(hits));
    }
#endif
    return static_cast<const char *>(std::memchr(at, wanted, size_t(end - at)));
}

// The kind of a line and its name (a section's or a key's, trimmed; empty for others), read from
// its text in place: the index of a big section's keys looks at each line without copying it.
struct IniLineShape {
    IniLine::Kind kind = IniLine::Kind::Other;
    QByteArrayView name;
};

IniLineShape shapeOfLine(QByteArrayView text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    while (begin < end && isBlankByte(*begin))
        ++begin;
    while (end > begin && isBlankByte(end[-1]))
        --end;
    const QByteArrayView trimmed(begin, end - begin);
    if (trimmed.isEmpty())
        return {IniLine::Kind::Blank, {}};
    if (trimmed.front() == ';')
        return {IniLine::Kind::Comment, {}};
    if (isSectionLine(trimmed))
        return {IniLine::Kind::Section, sectionNameOf(trimmed)};
    const char *equals = findIniByte(begin, end, '=');
    if (!equals || equals == begin)
        return {};
    const char *nameEnd = equals;
    while (isBlankByte(nameEnd[-1])) // the line starts with no blank
        --nameEnd;
    return {IniLine::Kind::Key, QByteArrayView(begin, nameEnd - begin)};
}

// The number of times Wanted is in the bytes, counted sixteen bytes at a time where the processor
// compares them so, else eight at a time.
qsizetype countByte(QByteArrayView bytes, char wanted)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 lowBits = 0x7F7F7F7F7F7F7F7Full;
    qsizetype count = 0;
    qsizetype at = 0;
#ifdef __SSE2__
    const __m128i pattern = _mm_set1_epi8(wanted);
    while (bytes.size() - at >= 16) {
        // Each byte of Counts counts the bytes found in its lane, up to 255 rounds; their sums then
        // add them up.
        __m128i counts = _mm_setzero_si128();
        for (int round = 0; round < 255 && bytes.size() - at >= 16; ++round, at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes.data() + at));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(chunk, pattern));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += qsizetype(_mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; at + 8 <= bytes.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + at, 8);
        const quint64 x = word ^ (ones * quint8(wanted)); // a zero byte where one was
        // One in each byte that is zero, none in the others; the product adds them up in its top byte.
        const quint64 zeros = (~(((x & lowBits) + lowBits) | x | lowBits)) >> 7;
        count += qsizetype((zeros * ones) >> 56);
    }
    for (; at < bytes.size(); ++at)
        count += bytes[at] == wanted ? 1 : 0;
    return count;
}

bool hasLineBreak(const QByteArray &bytes)
{
    return bytes.contains('\n') || bytes.contains('\r');
}

bool isStorableSection(const QByteArray &section)
{
    return !hasLineBreak(section) && !section.contains(']');
}

bool isStorableKey(const QByteArray &key)
{
    return !key.isEmpty() && !hasLineBreak(key) && !key.contains('=') && !key.startsWith(';') && !key.startsWith('[');
}

std::optional<quint64> parseDigits(const QByteArray &digits, int base, quint64 limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 result = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        result = result * base + digit;
        if (result > limit)
            return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<int> ParseIniInteger(const QByteArray &text)
{
    QByteArray rest = text;
    bool negative = false;
    if (rest.startsWith('-') || rest.startsWith('+')) {
        negative = rest.front() == '-';
        rest.remove(0, 1);
    }
    if (rest.startsWith('$') || rest.startsWith("0x") || rest.startsWith("0X")) {
        // Hexadecimal covers the full 32 bits; values above the signed range wrap as they
        // would in a 32-bit register ($FFFFFFFF is -1).
        const std::optional<quint64> value = parseDigits(rest.mid(rest.front() == '$' ? 1 : 2), 16, 0xFFFFFFFFull);
        if (!value)
            return std::nullopt;
        const auto bits = static_cast<qint32>(static_cast<quint32>(*value));
        return negative ? static_cast<int>(0u - static_cast<quint32>(bits)) : bits;
    }
    const quint64 limit = negative ? quint64(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    const std::optional<quint64> value = parseDigits(rest, 10, limit);
    if (!value)
        return std::nullopt;
    return negative ? static_cast<int>(-static_cast<qint64>(*value)) : static_cast<int>(*value);
}

IniLine IniDocument::classify(QByteArray text, IniLine::End end)
{
    IniLine line;
    line.text = std::move(text);
    line.end = end;
    const QByteArrayView whole(line.text);
    const IniLineShape shape = shapeOfLine(whole);
    line.kind = shape.kind;
    if (!shape.name.isEmpty()) {
        line.nameStart = shape.name.data() - whole.data();
        line.nameLength = shape.name.size();
    }
    return line;
}

namespace {

// The names NameAt gives for From up to To, each once, in its first spelling.
template <class NameAt>
QList<QByteArray> namesOnce(qsizetype from, qsizetype to, const NameAt &nameAt)
{
    QList<QByteArray> names;
    QSet<QByteArray> seen;
    for (qsizetype i = from; i < to; ++i) {
        const std::optional<QByteArrayView> name = nameAt(i);
        if (!name)
            continue;
        const qsizetype before = seen.size();
        seen.insert(matchingForm(*name));
        if (seen.size() != before)
            names.append(name->toByteArray());
    }
    return names;
}

// Calls Take with the text and the line end of each line of the bytes.
template <class Take>
void forEachIniLine(QByteArrayView all, const Take &take)
{
    for (qsizetype start = 0; start < all.size();) {
        const char *feed = findIniByte(all.data() + start, all.data() + all.size(), '\n');
        qsizetype lineFeed = feed ? feed - all.data() : -1;
        IniLine::End end = IniLine::End::None;
        qsizetype textEnd = all.size();
        if (lineFeed >= 0) {
            const bool crlf = lineFeed > start && all[lineFeed - 1] == '\r';
            end = crlf ? IniLine::End::CrLf : IniLine::End::Lf;
            textEnd = crlf ? lineFeed - 1 : lineFeed;
        } else {
            lineFeed = all.size();
        }
        take(all.sliced(start, textEnd - start), end, lineFeed + 1 - start);
        start = lineFeed + 1;
    }
}

// Calls Take with the start and the name (as sectionNameOf gives it) of each section header line of
// the bytes, in order, as forEachIniLine would find them. Only a "[" that is the first byte of its
// line but blanks is looked at, and the end of its line found from there: the bulk of a file that
// holds no header (a huge value, another program's lines) is passed over at the speed of a byte
// search. Every byte is looked at a bounded number of times, whatever the file holds.
template <class Take>
void forEachSectionHeader(QByteArrayView all, const Take &take)
{
    const char *const begin = all.data();
    const char *const end = begin + all.size();
    for (const char *at = begin; at < end;) {
        const char *open = findIniByte(at, end, '[');
        if (!open)
            return;
        const char *lineStart = open;
        while (lineStart > begin && lineStart[-1] != '\n' && isBlankByte(lineStart[-1]))
            --lineStart;
        if (lineStart > begin && lineStart[-1] != '\n') {
            at = open + 1; // not the first of its line
            continue;
        }
        const char *lineFeed = findIniByte(open, end, '\n');
        const char *lineEnd = lineFeed ? lineFeed : end;
        // A header up to its first "]" (the rest of its line aside), its name trimmed in place:
        // this runs for each of a million sections.
        if (const char *close = findIniByte(open, lineEnd, ']')) {
            const char *name = open + 1;
            const char *nameEnd = close;
            while (name < nameEnd && isBlankByte(*name))
                ++name;
            while (nameEnd > name && isBlankByte(nameEnd[-1]))
                --nameEnd;
            take(lineStart - begin, QByteArrayView(name, nameEnd - name));
        }
        at = lineFeed ? lineFeed + 1 : end;
    }
}

// Places can only be numbered up to this.
constexpr qsizetype kIndexablePlaces = qsizetype(std::numeric_limits<quint32>::max());

// An empty index with room for Count names, its places (for a big file) in large pages.
void reserveNames(IniNameIndex &index, qsizetype count)
{
    size_t capacity = 64;
    while (4 * qsizetype(count) > 3 * qsizetype(capacity))
        capacity *= 2;
    index.places.clear();
    index.places.reserve(capacity);
    GeneralUtils::AdviseLargePages(index.places.data(), qsizetype(capacity * sizeof(IniNameIndex::Place)));
    index.places.resize(capacity);
    index.used = 0;
}

// The place of the first name equal to Wanted; NameAt gives the name at a place.
template <class NameAt>
std::optional<quint32> findName(const IniNameIndex &index, QByteArrayView wanted, const NameAt &nameAt)
{
    if (index.places.empty())
        return std::nullopt;
    const quint64 hash = nameHash(wanted);
    const auto tag = quint32(hash >> 32);
    const size_t mask = index.places.size() - 1;
    for (size_t at = hash & mask; index.places[at].at != 0; at = (at + 1) & mask)
        if (index.places[at].tag == tag && sameName(nameAt(index.places[at].at), wanted))
            return index.places[at].at;
    return std::nullopt;
}

// Enters the name at At (of that hash) unless one equal to it is there.
template <class NameAt>
void addName(IniNameIndex &index, quint32 at, quint64 hash, const NameAt &nameAt)
{
    if (4 * (index.used + 1) > 3 * qsizetype(index.places.size())) {
        IniNameIndex larger;
        reserveNames(larger, std::max<qsizetype>(2 * index.used, 48));
        for (const IniNameIndex::Place &place : index.places)
            if (place.at != 0)
                addName(larger, place.at, nameHash(nameAt(place.at)), nameAt);
        index.places = std::move(larger.places);
        index.used = larger.used;
    }
    const auto tag = quint32(hash >> 32);
    const size_t mask = index.places.size() - 1;
    for (size_t p = hash & mask;; p = (p + 1) & mask) {
        IniNameIndex::Place &place = index.places[p];
        if (place.at == 0) {
            place = {at, tag};
            ++index.used;
            return;
        }
        if (place.tag == tag && sameName(nameAt(place.at), nameAt(at)))
            return;
    }
}

// Enters names, in their order, into an index made beforehand for them all, each a few names after
// its place was asked of the memory: a big index is far larger than the caches, and waiting for
// each place in turn would take most of the time. The first of a name still enters first; a name
// enters only once that many names came after it (or at Finish), so the name at its place need
// not be readable before then.
template <class NameAt>
class IniNamesEntering
{
public:
    IniNamesEntering(IniNameIndex &index, const NameAt &nameAt) : m_index(index), m_nameAt(nameAt) {}

    void enter(quint32 at, quint64 hash)
    {
        __builtin_prefetch(&m_index.places[hash & (m_index.places.size() - 1)]);
        if (m_waited >= kAhead) {
            const auto &[oldest, oldestHash] = m_waiting[m_waited % kAhead];
            addName(m_index, oldest, oldestHash, m_nameAt);
        }
        m_waiting[m_waited++ % kAhead] = {at, hash};
    }

    void finish()
    {
        for (size_t i = m_waited > kAhead ? m_waited - kAhead : 0; i < m_waited; ++i)
            addName(m_index, m_waiting[i % kAhead].first, m_waiting[i % kAhead].second, m_nameAt);
        m_waited = 0;
    }

private:
    static constexpr size_t kAhead = 16;
    IniNameIndex &m_index;
    const NameAt &m_nameAt;
    std::pair<quint32, quint64> m_waiting[kAhead];
    size_t m_waited = 0;
};

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    // The lines share these bytes (held by the document, never changed), so a big file is held
    // once, in the size it has, and read without a copy of each line.
    document.m_source = bytes;
    QByteArrayView all(document.m_source.constData(), document.m_source.size());
    if (all.startsWith(kByteOrderMark)) {
        document.m_byteOrderMark = kByteOrderMark;
        all = all.sliced(kByteOrderMark.size());
    }
    const qsizetype firstBreak = all.indexOf('\n');
    if (firstBreak >= 0)
        document.m_newline = (firstBreak > 0 && all[firstBreak - 1] == '\r') ? IniLine::End::CrLf : IniLine::End::Lf;
    // Only the section headers are read now; the lines of a section are split when the section is
    // first looked into, so a big section no one reads (another program's) costs its finding only.
    // A section is where its bytes lie and its name, nothing more, until it is looked into.
    qsizetype blockStart = 0;
    // The hashes of the first sections' names; from a few thousand sections on, room is made for
    // the rest, and each section enters the index, made in that size, as its header is found.
    std::vector<quint64> hashes;
    const auto nameAt = [&document](quint32 b) { return headerName(std::as_const(document.m_blocks)[b]); };
    std::optional<IniNamesEntering<decltype(nameAt)>> entering;
    const auto closeBlock = [&](qsizetype end) {
        document.m_blocks.back().unparsed = all.sliced(blockStart, end - blockStart);
    };
    forEachSectionHeader(all, [&](qsizetype at, QByteArrayView name) {
        closeBlock(at);
        if (document.m_blocks.size() == kCountedFrom) {
            document.makeRoomForSections(hashes, all.sliced(at));
            entering.emplace(*document.m_sectionIndex, nameAt);
        }
        // Hashed while the name is at hand: the index is made without reading the names again,
        // all over a big file.
        const quint64 hash = nameHash(name);
        document.m_blocks.append(Block{});
        if (entering)
            entering->enter(quint32(document.m_blocks.size() - 1), hash);
        else
            hashes.push_back(hash);
        blockStart = at;
    });
    closeBlock(all.size());
    if (entering)
        entering->finish();
    else if (document.m_blocks.size() > kSearchedInPlace)
        document.m_sectionIndex = document.makeSectionIndex(hashes, 0);
    return document;
}

void IniDocument::makeRoomForSections(const std::vector<quint64> &hashes, QByteArrayView rest)
{
    // Every header starts with a "[": the sections to come are at most the "[" of the rest, which
    // are counted at the speed of memory rather than by reading the lines (and are as many as the
    // sections where the values hold none). Room is made for at most one section in a few bytes,
    // though, so that a text of many "[" that start no section takes no memory for sections it
    // does not hold; a text of more sections still, all of them tiny, grows the list and the
    // index as they come.
    const qsizetype sections = std::min(countByte(rest, '['), rest.size() / kBytesOfASmallSection + 1);
    // A few more for the sections the program adds before the text is written again.
    m_blocks.reserve(m_blocks.size() + sections + kSearchedInPlace);
    GeneralUtils::AdviseLargePages(m_blocks.data() + m_blocks.size(),
                                   (m_blocks.capacity() - m_blocks.size()) * qsizetype(sizeof(Block)));
    m_sectionIndex = makeSectionIndex(hashes, m_blocks.capacity());
}

QList<IniLine> IniDocument::splitLines(QByteArrayView bytes)
{
    // Counted first, so that the list is made once in its size.
    qsizetype count = 0;
    forEachIniLine(bytes, [&count](QByteArrayView, IniLine::End, qsizetype) { ++count; });
    QList<IniLine> lines;
    lines.reserve(count);
    forEachIniLine(bytes, [&lines](QByteArrayView text, IniLine::End end, qsizetype) {
        lines.append(classify(QByteArray::fromRawData(text.data(), text.size()), end));
    });
    return lines;
}

QByteArrayView IniDocument::headerName(const Block &block)
{
    if (block.unparsed.isEmpty())
        return block.lines().front().name();
    // The header is the first line of the bytes as read (none before the first section).
    const qsizetype lineFeed = block.unparsed.indexOf('\n');
    const QByteArrayView trimmed = (lineFeed < 0 ? block.unparsed : block.unparsed.first(lineFeed)).trimmed();
    return isSectionLine(trimmed) ? sectionNameOf(trimmed) : QByteArrayView();
}

const QList<IniLine> &IniDocument::linesOf(qsizetype b) const
{
    const Block &block = std::as_const(m_blocks)[b];
    if (block.unparsed.isEmpty())
        return block.lines();
    auto read = m_readLines.find(b);
    if (read == m_readLines.end())
        read = m_readLines.emplace(b, readLines(block)).first;
    return read->second;
}

QList<IniLine> IniDocument::readLines(const Block &block)
{
    QList<IniLine> lines = splitLines(block.unparsed);
    if (!block.rewritten().isEmpty()) {
        for (IniLine &line : lines) {
            const auto found = block.rewritten().constFind(line.text.constData() - block.unparsed.data());
            if (found != block.rewritten().cend())
                line.text = *found;
        }
    }
    lines.append(block.added());
    return lines;
}

QList<IniLine> &IniDocument::editableLines(qsizetype b)
{
    if (!std::as_const(m_blocks)[b].unparsed.isEmpty()) {
        // The lines a reader split hold those added after them too.
        auto read = m_readLines.extract(b);
        Block &block = m_blocks[b];
        QList<IniLine> lines = read.empty() ? readLines(block) : std::move(read.mapped());
        IniNameIndexPointer keys = block.keys();
        block.edits = {};
        block.unparsed = {};
        IniBlockEdits &edits = block.edited();
        edits.lines = std::move(lines);
        // The index of its keys, by line number, stays good: the lines are those it was made of.
        // Where the lines start in the bytes is of no more use to it, unless a copy of the
        // document that shares it still reads the bytes.
        edits.keys = std::move(keys);
        if (edits.keys && !edits.keys->isShared())
            std::vector<quint32>().swap(edits.keys->lineStarts);
    }
    return m_blocks[b].edited().lines;
}

QByteArray IniDocument::toBytes() const
{
    return text().joined();
}

PieceText IniDocument::text() const
{
    PieceText text;
    text.hold(m_source);
    const QByteArrayView source(m_source);
    const auto inSource = [&source](QByteArrayView bytes) {
        const auto at = reinterpret_cast<quintptr>(bytes.data());
        const auto begin = reinterpret_cast<quintptr>(source.data());
        return !source.isEmpty() && at >= begin && at + quintptr(bytes.size()) <= begin + quintptr(source.size());
    };
    // The mark is only ever the one read.
    if (!m_byteOrderMark.isEmpty())
        text.append(source.first(m_byteOrderMark.size()));
    const auto appendLine = [&](const IniLine &line) {
        const QByteArrayView end = lineEndBytes(line.end);
        if (!inSource(line.text)) {
            text.hold(line.text);
            text.append(line.text);
            text.append(end);
            return;
        }
        // A line as read, with its line end as read: one range of the bytes, which joins the
        // ranges around it.
        text.append(line.text);
        const QByteArrayView after(line.text.constData() + line.text.size(), end.size());
        text.append(inSource(after) && after == end ? after : end);
    };
    const Block *const end = m_blocks.constData() + m_blocks.size();
    for (const Block *at = m_blocks.constData(); at != end; ++at) {
        const Block &block = *at;
        if (block.isAsRead()) {
            // Sections as read, one after another in the bytes (a file of a million sections no
            // one wrote to): one range for all of them.
            const char *const from = block.unparsed.data();
            const char *to = from + block.unparsed.size();
            for (; at + 1 != end && at[1].isAsRead() && at[1].unparsed.data() == to; ++at)
                to += at[1].unparsed.size();
            text.append(QByteArrayView(from, to - from));
            continue;
        }
        for (const IniLine &line : block.lines())
            appendLine(line);
        // The bytes as read, each rewritten line's text in place of its text as read.
        qsizetype from = 0;
        for (auto line = block.rewritten().cbegin(); line != block.rewritten().cend(); ++line) {
            text.append(block.unparsed.sliced(from, line.key() - from));
            text.hold(line.value());
            text.append(line.value());
            from = line.key() + lineAt(block.unparsed, line.key()).text.size();
        }
        text.append(block.unparsed.sliced(from));
        for (const IniLine &line : block.added())
            appendLine(line);
    }
    return text;
}

bool IniDocument::isWellFormed() const
{
    for (qsizetype b = 0; b < m_blocks.size(); ++b) {
        for (const IniLine &line : linesOf(b)) {
            if (line.kind == IniLine::Kind::Other || (line.kind == IniLine::Kind::Key && b == 0))
                return false;
        }
    }
    return true;
}


IniLine IniDocument::lineAt(QByteArrayView bytes, qsizetype at)
{
    const QByteArrayView rest = bytes.sliced(at);
    qsizetype end = rest.indexOf('\n');
    if (end < 0)
        end = rest.size();
    else if (end > 0 && rest[end - 1] == '\r')
        --end;
    return classify(QByteArray::fromRawData(rest.data(), end), IniLine::End::None);
}

IniLine IniDocument::readLineAt(const Block &block, const std::vector<quint32> &starts, quint32 number)
{
    if (number >= starts.size())
        return block.added()[number - starts.size()];
    IniLine line = lineAt(block.unparsed, starts[number]);
    // A rewritten line keeps the name, where it was: only its text is another.
    if (const auto found = block.rewritten().constFind(starts[number]); found != block.rewritten().cend())
        line.text = *found;
    return line;
}

IniNameIndexPointer IniDocument::makeSectionIndex(const std::vector<quint64> &hashes, qsizetype room) const
{
    IniNameIndexPointer index(new IniNameIndex);
    reserveNames(*index, std::max(room, m_blocks.size()));
    const auto nameAt = [this](quint32 b) { return headerName(std::as_const(m_blocks)[b]); };
    // The first of a name wins; the sections hashed are the first ones (all, when none are given).
    const qsizetype hashed = hashes.empty() ? m_blocks.size() - 1 : qsizetype(hashes.size());
    for (qsizetype b = 1; b <= hashed; ++b)
        addName(*index, quint32(b), hashes.empty() ? nameHash(nameAt(quint32(b))) : hashes[size_t(b - 1)], nameAt);
    return index;
}

void IniDocument::sectionsRemoved()
{
    m_sectionIndex.reset();
    m_readLines.clear();
}

void IniDocument::sectionAppended()
{
    if (!m_sectionIndex)
        return;
    if (m_blocks.size() >= kIndexablePlaces) {
        m_sectionIndex.reset();
        return;
    }
    // An index shared with other documents is copied first: their sections are not this one's.
    if (m_sectionIndex->isShared())
        m_sectionIndex = IniNameIndexPointer(new IniNameIndex(*m_sectionIndex));
    const auto nameAt = [this](quint32 b) { return headerName(std::as_const(m_blocks)[b]); };
    const auto last = quint32(m_blocks.size() - 1);
    addName(*m_sectionIndex, last, nameHash(nameAt(last)), nameAt);
}

std::optional<qsizetype> IniDocument::findSection(const QByteArray &section) const
{
    const QByteArray wanted = section.trimmed();
    // A few sections are compared in place; the index pays from a few dozen on (and block numbers
    // beyond its places' range are searched in place too).
    if (m_blocks.size() <= kSearchedInPlace || m_blocks.size() >= kIndexablePlaces) {
        for (qsizetype b = 1; b < m_blocks.size(); ++b)
            if (namesEqual(headerName(std::as_const(m_blocks)[b]), wanted))
                return b;
        return std::nullopt;
    }
    if (!m_sectionIndex)
        m_sectionIndex = makeSectionIndex({}, 0);
    const std::optional<quint32> found = findName(*m_sectionIndex, wanted,
                                                  [this](quint32 b) { return headerName(std::as_const(m_blocks)[b]); });
    return found ? std::optional<qsizetype>(*found) : std::nullopt;
}

const IniNameIndex *IniDocument::keyIndex(qsizetype b) const
{
    const Block &block = std::as_const(m_blocks)[b];
    if (const IniNameIndexPointer &keys = block.keys())
        return keys.data();
    if (!block.unparsed.isEmpty()) {
        // A section not yet changed: its key lines by their numbers, found in one pass over its
        // bytes without splitting it into lines, with where each line starts.
        const QByteArrayView bytes = block.unparsed;
        if (bytes.size() <= kKeyBytesSearchedInPlace || bytes.size() >= kIndexablePlaces)
            return nullptr;
        IniNameIndexPointer index(new IniNameIndex);
        const qsizetype lineCount = countByte(bytes, '\n') + 1;
        reserveNames(*index, lineCount);
        index->lineStarts.reserve(size_t(lineCount));
        std::vector<quint32> &starts = index->lineStarts;
        const auto nameAt = [&block, &starts](quint32 line) { return readLineAt(block, starts, line).name(); };
        // A big section's index is far larger than the caches: its keys enter it a few behind
        // their finding.
        IniNamesEntering entering(*index, nameAt);
        // The lines as forEachIniLine gives them, each taken with the CR of a CR LF end (a blank,
        // which changes neither its kind nor its name): this loop runs a million times for a big section.
        const char *const begin = bytes.data();
        const char *const end = begin + bytes.size();
        for (const char *line = begin; line < end;) {
            const auto number = quint32(starts.size());
            starts.push_back(quint32(line - begin));
            const char *lineFeed = findIniByte(line, end, '\n');
            const char *const lineEnd = lineFeed ? lineFeed : end;
            const IniLineShape shape = shapeOfLine(QByteArrayView(line, lineEnd - line));
            line = lineFeed ? lineFeed + 1 : end;
            if (shape.kind == IniLine::Kind::Key && number > 0)
                entering.enter(number, nameHash(shape.name));
        }
        entering.finish();
        for (qsizetype i = 0; i < block.added().size(); ++i)
            if (block.added()[i].kind == IniLine::Kind::Key)
                addName(*index, quint32(starts.size() + size_t(i)), nameHash(block.added()[i].name()), nameAt);
        block.setKeys(index);
        return index.data();
    }
    const QList<IniLine> &lines = block.lines();
    if (lines.size() <= kSearchedInPlace || lines.size() >= kIndexablePlaces)
        return nullptr;
    IniNameIndexPointer index(new IniNameIndex);
    reserveNames(*index, lines.size());
    const auto nameAt = [&lines](quint32 i) { return lines[i].name(); };
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].kind == IniLine::Kind::Key)
            addName(*index, quint32(i), nameHash(lines[i].name()), nameAt);
    block.setKeys(index);
    return index.data();
}

std::optional<IniLine> IniDocument::keyLine(qsizetype b, QByteArrayView key) const
{
    const Block &block = std::as_const(m_blocks)[b];
    if (const IniNameIndex *index = keyIndex(b); index && !block.unparsed.isEmpty()) {
        const std::vector<quint32> &starts = index->lineStarts;
        const std::optional<quint32> line = findName(
            *index, key, [&block, &starts](quint32 number) { return readLineAt(block, starts, number).name(); });
        return line ? std::optional<IniLine>(readLineAt(block, starts, *line)) : std::nullopt;
    }
    const std::optional<qsizetype> found = findKey(b, key);
    return found ? std::optional<IniLine>(linesOf(b)[*found]) : std::nullopt;
}

std::optional<qsizetype> IniDocument::findKey(qsizetype b, QByteArrayView key) const
{
    const QList<IniLine> &lines = linesOf(b);
    if (const IniNameIndex *index = std::as_const(m_blocks)[b].unparsed.isEmpty() ? keyIndex(b) : nullptr) {
        const std::optional<quint32> found = findName(*index, key, [&lines](quint32 i) { return lines[i].name(); });
        return found ? std::optional<qsizetype>(*found) : std::nullopt;
    }
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].kind == IniLine::Kind::Key && namesEqual(lines[i].name(), key))
            return i;
    return std::nullopt;
}

void IniDocument::keyLineAdded(qsizetype b, qsizetype at)
{
    Block &block = m_blocks[b];
    const QList<IniLine> &lines = block.lines();
    if (!block.keys() || lines[at].kind != IniLine::Kind::Key)
        return;
    IniNameIndexPointer &keys = block.edited().keys;
    // A key line put before others moves them: the index is made again when next needed. A key
    // added after the last one (as a write adds it) only joins it.
    const auto isKey = [](const IniLine &line) { return line.kind == IniLine::Kind::Key; };
    if (std::any_of(lines.cbegin() + at + 1, lines.cend(), isKey) || lines.size() >= kIndexablePlaces) {
        keys.reset();
        return;
    }
    // An index shared with other documents is copied first: their lines are not this one's.
    if (keys->isShared())
        keys = keys->placesCopy();
    addName(*keys, quint32(at), nameHash(lines[at].name()), [&lines](quint32 i) { return lines[i].name(); });
}

template <class Take>
void IniDocument::forEachFirstKey(qsizetype b, const Take &take) const
{
    const Block &block = std::as_const(m_blocks)[b];
    const IniNameIndex *index = keyIndex(b);
    if (index && !block.unparsed.isEmpty()) {
        // Read from the bytes, which need not be split into lines for it: a key is the first of
        // its name when the index finds it at its own place.
        const std::vector<quint32> &starts = index->lineStarts;
        const auto nameAt = [&block, &starts](quint32 number) { return readLineAt(block, starts, number).name(); };
        quint32 number = 0;
        const auto takeFirst = [&](const IniLine &line) {
            if (line.kind == IniLine::Kind::Key && number > 0 && findName(*index, line.name(), nameAt) == number)
                take(line);
            ++number;
        };
        forEachIniLine(block.unparsed, [&](QByteArrayView text, IniLine::End, qsizetype) {
            IniLine line = classify(QByteArray::fromRawData(text.data(), text.size()), IniLine::End::None);
            if (!block.rewritten().isEmpty())
                line.text = block.rewritten().value(text.data() - block.unparsed.data(), line.text);
            takeFirst(line);
        });
        for (const IniLine &line : block.added())
            takeFirst(line);
        return;
    }
    const QList<IniLine> &lines = linesOf(b);
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].kind == IniLine::Kind::Key && findKey(b, lines[i].name()) == i)
            take(lines[i]);
}

QList<QByteArray> IniDocument::sectionNames() const
{
    return namesOnce(1, m_blocks.size(), [this](qsizetype b) {
        return std::optional<QByteArrayView>(headerName(std::as_const(m_blocks)[b]));
    });
}

bool IniDocument::hasSection(const QByteArray &section) const
{
    return findSection(section).has_value();
}

QList<QByteArray> IniDocument::keyNames(const QByteArray &section) const
{
    QList<QByteArray> names;
    if (const std::optional<qsizetype> block = findSection(section))
        forEachFirstKey(*block, [&names](const IniLine &line) { names.append(line.name().toByteArray()); });
    return names;
}

QList<std::pair<QByteArray, QByteArray>> IniDocument::entries(const QByteArray &section) const
{
    QList<std::pair<QByteArray, QByteArray>> read;
    if (const std::optional<qsizetype> block = findSection(section))
        forEachFirstKey(*block,
                        [&read](const IniLine &line) { read.emplaceBack(line.name().toByteArray(), valueOf(line)); });
    return read;
}

std::optional<QByteArray> IniDocument::value(const QByteArray &section, const QByteArray &key) const
{
    const std::optional<qsizetype> block = findSection(section);
    if (!block)
        return std::nullopt;
    const std::optional<IniLine> line = keyLine(*block, key.trimmed());
    return line ? std::optional<QByteArray>(valueOf(*line)) : std::nullopt;
}

QByteArray IniDocument::valueOf(const IniLine &line)
{
    const QByteArrayView text(line.text);
    return unquote(text.sliced(text.indexOf('=') + 1).trimmed().toByteArray());
}

IniSection IniDocument::section(const QByteArray &section) const
{
    IniSection read;
    const std::optional<qsizetype> block = findSection(section);
    if (!block)
        return read;
    forEachFirstKey(*block,
                    [&read](const IniLine &line) { read.m_values.insert(matchingForm(line.name()), valueOf(line)); });
    return read;
}

QByteArray IniDocument::readBytes(const QByteArray &section, const QByteArray &key, const QByteArray &fallback) const
{
    const std::optional<QByteArray> stored = value(section, key);
    return stored && !stored->isEmpty() ? *stored : fallback;
}

QString IniDocument::readString(const QByteArray &section, const QByteArray &key, const QString &fallback) const
{
    return decodedString(value(section, key), fallback);
}

int IniDocument::readInteger(const QByteArray &section, const QByteArray &key, int fallback) const
{
    return parsedInteger(value(section, key), fallback);
}

bool IniDocument::readBool(const QByteArray &section, const QByteArray &key, bool fallback) const
{
    return readInteger(section, key, fallback ? 1 : 0) == 1;
}

std::optional<QByteArray> IniSection::value(const QByteArray &key) const
{
    const auto found = m_values.constFind(matchingForm(key.trimmed()));
    return found == m_values.cend() ? std::nullopt : std::optional<QByteArray>(*found);
}

QString IniSection::readString(const QByteArray &key, const QString &fallback) const
{
    return decodedString(value(key), fallback);
}

int IniSection::readInteger(const QByteArray &key, int fallback) const
{
    return parsedInteger(value(key), fallback);
}

void IniDocument::endLastLine()
{
    // Looked at first, changed only when it has no line end: the lines of a section shared with
    // another document are not copied for nothing.
    for (qsizetype b = m_blocks.size() - 1; b >= 0; --b) {
        // A section not looked into is not split for it (another program's may be millions of lines).
        const QByteArrayView unparsed = std::as_const(m_blocks)[b].unparsed;
        if (unparsed.endsWith('\n') || !std::as_const(m_blocks)[b].added().isEmpty()) // added lines have their ends
            return;
        const QList<IniLine> &lines = linesOf(b);
        if (lines.isEmpty())
            continue;
        if (lines.back().end == IniLine::End::None)
            editableLines(b).back().end = m_newline;
        return;
    }
}

void IniDocument::insertLine(qsizetype block, qsizetype index, const QByteArray &text)
{
    if (block == m_blocks.size() - 1 && index == linesOf(block).size())
        endLastLine();
    editableLines(block).insert(index, classify(text, m_newline));
    keyLineAdded(block, index);
    ++m_revision;
}

void IniDocument::rewriteKey(qsizetype b, QByteArrayView key, const QByteArray &text)
{
    // A big section not yet split has the index of its keys, with where its lines start: the line
    // is rewritten among its bytes, which stay as they are.
    const IniNameIndex *index = std::as_const(m_blocks)[b].unparsed.isEmpty() ? nullptr : keyIndex(b);
    if (index && !index->lineStarts.empty()) {
        const Block &read = std::as_const(m_blocks)[b];
        const std::vector<quint32> &starts = index->lineStarts;
        const quint32 number = *findName(
            *index, key, [&read, &starts](quint32 line) { return readLineAt(read, starts, line).name(); });
        // The index is held apart from the block, whose copy for this document a change makes.
        Block &block = m_blocks[b];
        if (number < starts.size())
            block.edited().rewritten.insert(starts[number], text);
        else
            block.edited().added[number - starts.size()].text = text;
        if (const auto split = m_readLines.find(b); split != m_readLines.end())
            split->second[number].text = text;
        return;
    }
    QList<IniLine> &lines = editableLines(b);
    lines[*findKey(b, key)].text = text;
}

bool IniDocument::takesKeysAfterRead(qsizetype b) const
{
    const Block &block = std::as_const(m_blocks)[b];
    // A last line without its line end would have to get one: that is a change of a line as read.
    if (block.unparsed.isEmpty() || !block.unparsed.endsWith('\n'))
        return false;
    if (!block.added().isEmpty())
        return true;
    // A key goes after the last entry (or the header of a section of none): at the end unless
    // blank lines or comments follow it.
    const IniLine last = lineAt(block.unparsed, block.unparsed.chopped(1).lastIndexOf('\n') + 1);
    return last.kind != IniLine::Kind::Blank && last.kind != IniLine::Kind::Comment;
}

void IniDocument::addAfterRead(qsizetype b, const QByteArray &text)
{
    Block &block = m_blocks[b];
    block.edited().added.append(classify(text, m_newline));
    const IniLine &line = block.added().back();
    if (const auto read = m_readLines.find(b); read != m_readLines.end())
        read->second.append(line);
    if (IniNameIndexPointer &keys = block.edited().keys; keys && line.kind == IniLine::Kind::Key) {
        // An index shared with other documents is copied first, with where the lines start: this
        // section is still read from its bytes.
        if (keys->isShared())
            keys = IniNameIndexPointer(new IniNameIndex(*keys));
        const std::vector<quint32> &starts = keys->lineStarts;
        const auto nameAt = [&block, &starts](quint32 number) { return readLineAt(block, starts, number).name(); };
        addName(*keys, quint32(starts.size() + size_t(block.added().size() - 1)), nameHash(line.name()), nameAt);
    }
    ++m_revision;
}

void IniDocument::appendSection(const QByteArray &section)
{
    endLastLine();
    Block added{};
    added.edited().lines.append(classify('[' + section + ']', m_newline));
    m_blocks.append(std::move(added));
    sectionAppended();
    ++m_revision;
}

bool IniDocument::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray sectionName = section.trimmed();
    const QByteArray keyName = key.trimmed();
    if (hasLineBreak(value))
        return false;
    const QByteArray stored = storedValue(value);

    // A line that is there keeps its name as written (a file edited by hand may hold names this
    // class would not write, "[x" or a lone CR); only the names of new lines must be storable.
    const std::optional<qsizetype> block = findSection(sectionName);
    if (block) {
        if (const std::optional<IniLine> line = keyLine(*block, keyName)) {
            const QByteArrayView text(line->text);
            const QByteArray changed = text.first(text.indexOf('=') + 1).toByteArray() + stored;
            // The same value again changes nothing (and copies no lines shared with another
            // document, nor splits a section not yet changed). The name keeps its place in the line.
            if (changed != text) {
                rewriteKey(*block, keyName, changed);
                ++m_revision;
            }
            return true;
        }
    }
    if (!isStorableKey(keyName) || (!block && !isStorableSection(sectionName)))
        return false;
    if (!block) {
        appendSection(sectionName);
        insertLine(m_blocks.size() - 1, 1, keyName + '=' + stored);
        return true;
    }
    if (takesKeysAfterRead(*block)) {
        addAfterRead(*block, keyName + '=' + stored);
        return true;
    }
    // After the section's last entry, so blank lines and comments that lead into the next
    // section stay in front of it.
    const QList<IniLine> &lines = linesOf(*block);
    qsizetype after = lines.size() - 1;
    while (after > 0 && lines[after].kind != IniLine::Kind::Key && lines[after].kind != IniLine::Kind::Other)
        --after;
    insertLine(*block, after + 1, keyName + '=' + stored);
    return true;
}

bool IniDocument::replaceSection(const QByteArray &section, const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    const QByteArray sectionName = section.trimmed();
    if (!isStorableSection(sectionName))
        return false;
    Block block{};
    QList<IniLine> &lines = block.edited().lines;
    lines.reserve(entries.size() + 1);
    lines.append(classify('[' + sectionName + ']', m_newline));
    // The index of its keys is made as it is written: it tells a key written twice, and the writes
    // and reads that follow find their keys in it.
    IniNameIndexPointer keys(new IniNameIndex);
    reserveNames(*keys, entries.size());
    const auto nameAt = [&lines](quint32 i) { return lines[i].name(); };
    for (const auto &[key, value] : entries) {
        const QByteArray keyName = key.trimmed();
        if (!isStorableKey(keyName) || hasLineBreak(value) || findName(*keys, keyName, nameAt))
            return false;
        lines.append(classify(keyName + '=' + storedValue(value), m_newline));
        addName(*keys, quint32(lines.size() - 1), nameHash(keyName), nameAt);
    }
    if (lines.size() < kIndexablePlaces)
        block.edited().keys = std::move(keys);
    removeSection(sectionName);
    endLastLine();
    m_blocks.append(std::move(block));
    sectionAppended();
    ++m_revision;
    return true;
}

bool IniDocument::setString(const QByteArray &section, const QByteArray &key, const QString &value)
{
    return setValue(section, key, ByteKeepingText::Encode(value));
}

bool IniDocument::setInteger(const QByteArray &section, const QByteArray &key, int value)
{
    return setValue(section, key, QByteArray::number(value));
}

bool IniDocument::setBool(const QByteArray &section, const QByteArray &key, bool value)
{
    return setValue(section, key, value ? "1" : "0");
}

bool IniDocument::addSection(const QByteArray &section)
{
    const QByteArray sectionName = section.trimmed();
    if (!isStorableSection(sectionName))
        return false;
    if (!findSection(sectionName))
        appendSection(sectionName);
    return true;
}

bool IniDocument::removeKey(const QByteArray &section, const QByteArray &key)
{
    const std::optional<qsizetype> block = findSection(section);
    if (!block)
        return false;
    const QByteArray wanted = key.trimmed();
    const auto goes = [&](const IniLine &line) { return line.kind == IniLine::Kind::Key && namesEqual(line.name(), wanted); };
    // Looked at first: a document shared with another copies nothing when none goes.
    if (std::none_of(linesOf(*block).cbegin(), linesOf(*block).cend(), goes))
        return false;
    const qsizetype removed = editableLines(*block).removeIf(goes);
    // The key lines after them moved: the index of the keys is made again when next needed.
    m_blocks[*block].edited().keys.reset();
    m_revision += removed > 0 ? 1 : 0;
    return removed > 0;
}

bool IniDocument::removeSection(const QByteArray &section)
{
    return removeSections({section}) > 0;
}

qsizetype IniDocument::removeSections(const QList<QByteArray> &sections)
{
    QSet<QByteArray> names;
    for (const QByteArray &section : sections)
        names.insert(matchingForm(section.trimmed()));
    // Looked at first: a document shared with another copies nothing when none goes.
    const auto goes = [&](const Block &block) { return names.contains(matchingForm(headerName(block))); };
    if (std::none_of(m_blocks.cbegin() + 1, m_blocks.cend(), goes))
        return 0;
    qsizetype kept = 1;
    for (qsizetype b = 1; b < m_blocks.size(); ++b)
        if (!goes(std::as_const(m_blocks)[b]) && kept++ != b)
            m_blocks[kept - 1] = std::move(m_blocks[b]);
    const qsizetype removed = m_blocks.size() - kept;
    m_blocks.resize(kept);
    sectionsRemoved();
    ++m_revision;
    return removed;
}
