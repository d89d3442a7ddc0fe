#pragma once
// The comment of the comment dialog.
#include <QByteArray>

namespace CommentMarkup {

// "<!-- " + the text without its trailing line breaks + " -->"; the text is program text (CR LF).
QByteArray BuildComment(const QByteArray &text);

} // namespace CommentMarkup
