/*
 * Answers tag queries by passing text through THtmlParser. NormalizeTagLines lists the parser's
 * tags one per line, GetTagLines keeps the lines of one tag name, and ExtractAttributes pulls the
 * values out of them. Answers with several values are joined with CR LF. The file variants read
 * the bytes first and then run the same text query on them.
 */
#include "common/HtmlTagQueries.h"

#include "common/GeneralUtils.h"

#include <QBuffer>

namespace HTMLParser {

namespace {

const QByteArray lineBreak = "\r\n";

QList<QByteArray> tagAttributeValues(const QByteArray &text, const QByteArray &tagName, const QByteArray &attributeName)
{
    QList<QByteArray> values;
    const QByteArray lines = GetTagLines(tagName, text);
    // When no line matches, the parser is not run and the list stays empty.
    if (!lines.isEmpty())
        THtmlParser().ExtractAttributes(attributeName, false, values, lines);
    return values;
}

QByteArray bodyBackground(const QByteArray &text)
{
    const QList<QByteArray> values = tagAttributeValues(text, "BODY", "BACKGROUND");
    return values.isEmpty() ? QByteArray() : values.first();
}

// Out = Query (the file's bytes); Out stays empty when the file cannot be read.
template <typename Query>
bool answerFromFile(const QString &fileName, QByteArray &out, QString *error, Query query)
{
    out.clear();
    QByteArray text;
    if (!GeneralUtils::ReadFileText(fileName, text, error))
        return false;
    out = query(text);
    return true;
}

QByteArray documentDependencies(const QByteArray &text)
{
    // The LF follows even when there is no background, so in that case the result starts with an
    // empty line.
    QByteArray result = bodyBackground(text) + '\n';
    for (const QByteArray &source : tagAttributeValues(text, "img", "src"))
        result += source + lineBreak;
    for (const QByteArray &background : tagAttributeValues(text, "td", "background"))
        result += background + lineBreak;
    return result;
}

} // namespace

bool LoadParserText(THtmlParser &parser, const QByteArray &text)
{
    // QBuffer needs a non-const array, so the text is copied. Both the buffer and the copy exist
    // only during this call.
    QByteArray bytes = text;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    parser.LoadFromStream(stream);
    return true;
}

QByteArray NormalizeTagLines(const QByteArray &text)
{
    THtmlParser parser;
    LoadParserText(parser, text);
    QList<QByteArray> tags;
    parser.ListAttributeTags(tags);
    // CR LF first joins the tags. It is then replaced, together with the CR LF breaks inside tags,
    // so each join becomes one blank, and "> " later turns each join back into a line break. For
    // the tags "<a\r\nhref=x>" and "<b>", the text becomes "<a href=x> <b>" and then "<a
    // href=x>\n<b>".
    QByteArray lines = tags.join(lineBreak);
    lines.replace(lineBreak, " ");
    while (lines.contains("  "))
        lines.replace("  ", " ");
    return lines.replace("> ", ">\n").replace("< ", "<");
}

QByteArray GetTagLines(const QByteArray &tagName, const QByteArray &text)
{
    // Both sides are upper-cased, so the tag name matches in any case.
    const QByteArray prefix = '<' + tagName.toUpper();
    QList<QByteArray> matching;
    for (const QByteArray &line : NormalizeTagLines(text).split('\n')) {
        if (line.toUpper().startsWith(prefix))
            matching << line;
    }
    return matching.join('\n');
}

QByteArray GetTagAttributeValues(const QByteArray &text, const QByteArray &tagName, const QByteArray &attributeName)
{
    return tagAttributeValues(text, tagName, attributeName).join(lineBreak);
}

QByteArray GetAnchorNames(const QByteArray &text)
{
    return GetTagAttributeValues(text, "A", "name");
}

bool GetAnchorNamesFromFile(const QString &fileName, QByteArray &names, QString *error)
{
    return answerFromFile(fileName, names, error, GetAnchorNames);
}

QByteArray GetAttributeValues(const QByteArray &text, const QByteArray &attributeName)
{
    QList<QByteArray> attributes;
    // Unlike GetTagAttributeValues, this reads the whole text rather than the normalized tag
    // lines.
    THtmlParser().ExtractAttributes(attributeName, true, attributes, text);
    return attributes.join(lineBreak);
}

bool GetBodyBackground(const QString &fileName, QByteArray &background, QString *error)
{
    return answerFromFile(fileName, background, error, bodyBackground);
}

bool GetDocumentDependencies(const QString &fileName, QByteArray &result, QString *error)
{
    return answerFromFile(fileName, result, error, documentDependencies);
}

} // namespace HTMLParser
