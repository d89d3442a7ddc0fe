#pragma once
// The order in which the Files page lists names: letter case aside, numbers by their value
// ("page2" before "Page10").
#include <QCollator>
#include <QStringList>

#include <vector>

// The one collator of the user-interface thread.
const QCollator &NameOrder();
// A collator of that order of its own, for another thread (a collator is not shared across threads).
QCollator NewNameOrder();

// The sort key of each text under Order: many texts sort by comparing their keys' bytes, each
// text looked at once, where comparing the texts themselves looks at each many times.
std::vector<QCollatorSortKey> NameKeys(const QCollator &order, const QStringList &texts);
// The names in that order.
QStringList SortedNames(const QCollator &order, const QStringList &names);
