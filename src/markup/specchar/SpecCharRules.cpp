/*
 * Turns the rule file into character and replacement pairs, one per line, and builds the question
 * text shown for each rule.
 */
#include "markup/specchar/SpecCharRules.h"

#include "common/ByteKeepingText.h"

QList<SpecCharRule> ParseSpecCharRules(const QByteArray &file)
{
    QList<SpecCharRule> rules;
    for (QByteArray line : file.split('\n')) {
        // Dropping a trailing CR lets files with CR LF line ends give the same rules as LF files.
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = ByteKeepingText::Decode(line);
        if (text.isEmpty())
            continue;
        const qsizetype length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
        QString replacement;
        const qsizetype first = text.indexOf(u';');
        const qsizetype second = first < 0 ? -1 : text.indexOf(u';', first + 1);
        // For "é;&eacute;rest", first is 1 and second is 9, so mid(2, 8) gives "&eacute;" with its
        // semicolon.
        if (second >= 0)
            replacement = text.mid(first + 1, second - first);
        rules.append({text.left(length), replacement});
    }
    return rules;
}

QString SpecCharPrompt(const QString &character, const QString &replacement)
{
    return QStringLiteral("The character \"") + character + QStringLiteral("\" should be replaced with \"")
           + replacement + u'"';
}
