/*
 * Compares an original page with its converted form by counting complete start tags and text words
 * in each. countContent builds the tallies, and lostKeys lists every key whose count fell, in
 * first-seen order. DroppedContent then turns those lists into one sentence.
 */
#include "shell/xhtml/XhtmlContentCheck.h"

#include "common/HtmlEntities.h"
#include "common/HtmlTokenizer.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace {

// How often each element and each word occurs, with the order of their first occurrences.
struct ContentCount {
    QHash<QByteArray, int> elements;
    QList<QByteArray> elementOrder;
    QHash<QByteArray, int> words;
    QList<QByteArray> wordOrder;
};

void countOne(QHash<QByteArray, int> &counts, QList<QByteArray> &order, const QByteArray &key)
{
    // operator[] inserts a missing key as zero, so the post-increment reads zero only on a key's
    // first occurrence, which is when it joins the order.
    if (counts[key]++ == 0)
        order.append(key);
}

ContentCount countContent(const QByteArray &page)
{
    ContentCount count;
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    while (tokenizer.next(token)) {
        if (token.kind == HtmlTokenKind::StartTag && token.complete) {
            // Names are lower-cased, so <P> and <p> count as one element; end tags are not
            // counted.
            const QByteArray name = HtmlTokenizer::toLower(token.tagName());
            if (name != "html" && name != "head" && name != "body")
                countOne(count.elements, count.elementOrder, name);
        } else if (token.kind == HtmlTokenKind::Text) {
            // References are compared as what they stand for: the library writes a bare "&" as
            // "&amp;".
            for (const QByteArray &word : HtmlEntities::decode(token.text()).simplified().split(' '))
                if (!word.isEmpty())
                    countOne(count.words, count.wordOrder, word);
        }
    }
    return count;
}

QList<QByteArray> lostKeys(const QHash<QByteArray, int> &before, const QList<QByteArray> &order,
                           const QHash<QByteArray, int> &after)
{
    QList<QByteArray> lost;
    // A key missing from the converted page reads as zero there. Keys that only the converted page
    // holds, or holds more often, are never reported.
    for (const QByteArray &key : order)
        if (after.value(key) < before.value(key))
            lost.append(key);
    return lost;
}

} // namespace

QString DroppedContent(const QByteArray &original, const QByteArray &converted)
{
    const ContentCount before = countContent(original);
    const ContentCount after = countContent(converted);
    QStringList parts;
    const QList<QByteArray> elements = lostKeys(before.elements, before.elementOrder, after.elements);
    if (!elements.isEmpty()) {
        QStringList names;
        for (const QByteArray &name : elements)
            names << QLatin1Char('<') + QString::fromUtf8(name) + QLatin1Char('>');
        parts << QStringLiteral("the elements ") + names.join(QStringLiteral(", "));
    }
    constexpr qsizetype ListedWords = 8;
    const QList<QByteArray> words = lostKeys(before.words, before.wordOrder, after.words);
    if (!words.isEmpty()) {
        QStringList shown;
        // At most eight lost words are shown; with ten lost, the first eight appear, followed by "
        // ..." inside the closing quote.
        for (qsizetype i = 0; i < words.size() && i < ListedWords; ++i)
            shown << QString::fromUtf8(words.at(i));
        parts << QStringLiteral("the words \"") + shown.join(QLatin1Char(' '))
                     + (words.size() > ListedWords ? QStringLiteral(" ...\"") : QStringLiteral("\""));
    }
    if (parts.isEmpty())
        return {};
    // The parts join with " and ", so lost elements and lost words give one sentence naming both.
    return QStringLiteral("The conversion would drop ") + parts.join(QStringLiteral(" and "))
           + QStringLiteral(" of the page; the page was not converted.");
}
