#pragma once
// The list of the list dialog: bulleted, numbered, definition, or bare items, one item for every
// line of the box. Items and header go in as typed; lines end in CR LF; the result is UTF-8 bytes.
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace ListMarkup {

enum class ListType { Bulleted, Numbered, Definition, None };

// One style button: its caption and the type attribute it adds (empty for none).
struct ListStyle {
    QString caption;
    QByteArray attribute;
};
// The style buttons of a bulleted or numbered list, in button order; empty for the other types.
const QList<ListStyle> &StyleChoices(ListType type);

struct ListOptions {
    ListType type = ListType::Bulleted;
    int style = 0;     // index into StyleChoices(type)
    QString header;    // bulleted and numbered lists only; empty for none
    QStringList lines; // one item each, empty lines included
};
QByteArray BuildList(const ListOptions &options);

// The lines of a multi-line box's text the way the box counts them: a line break ends a line, so a
// text ending in one break has no empty last line, while a text ending in two has one.
QStringList BoxLines(const QString &text);

} // namespace ListMarkup
