/*
 * Carries write failures at the program's end over to the next start. ReportWriteFailure shows a
 * box normally, but during a termination it prints to standard error and holds the request in a
 * process-wide list. KeepEndingReportsForNextStart, meant to be the last step, appends that list
 * to a file in the user folder, one escaped line per message. ShowReportsOfLastEnd reads the file,
 * deletes it and shows each line's message in a warning box.
 */
#include "platform/EndingReports.h"

#include "common/GeneralUtils.h"
#include "platform/StartupGlobals.h"
#include "platform/TerminationSignals.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <utility>

namespace {

// One message a line: the caption, a tab, then the text with backslashes and line feeds escaped.
QByteArray endingReportLine(const PromptRequest &request)
{
    QString text = request.text;
    // Backslashes are doubled before line feeds are escaped, so a text "a\nb" containing a real
    // backslash-n pair and a line feed stays unambiguous: "C:\x", a line feed and "y" become
    // "C:\\x\ny".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    QString caption = request.caption;
    // The caption is not escaped, so its tabs and line feeds become spaces; the first tab on the
    // line then always ends the caption.
    caption.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return (caption + QLatin1Char('\t') + text + QLatin1Char('\n')).toUtf8();
}

QString unescapedReportText(const QString &escaped)
{
    QString text;
    text.reserve(escaped.size());
    for (qsizetype index = 0; index < escaped.size(); ++index) {
        const QChar c = escaped.at(index);
        // A backslash followed by 'n' gives a line feed and one followed by anything else gives
        // that character, so "\\" gives one backslash. A lone backslash at the very end is kept as
        // it is.
        if (c == QLatin1Char('\\') && index + 1 < escaped.size()) {
            const QChar next = escaped.at(++index);
            text += next == QLatin1Char('n') ? QLatin1Char('\n') : next;
        } else {
            text += c;
        }
    }
    return text;
}

QList<PromptRequest> &heldReports()
{
    static QList<PromptRequest> held;
    return held;
}

} // namespace

QString EndingReportsPath()
{
    return Globals().UserFolder + QStringLiteral("unwritten-at-end.txt");
}

void ReportWriteFailure(const PromptRequest &request)
{
    if (!TerminationUnderWay()) {
        ShowPrompt(request);
        return;
    }
    const QByteArray said = (request.caption + QStringLiteral(": ") + request.text).toLocal8Bit();
    // trimmed drops trailing line feeds so each message takes exactly one line on standard error.
    std::fprintf(stderr, "%s\n", said.trimmed().constData());
    std::fflush(stderr);
    heldReports().append(request);
}

void KeepEndingReportsForNextStart()
{
    // Exchanging with an empty list means a second call writes nothing a second time.
    const QList<PromptRequest> held = std::exchange(heldReports(), {});
    if (held.isEmpty())
        return;
    // The user folder may be the very thing that was removed; the next start makes it again anyway.
    QDir().mkpath(Globals().UserFolder);
    QFile kept(EndingReportsPath());
    // Append keeps messages from an earlier end that no start has shown yet; if the file cannot be
    // opened, the held messages are dropped.
    if (!kept.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    for (const PromptRequest &request : held)
        kept.write(endingReportLine(request));
}

void ShowReportsOfLastEnd()
{
    const QString path = EndingReportsPath();
    const std::optional<QByteArray> kept = GeneralUtils::ReadRegularFile(path);
    if (!kept)
        return;
    // The file is removed before any box appears, so each kept message is shown at most once.
    QFile::remove(path);
    for (const QByteArray &line : kept->split('\n')) {
        const QString entry = QString::fromUtf8(line);
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        // Lines without a tab are skipped, including the empty piece after the final line feed.
        if (tab < 0)
            continue;
        ShowPrompt({.text = QStringLiteral("When the program last ended:\n\n") + unescapedReportText(entry.mid(tab + 1)),
                    .caption = entry.left(tab),
                    .icon = PromptIcon::Warning});
    }
}
