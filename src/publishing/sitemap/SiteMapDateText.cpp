/*
 * Turns a moment into W3C date-time text for a time zone. GetTimeZoneOffsetText formats only the
 * offset, and FormatW3CDateTime builds a one-off formatter for a single moment.
 * TW3CDateTimeFormatter::Format does the work, keeping two things between calls: the zone's offset
 * for the current quarter hour and the last text it made.
 */
#include "publishing/sitemap/SiteMapDateText.h"

#include <cstdio>
#include <cstdlib>

QString GetTimeZoneOffsetText(const QDateTime &at, const QTimeZone &zone)
{
    // offsetFromUtc counts seconds east of UTC. The sign is kept apart and the size is worked in
    // whole minutes, so -19800 gives 330 minutes and the text "-05:30".
    const int offsetSeconds = zone.offsetFromUtc(at);
    const int minutes = std::abs(offsetSeconds) / 60;
    // An offset of less than one minute either way counts as none.
    if (minutes == 0)
        return {};
    return QStringLiteral("%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString FormatW3CDateTime(const QDateTime &at, const QTimeZone &zone)
{
    return TW3CDateTimeFormatter(zone).Format(at);
}

QString TW3CDateTimeFormatter::Format(const QDateTime &at)
{
    constexpr qint64 secondsPerDay = 86400;
    constexpr qint64 julianDayOfEpoch = 2440588;
    const qint64 utcSeconds = at.toSecsSinceEpoch();
    // A second equal to the one before reuses its text. Negative times never match, since -1 also
    // marks the cache as empty.
    if (utcSeconds >= 0 && utcSeconds == m_lastSecond)
        return m_lastText;
    // Times before the epoch get -1, so each such call looks the offset up again rather than
    // relying on truncating division.
    const qint64 quarterHour = utcSeconds >= 0 ? utcSeconds / 900 : -1;
    if (quarterHour < 0 || quarterHour != m_quarterHour) {
        m_offsetSeconds = m_zone.offsetFromUtc(at);
        m_quarterHour = quarterHour;
    }
    const qint64 local = utcSeconds + m_offsetSeconds;
    // This is floor division, so a local time of -1 falls on day -1 at 23:59:59 rather than on day
    // 0.
    const qint64 days = local >= 0 ? local / secondsPerDay : (local - secondsPerDay + 1) / secondsPerDay;
    const qint64 secondOfDay = local - days * secondsPerDay;
    // Julian day 2440588 is 1970-01-01. For example, UTC 3600 with an offset of 7200 gives local
    // 10800, which is day 0 at 03:00:00.
    const QDate date = QDate::fromJulianDay(julianDayOfEpoch + days);
    const int offsetMinutes = std::abs(m_offsetSeconds) / 60;
    char text[40];
    // The sign is "-" only for an offset of at least one minute west, so a zero offset prints
    // "+00:00". Seconds beyond whole minutes are dropped.
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", date.year(),
                                     date.month(), date.day(), int(secondOfDay / 3600), int(secondOfDay / 60 % 60),
                                     int(secondOfDay % 60), m_offsetSeconds < 0 && offsetMinutes > 0 ? '-' : '+',
                                     offsetMinutes / 60, offsetMinutes % 60);
    m_lastSecond = utcSeconds;
    m_lastText = QString::fromLatin1(text, length);
    return m_lastText;
}
