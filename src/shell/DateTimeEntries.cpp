#include "shell/DateTimeEntries.h"

namespace {

// The first character of the format that is neither a letter nor a blank nor a quote.
QChar separatorOf(const QString &format, QChar fallback)
{
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    return fallback;
}

// The long time without a time zone: hours, minutes, seconds and the AM/PM mark.
QString longTime(const QTime &time, const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

} // namespace

QStringList DateTimeEntries(const QDateTime &moment, const QLocale &locale)
{
    const QString d = separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    const QString t = separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    const QDate date = moment.date();
    const QTime time = moment.time();
    return {
        locale.toString(time, QStringLiteral("hh") + t + QStringLiteral("mm AP")),
        locale.toString(date, QStringLiteral("dd") + d + QStringLiteral("MM") + d + QStringLiteral("yyyy")),
        locale.toString(date, QStringLiteral("MM") + d + QStringLiteral("dd") + d + QStringLiteral("yyyy")),
        locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + longTime(time, locale),
        locale.toString(date, QLocale::LongFormat),
        locale.toString(moment, QStringLiteral("dddd, MMMM d, yyyy, hh") + t + QStringLiteral("mm AP")),
    };
}
