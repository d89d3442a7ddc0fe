#include "shell/sidepanel/NameOrder.h"

#include <algorithm>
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
    static const QCollator order = NewNameOrder();
    return order;
}

std::vector<QCollatorSortKey> NameKeys(const QCollator &order, const QStringList &texts)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        keys.push_back(order.sortKey(text));
    return keys;
}

QStringList SortedNames(const QCollator &order, const QStringList &names)
{
    const std::vector<QCollatorSortKey> keys = NameKeys(order, names);
    std::vector<qsizetype> positions(size_t(names.size()));
    std::iota(positions.begin(), positions.end(), 0);
    std::sort(positions.begin(), positions.end(),
              [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype position : positions)
        sorted.append(names[position]);
    return sorted;
}
