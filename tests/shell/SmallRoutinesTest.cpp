/*
 * Checks two small shell routines against fixed inputs. LinesAsTableStart turns clipboard text
 * into the opening of a table with one row per line, and DateTimeEntries gives six texts for one
 * moment, formatted for a locale.
 */
#include "shell/DateTimeEntries.h"
#include "shell/PasteLinesAsTable.h"

#include <gtest/gtest.h>

TEST(PasteLinesAsTable, EveryNonEmptyLineBecomesARowWithoutLineBreaks)
{
    struct Case {
        QByteArray clipboard;
        QByteArray expected;
    };
    // CRLF, a lone LF and a lone CR each end a line. Empty lines give no row, but a line holding
    // only a space is kept as a row. The result never has a closing table tag, so empty input
    // gives just "<table>".
    const Case cases[] = {
        {"a\r\n\r\nb", "<table><tr><td>a</td></tr><tr><td>b</td></tr>"},
        {"a\nb\n", "<table><tr><td>a</td></tr><tr><td>b</td></tr>"},
        {"one\rtwo", "<table><tr><td>one</td></tr><tr><td>two</td></tr>"},
        {"", "<table>"},
        {" ", "<table><tr><td> </td></tr>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinesAsTableStart(c.clipboard), c.expected) << c.clipboard.constData();
}

TEST(DateTimeEntries, SixTextsOfTheMomentInTheirOrder)
{
    // Day 5 and month 3 differ, so the two orders can be told apart: entry 1 puts the day first
    // and entry 2 the month first.
    const QDateTime moment(QDate(2024, 3, 5), QTime(15, 7, 9));
    const QStringList entries = DateTimeEntries(moment, QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0], QStringLiteral("03:07 PM"));
    EXPECT_EQ(entries[1], QStringLiteral("05/03/2024"));
    EXPECT_EQ(entries[2], QStringLiteral("03/05/2024"));
    EXPECT_EQ(entries[3], QStringLiteral("3/5/24 3:07:09 PM"));
    EXPECT_EQ(entries[4], QStringLiteral("Tuesday, March 5, 2024"));
    EXPECT_EQ(entries[5], QStringLiteral("Tuesday, March 5, 2024, 03:07 PM"));

    // Another locale's separators and names.
    const QStringList german = DateTimeEntries(moment, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german[1], QStringLiteral("05.03.2024"));
    // The month name comes from the locale, but the words keep the English order, with the day
    // after the month.
    EXPECT_TRUE(german[5].startsWith(QStringLiteral("Dienstag, März 5, 2024, 03:07"))) << german[5].toStdString();
}
