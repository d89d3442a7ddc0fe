#pragma once
// Questions about a page's tags that the link menus and the page reports ask: anchor names,
// attribute values, background pictures and the pictures a page depends on. Built on THtmlParser's
// plain text rules; comments never count.
#include "common/HtmlParser.h"

#include <QString>

namespace HTMLParser {

// Loads Text into Parser as a stream would (so its comments go); returns true.
bool LoadParserText(THtmlParser &parser, const QByteArray &text);
// The tags of Text that carry attributes, one a line (LF between), each squeezed onto one line:
// line breaks become blanks, runs of blanks one blank, and no blank follows "<".
QByteArray NormalizeTagLines(const QByteArray &text);
// The lines of NormalizeTagLines whose upper-case form begins with "<" + TagName in upper case,
// joined with LF. A prefix test: "A" also takes AREA and ABBR tags.
QByteArray GetTagLines(const QByteArray &tagName, const QByteArray &text);
// The values of AttributeName in those tag lines, CR LF between them; empty when no tag matches.
QByteArray GetTagAttributeValues(const QByteArray &text, const QByteArray &tagName, const QByteArray &attributeName);
// The name values of the A tags.
QByteArray GetAnchorNames(const QByteArray &text);
// GetAnchorNames of the file's bytes; false (Error set when given) when it cannot be read.
bool GetAnchorNamesFromFile(const QString &fileName, QByteArray &names, QString *error = nullptr);
// Every attribute named AttributeName (all when empty) anywhere in Text, each as name=value, CR LF
// between them; empty for an empty Text.
QByteArray GetAttributeValues(const QByteArray &text, const QByteArray &attributeName);
// The first BACKGROUND value of the file's BODY tags, or empty; false when the file cannot be read.
bool GetBodyBackground(const QString &fileName, QByteArray &background, QString *error = nullptr);
// False when the file does not exist or cannot be read. Otherwise Result = the body background, LF,
// then the src values of the IMG tags and the background values of the TD tags, CR LF after each.
bool GetDocumentDependencies(const QString &fileName, QByteArray &result, QString *error = nullptr);

} // namespace HTMLParser
