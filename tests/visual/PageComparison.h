#pragma once
// What a page means, for comparing a page with the same page written back by the visual editor:
// its server blocks as bytes, and its markup as a list of items that ignores what a browser may
// change without changing the page (letter case of names, quoting, entity spelling, white space
// between tags, the html/head/body/tbody tags it adds).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Every server block (<?...?>, <%...%>, <!--#...-->) of the page, in order, as written.
QList<QByteArray> ServerBlocks(const QByteArray &page);
// The page's items in order; b start and end tags are left out when SkipBold is set.
QStringList PageItems(const QByteArray &page, bool skipBold = false);
// The words of the page's text outside tags (anything from "<" to the next ">" is a tag and goes,
// so the text after an unclosed quote or comment still counts), references decoded.
QStringList TextWords(const QByteArray &page);
// Characters from the private-use area (the visual editor's placeholders) in the bytes.
bool HasPrivateUseCharacters(const QByteArray &page);
