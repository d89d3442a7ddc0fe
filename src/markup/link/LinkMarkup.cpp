/*
 * Turns the dialogs' fields into anchor tags as UTF-8 bytes. A static table pairs each target-box
 * caption with the attribute it writes. TargetChoices exposes the captions, and TargetAttribute
 * maps a caption back, falling back to a custom frame name. The three Build functions escape each
 * field through HtmlEntities before joining it into the tags. statusScript supplies the
 * onMouseOver/onMouseOut pair shared by the link and e-mail anchors. The remaining helpers trim
 * link text and strip quotes for the status field.
 */
#include "markup/link/LinkMarkup.h"

#include "common/HtmlEntities.h"
#include "common/ScriptStrings.h"
#include "common/StringUtils.h"

namespace LinkMarkup {

const QString PageDefaultTarget = QStringLiteral("Page Default (none)");
const QString TitleHint = QStringLiteral("(Description of link for tooltip pop-up - Optional)");

namespace {

struct TargetChoice {
    QString text;
    QByteArray attribute;
};

const QList<TargetChoice> &targetTable()
{
    // Built once on first use; the entries appear in the box in this order, and the first one's
    // empty attribute means no target.
    static const QList<TargetChoice> table = {
        {PageDefaultTarget, {}},
        {QStringLiteral("Same Frame (target=\"_self\")"), " target=\"_self\""},
        {QStringLiteral("Whole Page (target=\"_top\")"), " target=\"_top\""},
        {QStringLiteral("New Browser Window (target=\"_blank\")"), " target=\"_blank\""},
        {QStringLiteral("Parent Frame (target=\"_parent\")"), " target=\"_parent\""},
    };
    return table;
}

// The message is a string of the handler's script: an apostrophe typed in it must not end it.
QByteArray statusScript(const QString &message, const char *overEnd, const char *outEnd)
{
    // The message is escaped for the script first and for the attribute second, because the
    // browser decodes the attribute before running the script. With the link's ends and message
    // Hi, the result is onMouseOver="window.status='Hi'; return true" onMouseOut="window.status='
    // '".
    return QByteArray(" onMouseOver=\"window.status='")
           + HtmlEntities::encodeAttribute(ScriptStrings::Literal(message).toUtf8()) + overEnd
           + " onMouseOut=\"window.status=' '" + outEnd;
}

} // namespace

const QStringList &TargetChoices()
{
    static const QStringList choices = [] {
        QStringList texts;
        for (const TargetChoice &choice : targetTable())
            texts << choice.text;
        return texts;
    }();
    return choices;
}

QByteArray TargetAttribute(const QString &targetText)
{
    // Captions are matched exactly first, so choosing "Same Frame (target="_self")" yields _self
    // and is not taken as a frame name.
    for (const TargetChoice &choice : targetTable())
        if (choice.text == targetText)
            return choice.attribute;
    // Any other text is used as a frame name: "  main " gives target="main", and blank text gives
    // no attribute.
    const QString name = targetText.trimmed();
    if (name.isEmpty())
        return {};
    return " target=\"" + HtmlEntities::encodeAttribute(name.toUtf8()) + '"';
}

AnchorTags BuildLinkTags(const LinkOptions &o)
{
    QByteArray attributes = TargetAttribute(o.target);
    // A title is added only when it is neither empty nor the untouched hint.
    if (o.title != TitleHint && !o.title.isEmpty())
        attributes += " title=\"" + HtmlEntities::encodeAttribute(o.title.toUtf8()) + '"';
    if (o.showStatusMessage)
        attributes += statusScript(o.statusMessage, "'; return true\"", "\"");
    // The URL uses the URL-aware encoding rather than plain attribute encoding; the close tag is
    // always the bare </a>.
    return {"<a href=\"" + HtmlEntities::encodeUrlAttribute(o.url.toUtf8()) + '"' + attributes + '>', "</a>"};
}

AnchorTags BuildEmailTags(const EmailOptions &o)
{
    // The address and the subject are each encoded as mailto parts; "?subject=" is added only for
    // a non-empty subject.
    QByteArray href = HtmlEntities::encodeMailtoPart(o.address.toUtf8());
    if (!o.subject.isEmpty())
        href += "?subject=" + HtmlEntities::encodeMailtoPart(o.subject.toUtf8());
    QByteArray attributes;
    // The e-mail handlers both end in return true, unlike the link's onMouseOut.
    if (o.showStatusMessage)
        attributes = statusScript(o.statusMessage, "'; return true;\"", "; return true;\"");
    return {"<a href=\"mailto:" + href + '"' + attributes + '>', "</a>"};
}

AnchorTags BuildTargetTags(const QString &name)
{
    return {"<a name=\"" + HtmlEntities::encodeAttribute(name.toUtf8()) + "\">", "</a>"};
}

QByteArray TrimLinkText(const QByteArray &selection)
{
    return StringUtils::TrimBlanks(selection).toByteArray();
}

QByteArray FinishLinkText(const QByteArray &editorText)
{
    return StringUtils::RemoveTrailing(editorText, "\r\n");
}

bool IsMessageQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

GuardedText StripMessageQuotes(const QString &text, int caret)
{
    QString clean = text;
    clean.removeIf(IsMessageQuote);
    // The caret moves back by the number of characters removed. For "a'b" with the caret at 3, the
    // text becomes "ab" with the caret at 2. A caret at 0 with one quote removed would reach -1
    // and is bounded to 0.
    const int moved = caret + int(clean.size() - text.size());
    return {clean, qBound(0, moved, int(clean.size()))};
}

} // namespace LinkMarkup
