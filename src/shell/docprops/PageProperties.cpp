/*
 * Reads the title element and the first body tag from a page's text and writes them back changed.
 * ReadPageSource keeps the body's attributes as "name=value" lines and reads the colours and the
 * background from them. RewritePage hands those lines to BuildBodyTag, which sets the new values
 * in place. It then replaces the old title element and body tag by text search, so the rest of the
 * page is left as it was.
 */
#include "shell/docprops/PageProperties.h"

#include "common/GeneralUtils.h"
#include "common/HtmlTagQueries.h"
#include "common/HtmlUtils.h"
#include "common/StringUtils.h"
#include "platform/StartupGlobals.h"
#include "shell/newdocument/QuickStartPage.h"

#include <QFileInfo>
#include <QHash>

namespace {

const QByteArray pageLineEnd = "\r\n";

QByteArray attributeName(const QByteArray &line)
{
    // The text before the first "=", trimmed; a line without "=" is its own name.
    const qsizetype eq = line.indexOf('=');
    return (eq < 0 ? line : line.left(eq)).trimmed();
}

QByteArray attributeValue(const QByteArray &line)
{
    // Everything after the first "=", not trimmed; empty when there is no "=".
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.mid(eq + 1);
}

bool hexPair(const QByteArray &text, qsizetype from, int &value)
{
    bool ok = false;
    value = text.mid(from, 2).toInt(&ok, 16);
    return ok;
}

// Sets Name to Value in the list: every line of that name is replaced; when none is, the line is
// appended. An empty Value removes the lines instead.
void setAttribute(QList<QByteArray> &lines, const QByteArray &name, const QByteArray &value, bool removeWhenEmpty)
{
    const QByteArray upper = name.toUpper();
    bool matched = false;
    // Walked backwards so that removeAt does not shift lines still to be visited. Names match
    // without regard to case, and a replaced line takes Name's own spelling.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (attributeName(lines[i]).toUpper() != upper)
            continue;
        matched = true;
        if (removeWhenEmpty && value.isEmpty())
            lines.removeAt(i);
        else
            lines[i] = name + "=" + value;
    }
    if (!matched && !(removeWhenEmpty && value.isEmpty()))
        lines << name + "=" + value;
}

} // namespace

bool ParseBodyColorAttribute(const QByteArray &value, QColor &color)
{
    const QByteArray digits = QByteArray(value).replace("#", "").trimmed();
    int red = 0, green = 0, blue = 0;
    bool ok = !digits.isEmpty();
    // A single digit reads no pair and falls through to the name check; "red" fails at its first
    // pair "re" and falls through as well.
    if (ok && digits.size() > 1)
        ok = hexPair(digits, 0, red);
    if (ok && digits.size() > 3)
        ok = hexPair(digits, 2, green);
    if (ok && digits.size() > 5)
        ok = hexPair(digits, 4, blue);
    if (ok && digits.size() > 1) {
        color = QColor(red, green, blue);
        return true;
    }
    const QString name = QString::fromLatin1(value.trimmed());
    // A value starting with "#" is never taken as a colour name.
    if (QColor::isValidColorName(name) && !name.startsWith(QLatin1Char('#'))) {
        color = QColor::fromString(name);
        return true;
    }
    return false;
}

PageSource ReadPageSource(const QByteArray &page)
{
    PageSource source;
    // Searched in an uppercase copy for matching without regard to case; the positions hold in the
    // original because toUpper keeps the byte length.
    const QByteArray upper = page.toUpper();
    const qsizetype start = upper.indexOf("<TITLE");
    const qsizetype end = upper.indexOf("</TITLE>");
    // 8 is the length of "</TITLE>", so the element runs through its closing tag.
    if (start >= 0 && end >= 0 && end + 8 > start) {
        source.titleElement = page.mid(start, end + 8 - start);
        source.title = StringUtils::StripTags(source.titleElement).replace(pageLineEnd, "");
    }

    // The first body tag is the one rewritten, so its attributes are the ones read; a page that
    // repeats the tag would otherwise get every attribute twice.
    for (const QByteArray &tag : HTMLParser::GetTagLines("BODY", page).split('\n')) {
        if (tag.isEmpty())
            continue;
        for (const QByteArray &line : HTMLParser::GetAttributeValues(tag, {}).split('\n')) {
            QByteArray attribute = line.trimmed();
            if (!attribute.contains('='))
                continue;
            // The tag reader takes the quotes of a single-quoted value along; they are dropped
            // here so that the value is written back quoted once.
            const QByteArray value = attributeValue(attribute);
            // For example, "alt='x y'" becomes "alt=x y".
            if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\''))
                attribute = attributeName(attribute) + '=' + value.mid(1, value.size() - 2);
            source.bodyAttributes << attribute;
        }
        break;
    }

    // A colour that cannot be parsed keeps its PageColors default; when a name repeats, the last
    // readable value wins.
    const QHash<QByteArray, QColor *> colorOf{{"BGCOLOR", &source.colors.background},
                                              {"TEXT", &source.colors.text},
                                              {"LINK", &source.colors.link},
                                              {"VLINK", &source.colors.visited}};
    for (const QByteArray &line : source.bodyAttributes) {
        const QByteArray name = attributeName(line).toUpper();
        if (QColor *color = colorOf.value(name))
            ParseBodyColorAttribute(attributeValue(line), *color);
        else if (name == "BACKGROUND")
            source.background = attributeValue(line);
    }
    return source;
}

QByteArray BuildBodyTag(QList<QByteArray> attributes, const PageColors &colors, const QByteArray &background)
{
    // The four colours are always written, even when they equal the defaults; only the background
    // line is dropped when empty. Existing lines keep their place, and new ones are appended in
    // this order.
    setAttribute(attributes, "bgcolor", HTMLUtils::ColorToHTMLColor(colors.background), false);
    setAttribute(attributes, "text", HTMLUtils::ColorToHTMLColor(colors.text), false);
    setAttribute(attributes, "link", HTMLUtils::ColorToHTMLColor(colors.link), false);
    setAttribute(attributes, "vlink", HTMLUtils::ColorToHTMLColor(colors.visited), false);
    setAttribute(attributes, "background", background, true);

    QByteArray tag = "<body";
    for (const QByteArray &line : attributes) {
        const qsizetype eq = line.indexOf('=');
        // A line without "=" is a bare attribute and is written as it stands.
        tag += ' ' + (eq < 0 ? line : QuotedAttribute(line.left(eq), line.mid(eq + 1)));
    }
    return tag + '>';
}

QByteArray RewritePage(const QByteArray &page, const PageSource &source, const QByteArray &title,
                       const PageColors &colors, const QByteArray &background, bool &bodyFound)
{
    QByteArray result = page;
    // The title is replaced first, so the body tag is looked for in the already changed text.
    if (!source.titleElement.isEmpty())
        result.replace(source.titleElement, "<title>" + title + "</title>");

    // The first "<BODY" in any case, up to the first ">" after it; a tag that is never closed
    // counts as not found.
    const qsizetype start = result.toUpper().indexOf("<BODY");
    const qsizetype end = start < 0 ? -1 : result.indexOf('>', start);
    bodyFound = end >= 0;
    if (!bodyFound)
        return result;
    const QByteArray oldTag = result.mid(start, end + 1 - start);
    return result.replace(oldTag, BuildBodyTag(source.bodyAttributes, colors, background));
}

QString PageFolder(const QString &fileName)
{
    // An unnamed document has no folder of its own, so the working folder is used.
    if (GeneralUtils::IsNamedFile(fileName))
        return GeneralUtils::AddTrailingBackslash(QFileInfo(fileName).absolutePath());
    return GeneralUtils::AddTrailingBackslash(Globals().WorkingFolder);
}
