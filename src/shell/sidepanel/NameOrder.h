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

// The rank of each text under Order: texts that Order holds equal share a rank, and one that comes
// before another has the lower. Many texts sort by comparing their ranks, each text looked at a
// few times, where comparing the texts themselves looks at each many times. The ranks agree with
// Order's compare() in every locale (in the C locale the collator's keys do not: they keep letter
// case apart where its comparison does not).
std::vector<int> NameRanks(const QCollator &order, const QStringList &texts);
// The names in that order.
QStringList SortedNames(const QCollator &order, const QStringList &names);
