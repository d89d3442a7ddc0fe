#include "documents/URLLinks.h"

#include "common/ByteKeepingText.h"
#include "common/IniFiles.h"

#include <map>
#include <optional>

namespace {

// Drops spaces and control characters from both ends.
QString trimControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

// n for a key spelled "URL" + n (letter case ignored) with 1 <= n <= count, else 0.
int urlIndex(const QByteArray &key, int count)
{
    if (key.size() < 4 || key.left(3).toLower() != "url")
        return 0;
    const QByteArray digits = key.mid(3);
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok || n < 1 || n > count || QByteArray::number(n) != digits)
        return 0;
    return n;
}

// The links the file holds, as they are loaded: URL1 .. URL<LinkCount> in number order, each
// trimmed of spaces and control characters, the empty ones left out; nothing when LinkCount is 0
// or less.
std::optional<QStringList> storedLinks(const IniDocument &document, const char *section)
{
    const int count = document.readInteger(section, "LinkCount", 0);
    if (count <= 0)
        return std::nullopt;
    // URL1 .. URL<count> in number order, the section read in one pass; only the keys that are
    // there are visited, so a huge LinkCount costs nothing.
    std::map<int, QByteArray> values;
    for (auto &[key, value] : document.entries(section))
        if (const int n = urlIndex(key, count))
            values.emplace(n, std::move(value));
    QStringList urls;
    urls.reserve(qsizetype(values.size()));
    for (const auto &[n, value] : values) {
        const QString url = trimControls(ByteKeepingText::Decode(value));
        if (!url.isEmpty())
            urls.append(url);
    }
    return urls;
}

bool fitsOnOneLine(const QString &url)
{
    return !url.contains(QLatin1Char('\n')) && !url.contains(QLatin1Char('\r'));
}

} // namespace

TURLLinks::~TURLLinks()
{
    SaveLinks();
}

void TURLLinks::SetIniFile(const QString &IniFile)
{
    m_iniFile = IniFile;
    LoadLinks();
}

void TURLLinks::AddLink(const QString &URL)
{
    if (!URL.isEmpty() && !m_links.contains(URL, Qt::CaseInsensitive))
        m_links.append(URL);
}

void TURLLinks::LoadLinks()
{
    m_links.clear();
    if (const std::optional<QStringList> stored = storedLinks(IniFiles::LoadForReading(m_iniFile), kSection))
        m_links = *stored;
    else if (!DefaultWebsite.isEmpty())
        m_links.append(DefaultWebsite);
}

bool TURLLinks::SaveLinks()
{
    if (m_iniFile.isEmpty())
        return true;
    QList<std::pair<QByteArray, QByteArray>> entries;
    entries.reserve(m_links.size() + 1);
    entries.emplaceBack("LinkCount", QByteArray());
    QStringList written;
    for (const QString &url : std::as_const(m_links)) {
        if (!fitsOnOneLine(url))
            continue;
        written.append(url);
        entries.emplaceBack("URL" + QByteArray::number(entries.size()), ByteKeepingText::Encode(url));
    }
    entries.first().second = QByteArray::number(entries.size() - 1);
    return IniFiles::Update(m_iniFile, [&](IniDocument &document) {
        // A file that already gives these links when loaded (one edited by hand, with its own
        // numbering, comments, keys and line ends) is left as it is: an exit where nothing
        // changed writes nothing.
        if (storedLinks(document, kSection).value_or(QStringList()) == written)
            return true;
        return document.replaceSection(kSection, entries);
    });
}
