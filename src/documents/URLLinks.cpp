#include "documents/URLLinks.h"

#include "common/ByteKeepingText.h"
#include "common/IniFiles.h"

#include <map>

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

// The section holds exactly these keys, with these values.
bool saysTheSame(const IniSection &section, const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    if (section.keyCount() != entries.size())
        return false;
    for (const auto &[key, value] : entries)
        if (section.value(key) != value)
            return false;
    return true;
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
    const IniDocument document = IniFiles::LoadForReading(m_iniFile);
    // Read in one pass: looking each key up in the document would search the section for each.
    const IniSection links = document.section(kSection);
    const int count = links.readInteger("LinkCount", 0);
    if (count > 0) {
        // URL1 .. URL<count> in number order; only the keys that are there are visited, so a
        // huge LinkCount costs nothing.
        std::map<int, QByteArray> keys;
        for (const QByteArray &key : document.keyNames(kSection))
            if (const int n = urlIndex(key, count))
                keys.emplace(n, key);
        for (const auto &[n, key] : keys) {
            const QString url = trimControls(links.readString(key, {}));
            if (!url.isEmpty())
                m_links.append(url);
        }
    } else if (!DefaultWebsite.isEmpty()) {
        m_links.append(DefaultWebsite);
    }
}

bool TURLLinks::SaveLinks()
{
    if (m_iniFile.isEmpty())
        return true;
    QList<std::pair<QByteArray, QByteArray>> entries;
    entries.reserve(m_links.size() + 1);
    entries.emplaceBack("LinkCount", QByteArray());
    for (const QString &url : std::as_const(m_links))
        if (fitsOnOneLine(url))
            entries.emplaceBack("URL" + QByteArray::number(entries.size()), ByteKeepingText::Encode(url));
    entries.first().second = QByteArray::number(entries.size() - 1);
    return IniFiles::Update(m_iniFile, [&entries](IniDocument &document) {
        // A file that already says these links (one edited by hand, with its own comments and
        // line ends) is left as it is.
        if (saysTheSame(document.section(kSection), entries))
            return true;
        return document.replaceSection(kSection, entries);
    });
}
