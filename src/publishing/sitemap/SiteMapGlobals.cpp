/*
 * Holds the identifier lists for the site-map enumerations and the two word lists that show change
 * frequencies. Each list is a function-local static, built on its first call. Every list follows
 * its enumeration's ordinal order, so an enum value cast to int indexes it.
 */
#include "publishing/sitemap/SiteMapGlobals.h"

namespace SiteMapGlobals {

const Tpf0::EnumNames &ChangeFreqTypeNames()
{
    static const Tpf0::EnumNames names{"cfNothing", "cfAlways",  "cfHourly", "cfDaily",
                                       "cfWeekly",  "cfMonthly", "cfYearly", "cfNever"};
    return names;
}

const Tpf0::EnumNames &MapOutputTypeNames()
{
    static const Tpf0::EnumNames names{"moutClipboard", "moutFile", "moutInsert", "moutEditor"};
    return names;
}

const Tpf0::EnumNames &MapOutputFormatNames()
{
    static const Tpf0::EnumNames names{"mfmtList", "mfmtTree", "mfmtParagraph"};
    return names;
}

const Tpf0::EnumNames &MapSpiderTypeNames()
{
    static const Tpf0::EnumNames names{"mstLocal", "mstWebsite"};
    return names;
}

const QStringList &ChangeFreqChoices()
{
    static const QStringList choices{"unspecified", "always",  "hourly", "daily",
                                     "weekly",      "monthly", "yearly", "never"};
    return choices;
}

QString ChangeFreqStatusText(ChangeFreqType frequency)
{
    static const QStringList words{"Nothing", "Always", "Hourly", "Daily", "Weekly", "Monthly", "Yearly", "Never"};
    // value gives an empty string for an ordinal outside the list instead of failing.
    return words.value(int(frequency));
}

} // namespace SiteMapGlobals
