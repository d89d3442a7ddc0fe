#pragma once
// The texts of the Insert Date/Time entries.
#include <QDateTime>
#include <QLocale>
#include <QStringList>

// Six texts of the moment, in this order: "hh:mm AM/PM", "dd/mm/yyyy", "mm/dd/yyyy", the short
// date with the long time, the long date, and "dddd, mmmm d, yyyy, hh:mm AM/PM". "/" and ":"
// stand for the locale's date and time separators; names come from the locale.
QStringList DateTimeEntries(const QDateTime &moment, const QLocale &locale = QLocale::system());
