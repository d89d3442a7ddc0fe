/*
 * Sets the order the Files page uses for names and ranks texts under a collator, so that sorting
 * many names compares small integers instead of strings. NameRanks sorts the texts' positions once
 * and gives one rank to neighbours the collator holds equal. SortedNames then orders the names by
 * those ranks.
 */
#include "shell/sidepanel/NameOrder.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <numeric>

QCollator NewNameOrder()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

const QCollator &NameOrder()
{
    // Made on the first call and kept; every later call returns this same collator.
    static const QCollator order = NewNameOrder();
    return order;
}

std::vector<int> NameRanks(const QCollator &order, const QStringList &texts)
{
    std::vector<qsizetype> positions(size_t(texts.size()));
    std::iota(positions.begin(), positions.end(), 0);
    std::vector<int> ranks(positions.size(), 0);
    if (positions.empty())
        return ranks;
    std::function<int(qsizetype, qsizetype)> compare;
    std::vector<QCollatorSortKey> keys;
    if (order.locale().language() == QLocale::C) {
        // The C locale's collator compares the texts themselves; its keys would order them otherwise.
        compare = [&](qsizetype a, qsizetype b) { return order.compare(texts[a], texts[b]); };
    } else {
        // Each text's key is made once, so the sort compares ready keys instead of collating the
        // two strings again at every comparison.
        keys.reserve(positions.size());
        for (const QString &text : texts)
            keys.push_back(order.sortKey(text));
        compare = [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]); };
    }
    std::sort(positions.begin(), positions.end(), [&compare](qsizetype a, qsizetype b) { return compare(a, b) < 0; });
    // Sorted neighbours that the collator holds equal keep the same rank, and each difference
    // raises it by one. For example, {"b","A","a"} compared case-insensitively gives the ranks
    // {1,0,0}.
    int rank = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i > 0 && compare(positions[i - 1], positions[i]) != 0)
            ++rank;
        ranks[size_t(positions[i])] = rank;
    }
    return ranks;
}

QStringList SortedNames(const QCollator &order, const QStringList &names)
{
    const std::vector<int> ranks = NameRanks(order, names);
    std::vector<qsizetype> positions(size_t(names.size()));
    std::iota(positions.begin(), positions.end(), 0);
    // The stable sort keeps names of one rank in their given order, so {"b","A","a"} becomes
    // {"A","a","b"}.
    std::stable_sort(positions.begin(), positions.end(),
                     [&ranks](qsizetype a, qsizetype b) { return ranks[size_t(a)] < ranks[size_t(b)]; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype position : positions)
        sorted.append(names[position]);
    return sorted;
}
