#pragma once
// The anchor tags of the link, target and e-mail link dialogs, built from the dialogs' fields.
// Field texts are escaped as attribute values (the URL and mailto parts keep their meaning as
// URLs; see HtmlEntities); the result is the UTF-8 bytes the document receives.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace LinkMarkup {

struct AnchorTags {
    QByteArray openTag;
    QByteArray closeTag;
};

// The fixed choices of the link dialog's target box, in list order.
const QStringList &TargetChoices();
// The first choice, also the box's initial text: no target attribute.
extern const QString PageDefaultTarget;
// Hint and initial text of the title field; a title left at it adds no title attribute.
extern const QString TitleHint;

// The target attribute for the target box's text: the fixed choices give their own attribute
// (none for the page default), any other text the trimmed text, blanks nothing.
QByteArray TargetAttribute(const QString &targetText);

struct LinkOptions {
    QString url; // used untrimmed
    QString target = PageDefaultTarget;
    QString title = TitleHint;
    bool showStatusMessage = false;
    QString statusMessage;
};
AnchorTags BuildLinkTags(const LinkOptions &options);

struct EmailOptions {
    QString address;
    QString subject; // optional
    bool showStatusMessage = false;
    QString statusMessage;
};
AnchorTags BuildEmailTags(const EmailOptions &options);

// A named position that links can jump to; the name is used as typed, also when empty.
AnchorTags BuildTargetTags(const QString &name);

// The selection as the link and e-mail dialogs show it: blanks and control characters removed from
// both ends.
QByteArray TrimLinkText(const QByteArray &selection);
// The editor's text as the dialogs hand it back: every trailing CR LF removed.
QByteArray FinishLinkText(const QByteArray &editorText);

// The status-bar message fields take no quote characters: the text without any apostrophe or
// double quote, and where the caret goes (moved back by the characters removed, within the text).
struct GuardedText {
    QString text;
    int caret = 0;
};
GuardedText StripMessageQuotes(const QString &text, int caret);
bool IsMessageQuote(QChar c);

} // namespace LinkMarkup
