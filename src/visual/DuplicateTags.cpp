#include "visual/DuplicateTags.h"

#include "common/HtmlTokenizer.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"

#include <QRegularExpression>

QStringList DuplicateTagList(const QString &badDuplicateTags)
{
    return badDuplicateTags.split(QRegularExpression(QStringLiteral("[| ]")), Qt::SkipEmptyParts);
}

namespace {

// The next "<" + Tag at or after From whose name ends there (white space, "/", ">" or the end of
// the text follow), so that "<header>" is no "<head" and "<html5>" no "<html"; else -1.
qsizetype findWholeTag(const QByteArray &pattern, const QByteArray &text, qsizetype from)
{
    for (qsizetype at = text.indexOf(pattern, from); at >= 0; at = text.indexOf(pattern, at + 1)) {
        const qsizetype after = at + pattern.size();
        if (after >= text.size())
            return at;
        const char c = text[after];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '/' || c == '>')
            return at;
    }
    return -1;
}

} // namespace

bool FindDuplicateTag(const QString &tag, const QByteArray &lowerText, bool showMessage, TSynMemo *editor)
{
    if (tag.isEmpty())
        return false;
    // The text is in lower case: so is the name looked for, however the list spells it.
    const QByteArray pattern = "<" + tag.toLower().toUtf8();
    const qsizetype first = findWholeTag(pattern, lowerText, 0);
    if (first < 0)
        return false;
    const qsizetype second = findWholeTag(pattern, lowerText, first + 1);
    if (second < 0)
        return false;
    if (showMessage) {
        ShowPrompt(
            {QStringLiteral("The document appears to have extra <%1> tags. \n\nThe extra <%1> tag must be removed "
                            "before switching to Visual Mode.")
                 .arg(tag),
             QStringLiteral("Can't Switch to Visual Mode"), PromptIcon::Warning, PromptButton::Ok});
        if (editor) {
            const qsizetype close = lowerText.indexOf('>', second);
            const qsizetype end = close < 0 ? lowerText.size() : close + 1;
            // The editor counts a selection's line breaks as one character each.
            const qsizetype breaks = QByteArrayView(lowerText).sliced(second, end - second).count("\r\n");
            editor->SetSelStart(int(second + 1));
            editor->SetSelLength(int(end - second - breaks));
        }
    }
    return true;
}

bool FindDuplicateTags(const QStringList &tags, const QByteArray &text, bool showMessage, TSynMemo *editor)
{
    const QByteArray lower = HtmlTokenizer::toLower(text);
    for (const QString &tag : tags)
        if (FindDuplicateTag(tag, lower, showMessage, editor))
            return true;
    return false;
}
