#include "markup/comment/CommentMarkup.h"

#include "common/StringUtils.h"

namespace CommentMarkup {

QByteArray CommentText(const QByteArray &text)
{
    QByteArray body = StringUtils::RemoveTrailing(text, "\r\n");
    // "--" may not stand inside a comment: "-->" or "--!>" would end it early and let the rest show
    // on the page. A blank between two hyphens keeps every one of them.
    for (qsizetype at = body.indexOf("--"); at >= 0; at = body.indexOf("--", at + 2))
        body.insert(at + 1, ' ');
    return body;
}

QByteArray BuildComment(const QByteArray &text)
{
    return CommentOpen + CommentText(text) + CommentClose;
}

} // namespace CommentMarkup
