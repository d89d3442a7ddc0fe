#pragma once
// Enumerations the site-map generator shares, with the identifiers that stand for them in profile files
// and the words that show them to the user.
#include "common/Tpf0PropertyValues.h"

#include <QStringList>

// How often a page changes.
enum ChangeFreqType { cfNothing, cfAlways, cfHourly, cfDaily, cfWeekly, cfMonthly, cfYearly, cfNever };
// Where the generated map goes.
enum TMapOutputType { moutClipboard, moutFile, moutInsert, moutEditor };
// Layout of the generated map.
enum TMapOutputFormat { mfmtList, mfmtTree, mfmtParagraph };
// Walk a local folder or spider a web site.
enum TMapSpiderType { mstLocal, mstWebsite };

namespace SiteMapGlobals {

// Stored identifiers, in ordinal order.
const Tpf0::EnumNames &ChangeFreqTypeNames();
const Tpf0::EnumNames &MapOutputTypeNames();
const Tpf0::EnumNames &MapOutputFormatNames();
const Tpf0::EnumNames &MapSpiderTypeNames();

// "unspecified", "always", ... "never": the change frequencies in choice lists.
const QStringList &ChangeFreqChoices();
// "Nothing", "Always", ... "Never": a change frequency in the generator's status line.
QString ChangeFreqStatusText(ChangeFreqType frequency);

} // namespace SiteMapGlobals
