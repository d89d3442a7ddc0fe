/*
 * Checks spelling against a hunspell dictionary, and picks out the words of a line of HTML that
 * are worth checking. The speller loads a dictionary only when both its .aff and .dic files exist;
 * without one, isCorrect accepts every word and suggestions returns an empty list. FindSpellWords
 * keeps track of open tags across lines through the insideTag flag, so a caller feeds it a
 * document's lines in order and shares one flag among them.
 */
#include "documents/editor/LiveSpeller.h"

#include <QFile>

#include <hunspell/hunspell.hxx>

LiveSpeller::LiveSpeller(const QString &folder, const QString &language)
{
    const QString aff = folder + QLatin1Char('/') + language + QStringLiteral(".aff");
    const QString dic = folder + QLatin1Char('/') + language + QStringLiteral(".dic");
    // Both files must exist, or m_hunspell stays null and the speller reports no mistakes.
    if (QFile::exists(aff) && QFile::exists(dic))
        m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
}

LiveSpeller::~LiveSpeller() = default;

bool LiveSpeller::isCorrect(const QString &word) const
{
    if (!m_hunspell)
        return true;
    return m_hunspell->spell(word.toStdString());
}

QStringList LiveSpeller::suggestions(const QString &word) const
{
    QStringList result;
    if (!m_hunspell)
        return result;
    for (const std::string &suggestion : m_hunspell->suggest(word.toStdString()))
        result << QString::fromStdString(suggestion);
    return result;
}

QList<SpellWord> FindSpellWords(const QString &line, bool &insideTag)
{
    QList<SpellWord> words;
    const int size = int(line.size());
    int i = 0;
    while (i < size) {
        const QChar c = line.at(i);
        if (insideTag) {
            if (c == QLatin1Char('>'))
                insideTag = false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('<')) {
            insideTag = true;
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // Skip a character reference such as &amp; or &#160;.
            int j = i + 1;
            // Only a name or number closed by a semicolon is skipped whole: "&amp;" skips five
            // characters, while in "&amp x" only the ampersand is skipped and "amp" is then read
            // as a word.
            while (j < size && (line.at(j).isLetterOrNumber() || line.at(j) == QLatin1Char('#')))
                ++j;
            i = (j < size && line.at(j) == QLatin1Char(';')) ? j + 1 : i + 1;
            continue;
        }
        if (!c.isLetter()) {
            ++i;
            continue;
        }
        const int start = i;
        // An apostrophe is kept only when a letter follows it, so "don't" is one word and "dogs'"
        // ends before the apostrophe.
        while (i < size
               && (line.at(i).isLetter()
                   || (line.at(i) == QLatin1Char('\'') && i + 1 < size && line.at(i + 1).isLetter())))
            ++i;
        // Words glued to digits or underscores are identifiers, not prose.
        const bool gluedBefore = start > 0 && (line.at(start - 1).isDigit() || line.at(start - 1) == QLatin1Char('_'));
        // For example, the "h" of "h1" and the "abc" of "x_abc" are left out; the first is
        // followed by a digit and the second comes after an underscore.
        const bool gluedAfter = i < size && (line.at(i).isDigit() || line.at(i) == QLatin1Char('_'));
        if (!gluedBefore && !gluedAfter)
            words.append({start, i - start});
    }
    return words;
}
