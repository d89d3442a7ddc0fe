#pragma once
// The comment of the comment dialog.
#include <QByteArray>

namespace CommentMarkup {

// "<!-- " + the text without its trailing line breaks + " -->", with a blank put between any two
// adjacent hyphens so that the text cannot end the comment; the text is program text (CR LF).
QByteArray BuildComment(const QByteArray &text);

} // namespace CommentMarkup
