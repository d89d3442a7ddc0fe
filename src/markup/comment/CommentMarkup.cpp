#include "markup/comment/CommentMarkup.h"

#include "common/StringUtils.h"

namespace CommentMarkup {

QByteArray BuildComment(const QByteArray &text)
{
    return "<!-- " + StringUtils::RemoveTrailing(text, "\r\n") + " -->";
}

} // namespace CommentMarkup
