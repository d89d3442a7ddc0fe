/*
 * Turns menu captions into display text and shows the "not available yet" message, either from a
 * caption or from a command number through its table caption.
 */
#include "commands/CommandAvailability.h"

#include "commands/CommandTable.h"
#include "platform/PromptService.h"

QString PlainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A doubled "&&" becomes one "&" and its second half is skipped. Any other "&",
            // including a trailing one, is dropped, so "Save && &Quit" becomes "Save & Quit".
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += QLatin1Char('&'), ++i;
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

void ShowNotAvailableYet(const QString &caption)
{
    QString name = PlainCaption(caption).trimmed();
    // "&Open..." becomes "\"Open\" is not available yet.", and a caption that is empty after
    // trimming gets the generic wording.
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    if (name.isEmpty())
        name = QStringLiteral("This command");
    else
        name = QLatin1Char('"') + name + QLatin1Char('"');
    ShowMessage(name + QStringLiteral(" is not available yet."));
}

void ShowNotAvailableYet(int number)
{
    const CommandTable::CommandInfo *command = CommandTable::FindCommand(number);
    // A number missing from the table passes an empty caption and so gets the generic wording.
    ShowNotAvailableYet(command ? QString::fromLatin1(command->caption) : QString());
}
