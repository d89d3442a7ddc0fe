/*
 * Splits tidy's log bytes into lines, then turns them into message rows, a filtered complaint text
 * or the errors window's text; all three use the same splitting.
 */
#include "markup/cleaner/CleanerLog.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Drops every CR and splits at LF, so "a\r\nb\r\n" gives "a" and "b". Only one trailing empty line
// is removed.
QStringList logLines(const QByteArray &log)
{
    QString text = QString::fromUtf8(log);
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Works on the text after any position prefix: 1 for warnings and access notes, 2 for errors, 4
// for config notes, 0 otherwise.
int pictureOfLevel(const QString &text)
{
    if (text.startsWith(QLatin1String("Warning:")) || text.startsWith(QLatin1String("Access:")))
        return 1;
    if (text.startsWith(QLatin1String("Error:")))
        return 2;
    if (text.startsWith(QLatin1String("Config:")))
        return 4;
    return 0;
}

} // namespace

QList<TidyMessageRow> ParseCleanerMessages(const QByteArray &log)
{
    static const QRegularExpression positioned(QStringLiteral("^line (\\d+) column (\\d+) - (.*)$"));
    QList<TidyMessageRow> messages;
    for (const QString &line : logLines(log)) {
        if (line.trimmed().isEmpty())
            break;
        TidyMessageRow row;
        row.text = line;
        if (const QRegularExpressionMatch match = positioned.match(line); match.hasMatch()) {
            row.row = std::max(0, match.captured(1).toInt() - 1);
            row.column = std::max(0, match.captured(2).toInt() - 1);
            row.text = match.captured(3);
        }
        row.picture = pictureOfLevel(row.text);
        messages.append(row);
    }
    return messages;
}

QByteArray CleanerComplaints(const QByteArray &errorOutput)
{
    QByteArray complaints;
    for (const QString &line : logLines(errorOutput)) {
        // Blank lines are skipped here, where ParseCleanerMessages stops at the first one.
        if (line.trimmed().isEmpty() || line == QLatin1String("Config: unknown option: quite"))
            continue;
        complaints += line.toUtf8() + '\n';
    }
    return complaints;
}

QString CleanerErrorsText(const QByteArray &log)
{
    QStringList lines = logLines(log);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String("About HTML Tidy"))) {
            lines = lines.mid(0, i);
            break;
        }
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    lines.prepend(QString());
    lines.prepend(
        QStringLiteral("If errors were detected, they will need to be corrected before the document can be cleaned."));
    lines.prepend(QStringLiteral("Errors or warnings were found when cleaning the document!"));
    return lines.join(QLatin1Char('\n'));
}
