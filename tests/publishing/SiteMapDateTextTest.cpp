/*
 * Checks the two date texts a site map uses: the zone offset on its own, and the full W3C
 * date-time, either in a given zone or in the system zone. Each table case pairs a UTC moment with
 * a named zone, so what is compared is the offset in force on that date, daylight saving included.
 */
#include "publishing/sitemap/SiteMapDateText.h"

#include <gtest/gtest.h>

namespace {

// A moment given in UTC, independent of the machine's zone.
QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

} // namespace

TEST(SiteMapDateText, OffsetsAndW3CText)
{
    const struct {
        const char *zone;
        QDateTime at;
        const char *offset;
        const char *text;
    } cases[] = {
        {"Asia/Kolkata", utc(2024, 1, 15, 12, 0), "+05:30", "2024-01-15T17:30:00+05:30"},
        {"America/New_York", utc(2024, 1, 15, 12, 0), "-05:00", "2024-01-15T07:00:00-05:00"},
        {"UTC", utc(2024, 1, 15, 12, 0), "", "2024-01-15T12:00:00+00:00"},
        {"America/St_Johns", utc(2024, 1, 15, 12, 0), "-03:30", "2024-01-15T08:30:00-03:30"},
        // The offset in force at that moment, daylight saving included.
        {"America/New_York", utc(2024, 7, 15, 12, 0), "-04:00", "2024-07-15T08:00:00-04:00"},
        {"Europe/Berlin", utc(2023, 8, 1, 22, 30), "+02:00", "2023-08-02T00:30:00+02:00"},
        {"Europe/London", utc(2024, 7, 1, 9, 5), "+01:00", "2024-07-01T10:05:00+01:00"},
        {"Europe/London", utc(2024, 12, 31, 23, 59), "", "2024-12-31T23:59:00+00:00"},
    };
    // A zero offset gives an empty offset text, yet the full text still ends in "+00:00". Berlin:
    // 22:30 UTC on 1 August plus two hours falls on 2 August.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid());
        EXPECT_EQ(GetTimeZoneOffsetText(c.at, zone), c.offset);
        EXPECT_EQ(FormatW3CDateTime(c.at, zone), c.text);
    }
}

TEST(SiteMapDateText, LocalTimesUseTheSystemZone)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = FormatW3CDateTime(now);
    EXPECT_TRUE(text.startsWith(now.toString("yyyy-MM-dd'T'HH:mm:ss"))) << text.toStdString();
    // 19 characters for the date and time plus 6 for a "+hh:mm" offset.
    EXPECT_EQ(text.size(), 25);
}
