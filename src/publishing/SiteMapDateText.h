#pragma once
// The W3C date-time text that site-map items carry as their last-modified value.
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The offset from UTC in force in zone at the moment at (daylight saving included), as "+hh:mm" (east of
// UTC) or "-hh:mm"; empty when the offset is 0.
QString GetTimeZoneOffsetText(const QDateTime &at = QDateTime::currentDateTime(),
                              const QTimeZone &zone = QTimeZone::systemTimeZone());
// "yyyy-mm-ddThh:mm:ss" of the moment at in zone, followed by its offset text, or "+00:00" when that is
// empty.
QString FormatW3CDateTime(const QDateTime &at, const QTimeZone &zone = QTimeZone::systemTimeZone());
