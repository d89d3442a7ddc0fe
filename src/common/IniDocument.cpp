#include "common/IniDocument.h"

#include "common/ByteKeepingText.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
// The line ends every line shares.
const QByteArray iniCrLfEnd("\r\n");
const QByteArray iniLfEnd("\n");

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::optional<QString> decodeStrictUtf8(const QByteArray &bytes)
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

bool asciiEqualIgnoringCase(const QByteArray &a, const QByteArray &b)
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
bool namesEqual(const QByteArray &a, const QByteArray &b)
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
QByteArray matchingForm(const QByteArray &name)
{
    if (isAscii(name))
        return 'a' + asciiLowered(name);
    if (const std::optional<QString> wide = decodeStrictUtf8(name)) {
        QList<uint> folded = wide->toUcs4();
        for (uint &c : folded)
            c = QChar::toCaseFolded(char32_t(c));
        return 'u' + QString::fromUcs4(reinterpret_cast<const char32_t *>(folded.constData()), folded.size()).toUtf8();
    }
    return 'b' + asciiLowered(name);
}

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

IniDocument::Line IniDocument::classify(const QByteArray &text, const QByteArray &end)
{
    Line line;
    line.text = text;
    line.end = end;
    // Views until a name is kept: a big file is millions of lines.
    const QByteArrayView trimmed = QByteArrayView(text).trimmed();
    if (trimmed.isEmpty()) {
        line.kind = LineKind::Blank;
    } else if (trimmed.startsWith(';')) {
        line.kind = LineKind::Comment;
    } else if (trimmed.startsWith('[') && trimmed.contains(']')) {
        line.kind = LineKind::Section;
        line.name = trimmed.sliced(1, trimmed.indexOf(']') - 1).trimmed().toByteArray();
    } else if (const qsizetype equals = trimmed.indexOf('='); equals > 0) {
        line.kind = LineKind::Key;
        line.name = trimmed.first(equals).trimmed().toByteArray();
    }
    return line;
}

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    qsizetype start = 0;
    if (bytes.startsWith(kByteOrderMark)) {
        document.m_byteOrderMark = kByteOrderMark;
        start = kByteOrderMark.size();
    }
    const qsizetype firstBreak = bytes.indexOf('\n', start);
    if (firstBreak >= 0)
        document.m_newline = (firstBreak > start && bytes.at(firstBreak - 1) == '\r') ? "\r\n" : "\n";
    // One allocation for the lines of a big file rather than a copy of them at each growth.
    document.m_lines.reserve(bytes.count('\n') + 1);
    while (start < bytes.size()) {
        const qsizetype lineFeed = bytes.indexOf('\n', start);
        if (lineFeed < 0) {
            document.m_lines.append(classify(bytes.mid(start), {}));
            break;
        }
        const bool crlf = lineFeed > start && bytes.at(lineFeed - 1) == '\r';
        const qsizetype textEnd = crlf ? lineFeed - 1 : lineFeed;
        document.m_lines.append(classify(bytes.mid(start, textEnd - start), crlf ? iniCrLfEnd : iniLfEnd));
        start = lineFeed + 1;
    }
    return document;
}

QByteArray IniDocument::toBytes() const
{
    qsizetype size = m_byteOrderMark.size();
    for (const Line &line : m_lines)
        size += line.text.size() + line.end.size();
    QByteArray bytes;
    bytes.reserve(size);
    bytes += m_byteOrderMark;
    for (const Line &line : m_lines) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

bool IniDocument::isWellFormed() const
{
    bool inSection = false;
    for (const Line &line : m_lines) {
        switch (line.kind) {
        case LineKind::Blank:
        case LineKind::Comment: break;
        case LineKind::Section: inSection = true; break;
        case LineKind::Key:
            if (!inSection)
                return false;
            break;
        case LineKind::Other: return false;
        }
    }
    return true;
}

const QList<qsizetype> &IniDocument::sectionHeaders() const
{
    if (!m_sectionHeadersKnown) {
        m_sectionHeaders.clear();
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == LineKind::Section)
                m_sectionHeaders.append(i);
        m_sectionHeadersKnown = true;
    }
    return m_sectionHeaders;
}

std::optional<IniDocument::Range> IniDocument::findSection(const QByteArray &section, qsizetype from) const
{
    const QByteArray wanted = section.trimmed();
    const QList<qsizetype> &headers = sectionHeaders();
    for (qsizetype h = 0; h < headers.size(); ++h) {
        const qsizetype i = headers[h];
        if (i < from || !namesEqual(m_lines[i].name, wanted))
            continue;
        return Range{i, h + 1 < headers.size() ? headers[h + 1] : m_lines.size()};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniDocument::findKey(const Range &range, const QByteArray &key) const
{
    const QByteArray wanted = key.trimmed();
    for (qsizetype i = range.header + 1; i < range.end; ++i)
        if (m_lines[i].kind == LineKind::Key && namesEqual(m_lines[i].name, wanted))
            return i;
    return std::nullopt;
}

QList<QByteArray> IniDocument::distinctNames(LineKind kind, qsizetype from, qsizetype to) const
{
    QList<QByteArray> names;
    QSet<QByteArray> seen;
    for (qsizetype i = from; i < to; ++i) {
        const Line &line = m_lines[i];
        if (line.kind != kind)
            continue;
        const qsizetype before = seen.size();
        seen.insert(matchingForm(line.name));
        if (seen.size() != before)
            names.append(line.name);
    }
    return names;
}

QList<QByteArray> IniDocument::sectionNames() const
{
    return distinctNames(LineKind::Section, 0, m_lines.size());
}

bool IniDocument::hasSection(const QByteArray &section) const
{
    return findSection(section).has_value();
}

QList<QByteArray> IniDocument::keyNames(const QByteArray &section) const
{
    const std::optional<Range> range = findSection(section);
    return range ? distinctNames(LineKind::Key, range->header + 1, range->end) : QList<QByteArray>();
}

std::optional<QByteArray> IniDocument::value(const QByteArray &section, const QByteArray &key) const
{
    const std::optional<Range> range = findSection(section);
    if (!range)
        return std::nullopt;
    const std::optional<qsizetype> index = findKey(*range, key);
    if (!index)
        return std::nullopt;
    return valueOf(m_lines[*index]);
}

QByteArray IniDocument::valueOf(const Line &line)
{
    return unquote(line.text.mid(line.text.indexOf('=') + 1).trimmed());
}

IniSection IniDocument::section(const QByteArray &section) const
{
    IniSection read;
    const std::optional<Range> range = findSection(section);
    if (!range)
        return read;
    for (qsizetype i = range->header + 1; i < range->end; ++i)
        if (m_lines[i].kind == LineKind::Key) {
            const QByteArray name = matchingForm(m_lines[i].name);
            if (!read.m_values.contains(name))
                read.m_values.insert(name, valueOf(m_lines[i]));
        }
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

void IniDocument::insertLine(qsizetype index, const QByteArray &text)
{
    // A last line without a line end gets one before anything follows it.
    if (index == m_lines.size() && !m_lines.isEmpty() && m_lines.back().end.isEmpty())
        m_lines.back().end = m_newline;
    m_lines.insert(index, classify(text, m_newline));
    m_sectionHeadersKnown = false;
    ++m_revision;
}

bool IniDocument::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray sectionName = section.trimmed();
    const QByteArray keyName = key.trimmed();
    if (hasLineBreak(value))
        return false;
    const QByteArray stored = needsQuotes(value) ? '"' + value + '"' : value;

    // A line that is there keeps its name as written (a file edited by hand may hold names this
    // class would not write, "[x" or a lone CR); only the names of new lines must be storable.
    const std::optional<Range> range = findSection(sectionName);
    if (range) {
        if (const std::optional<qsizetype> index = findKey(*range, keyName)) {
            const QByteArray &text = m_lines.at(*index).text;
            const QByteArray changed = text.left(text.indexOf('=') + 1) + stored;
            // The same value again changes nothing (and copies no lines shared with another
            // document).
            if (changed != text) {
                m_lines[*index].text = changed;
                ++m_revision;
            }
            return true;
        }
    }
    if (!isStorableKey(keyName) || (!range && !isStorableSection(sectionName)))
        return false;
    if (!range) {
        addSection(sectionName);
        insertLine(m_lines.size(), keyName + '=' + stored);
        return true;
    }
    // After the section's last entry, so blank lines and comments that lead into the next
    // section stay in front of it.
    qsizetype after = range->header;
    for (qsizetype i = range->header + 1; i < range->end; ++i)
        if (m_lines[i].kind == LineKind::Key || m_lines[i].kind == LineKind::Other)
            after = i;
    insertLine(after + 1, keyName + '=' + stored);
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
        insertLine(m_lines.size(), '[' + sectionName + ']');
    return true;
}

bool IniDocument::removeKey(const QByteArray &section, const QByteArray &key)
{
    const std::optional<Range> range = findSection(section);
    if (!range)
        return false;
    const QByteArray wanted = key.trimmed();
    bool removed = false;
    for (qsizetype i = range->end - 1; i > range->header; --i) {
        if (m_lines[i].kind == LineKind::Key && namesEqual(m_lines[i].name, wanted)) {
            m_lines.removeAt(i);
            removed = true;
        }
    }
    m_revision += removed ? 1 : 0;
    m_sectionHeadersKnown = m_sectionHeadersKnown && !removed;
    return removed;
}

bool IniDocument::removeSection(const QByteArray &section)
{
    bool removed = false;
    qsizetype from = 0;
    while (const std::optional<Range> range = findSection(section, from)) {
        m_lines.remove(range->header, range->end - range->header);
        m_sectionHeadersKnown = false;
        from = range->header;
        removed = true;
    }
    m_revision += removed ? 1 : 0;
    return removed;
}
