#pragma once
// The order in which the Files page lists names: letter case aside, numbers by their value
// ("page2" before "Page10").
class QCollator;

const QCollator &NameOrder();
