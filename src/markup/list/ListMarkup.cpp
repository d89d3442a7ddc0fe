/*
 * Builds the list dialog's markup as bytes. StyleChoices keeps static caption and attribute tables
 * for bulleted and numbered lists. BuildList dispatches on the type: ul and ol get a style
 * attribute and an optional lh header, a definition list gets one dt with an empty dd per line,
 * and None gives bare li lines. Every text goes through ByteKeepingText::Encode. BoxLines splits
 * the box text into those lines.
 */
#include "markup/list/ListMarkup.h"

#include "common/ByteKeepingText.h"

namespace ListMarkup {

namespace {

const QByteArray crlf = "\r\n";

QByteArray listItems(const QStringList &lines)
{
    QByteArray items;
    for (const QString &line : lines)
        items += "    <li>" + ByteKeepingText::Encode(line) + "</li>" + crlf;
    return items;
}

QByteArray orderedOrBulleted(const char *tag, const ListOptions &options)
{
    const QList<ListStyle> &styles = StyleChoices(options.type);
    // A style index outside the table adds no type attribute.
    const QByteArray type = options.style >= 0 && options.style < styles.size() ? styles[options.style].attribute
                                                                                : QByteArray();
    QByteArray list = QByteArray("<") + tag + type + '>' + crlf;
    if (!options.header.isEmpty())
        list += "    <lh>" + ByteKeepingText::Encode(options.header) + "</lh>" + crlf;
    // The closing tag has no line break after it. For example, Bulleted with style 3, no header
    // and lines a and b gives <ul type="square">, then <li>a</li> and <li>b</li>, then </ul>.
    return list + listItems(options.lines) + "</" + tag + '>';
}

} // namespace

const QList<ListStyle> &StyleChoices(ListType type)
{
    static const QList<ListStyle> bulleted = {
        {QStringLiteral("Bullet"), {}},
        {QStringLiteral("Circle"), " type=\"circle\""},
        {QStringLiteral("Disk"), " type=\"disk\""},
        {QStringLiteral("Square"), " type=\"square\""},
    };
    static const QList<ListStyle> numbered = {
        {QStringLiteral("1, 2, 3"), " type=\"1\""},    {QStringLiteral("I, II, III"), " type=\"I\""},
        {QStringLiteral("i, ii, iii"), " type=\"i\""}, {QStringLiteral("A, B, C"), " type=\"A\""},
        {QStringLiteral("a, b, c"), " type=\"a\""},
    };
    // Definition and None share this empty table.
    static const QList<ListStyle> none;
    switch (type) {
    case ListType::Bulleted: return bulleted;
    case ListType::Numbered: return numbered;
    default: return none;
    }
}

QByteArray BuildList(const ListOptions &options)
{
    switch (options.type) {
    case ListType::Bulleted: return orderedOrBulleted("ul", options);
    case ListType::Numbered: return orderedOrBulleted("ol", options);
    case ListType::Definition: {
        QByteArray list = "<dl>" + crlf;
        for (const QString &line : options.lines)
            list += "    <dt>" + ByteKeepingText::Encode(line) + "</dt>" + crlf + "    <dd></dd>" + crlf;
        return list + "</dl>";
    }
    case ListType::None: return listItems(options.lines);
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

QStringList BoxLines(const QString &text)
{
    // Without this check, splitting empty text would give one empty line and so one empty item.
    if (text.isEmpty())
        return {};
    QString unified = text;
    // CR LF is turned into LF before splitting; a lone CR stays inside its line.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = unified.split(QLatin1Char('\n'));
    // "a\nb\n" splits into a, b and an empty string, and the last one is dropped, giving a and b.
    // "a\n\n" gives a and an empty line.
    if (unified.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

} // namespace ListMarkup
