/*
 * Builds the UTC-offset text and the full W3C date-time text for a moment in a time zone.
 */
#include "publishing/SiteMapDateText.h"

#include <cstdlib>

QString GetTimeZoneOffsetText(const QDateTime &at, const QTimeZone &zone)
{
    const int offsetSeconds = zone.offsetFromUtc(at);
    // Seconds below a whole minute are dropped, e.g. -19800 s gives 330 minutes, printed as
    // -05:30.
    const int minutes = std::abs(offsetSeconds) / 60;
    if (minutes == 0)
        return {};
    return QStringLiteral("%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString FormatW3CDateTime(const QDateTime &at, const QTimeZone &zone)
{
    const QString offset = GetTimeZoneOffsetText(at, zone);
    return at.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
        + (offset.isEmpty() ? QStringLiteral("+00:00") : offset);
}
