// The INI document and the INI helpers on files: a text reads back byte for byte; a section read
// into a table finds the same value for every key, and as many keys, as the document; every value read
// can be written again (unless it holds a line break, which no line can), and reading after the
// write gives exactly the values written and leaves every other value as it was.
#include "FuzzChecks.h"

#include "common/IniDocument.h"
#include "common/IniFiles.h"
#include "common/IniUnit.h"

#include <vector>

namespace FuzzChecks {

namespace {

struct Entry {
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

std::vector<Entry> entries(const IniDocument &document)
{
    std::vector<Entry> all;
    for (const QByteArray &section : document.sectionNames())
        for (const QByteArray &key : document.keyNames(section))
            all.push_back({section, key, document.value(section, key).value_or(QByteArray())});
    return all;
}

// A value that is there can take any value that stands on one line, whatever its names.
bool writable(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n');
}

// A value of another shape than the one read: blanks or quotes at its ends, or nothing.
QByteArray otherValue(const QByteArray &value, size_t index)
{
    switch (index % 4) {
    case 0: return ' ' + value + '"';
    case 1: return '\'' + value + '\'';
    case 2: return {};
    default: return '"' + value + "\" ";
    }
}

// Every entry reads as expected in the text, the changed one with its new value.
QString compare(const QByteArray &text, const std::vector<Entry> &expected, const char *after)
{
    const IniDocument reread = IniDocument::fromBytes(text);
    for (const Entry &entry : expected) {
        const std::optional<QByteArray> value = reread.value(entry.section, entry.key);
        if (value != entry.value)
            return QStringLiteral("after %1, [%2] %3 reads \"%4\" instead of \"%5\"")
                .arg(QLatin1String(after), QString::fromLatin1(entry.section), QString::fromLatin1(entry.key),
                     QString::fromLatin1(value.value_or("(missing)")), QString::fromLatin1(entry.value));
    }
    return {};
}

QString documentViolation(const QByteArray &bytes, const std::vector<Entry> &read)
{
    const IniDocument document = IniDocument::fromBytes(bytes);
    if (document.toBytes() != bytes)
        return QStringLiteral("the text does not read back byte for byte");
    for (const QByteArray &sectionName : document.sectionNames()) {
        const IniSection section = document.section(sectionName);
        if (section.keyCount() != document.keyNames(sectionName).size())
            return QStringLiteral("a section read into a table counts another number of keys");
    }
    for (const Entry &entry : read)
        if (document.section(entry.section).value(entry.key) != entry.value)
            return QStringLiteral("a section read into a table gives another value than the document");

    // The same values written over themselves.
    IniDocument same = document;
    for (const Entry &entry : read) {
        const IniDocument before = same;
        const bool written = same.setValue(entry.section, entry.key, entry.value);
        if (!written && same.toBytes() != before.toBytes())
            return QStringLiteral("a refused write changed the text");
        if (!written && writable(entry.value))
            return QStringLiteral("a value read cannot be written back");
    }
    if (QString wrong = compare(same.toBytes(), read, "writing every value over itself"); !wrong.isEmpty())
        return wrong;

    // Each value changed in turn (the first few: every change reads every value again).
    constexpr size_t limit = 16;
    for (size_t i = 0; i < read.size() && i < limit; ++i) {
        const QByteArray value = otherValue(read[i].value, i);
        if (!writable(value))
            continue;
        IniDocument changed = document;
        if (!changed.setValue(read[i].section, read[i].key, value))
            return QStringLiteral("a new value cannot be written");
        std::vector<Entry> expected = read;
        expected[i].value = value;
        if (QString wrong = compare(changed.toBytes(), expected, "a change"); !wrong.isEmpty())
            return wrong;
    }
    return {};
}

bool isUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QString fileViolation(const QByteArray &bytes, const std::vector<Entry> &read)
{
    const QString path = ScratchFolder() + QStringLiteral("/fuzz.ini");
    if (!IniFiles::SaveBytes(path, bytes))
        return {};
    // The helpers take names as text: only names that are text can be reached through them.
    constexpr size_t limit = 4;
    for (size_t i = 0; i < read.size() && i < limit; ++i) {
        const Entry &entry = read[i];
        if (!isUtf8(entry.section) || !isUtf8(entry.key))
            continue;
        const QString section = QString::fromUtf8(entry.section);
        const QString key = QString::fromUtf8(entry.key);
        const QByteArray fallback("\x01");
        const QByteArray expected = entry.value.isEmpty() ? fallback : entry.value;
        if (Ini_Unit::IniReadBytes(path, section, key, fallback) != expected)
            return QStringLiteral("the file helpers read another value than the document");
        if (Ini_Unit::IniReadInteger(path, section, key, -7) != ParseIniInteger(entry.value).value_or(-7))
            return QStringLiteral("the file helpers read another number than the document");

        const QByteArray value = otherValue(entry.value, i);
        if (!writable(value))
            continue;
        if (!Ini_Unit::IniWriteBytes(path, section, key, value))
            return QStringLiteral("the file helpers cannot write a new value");
        std::vector<Entry> expectedAll = read;
        expectedAll[i].value = value;
        if (QString wrong = compare(IniFiles::ReadBytes(path).value_or(QByteArray()), expectedAll, "a file write");
            !wrong.isEmpty())
            return wrong;
        if (!IniFiles::SaveBytes(path, bytes))
            return {};
    }
    return {};
}

} // namespace

QString IniViolation(QByteArrayView input)
{
    const QByteArray bytes = input.toByteArray();
    const std::vector<Entry> read = entries(IniDocument::fromBytes(bytes));
    if (QString wrong = documentViolation(bytes, read); !wrong.isEmpty())
        return wrong;
    return fileViolation(bytes, read);
}

} // namespace FuzzChecks
