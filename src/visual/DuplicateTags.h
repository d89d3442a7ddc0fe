#pragma once
// The check before a page goes to the visual editor: tags that a page may hold once only (the
// setting BadDuplicateTags, such as "html|head|body") must not occur twice, or the browser would
// merge or drop them.
#include <QByteArray>
#include <QStringList>

class TSynMemo;

// The entries of a BadDuplicateTags value: split at "|" and at spaces, empty entries dropped.
QStringList DuplicateTagList(const QString &badDuplicateTags);

// Looks for the tag "<" + Tag in Text (already in lower case); only the whole name counts, so
// "<header>" is not a second "<head>". When it occurs a second time: with ShowMessage the warning
// "The document appears to have extra <Tag> tags. ..." is shown and, when an editor is given, the
// second occurrence from its "<" to the next ">" is selected there (Text is that editor's text);
// true. Otherwise false.
bool FindDuplicateTag(const QString &tag, const QByteArray &lowerText, bool showMessage, TSynMemo *editor);

// The check for every entry of the list in order; the first duplicate gives true.
bool FindDuplicateTags(const QStringList &tags, const QByteArray &text, bool showMessage, TSynMemo *editor);
