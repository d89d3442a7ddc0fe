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

// FormatW3CDateTime for many moments in one zone, as a walk of thousands of files needs: the zone's
// offset is looked up once a quarter hour of time (offsets change only at quarter-hour boundaries),
// the rest is arithmetic.
class TW3CDateTimeFormatter
{
public:
    explicit TW3CDateTimeFormatter(const QTimeZone &zone = QTimeZone::systemTimeZone()) : m_zone(zone) {}
    QString Format(const QDateTime &at);

private:
    QTimeZone m_zone;
    qint64 m_quarterHour = -1; // of the offset below, counted from the epoch; -1: none yet
    int m_offsetSeconds = 0;
    // The last text made: files copied or unpacked together share their times, and so the text.
    qint64 m_lastSecond = -1;
    QString m_lastText;
};
