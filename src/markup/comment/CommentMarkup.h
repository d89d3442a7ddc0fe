#pragma once
// The comment of the comment dialog.
#include <QByteArray>

namespace CommentMarkup {

inline constexpr char CommentOpen[] = "<!-- ";
inline constexpr char CommentClose[] = " -->";

// What stands between CommentOpen and CommentClose: the text without its trailing line breaks,
// with a blank put between any two adjacent hyphens so that the text cannot end the comment; the
// text is program text (CR LF).
QByteArray CommentText(const QByteArray &text);
// The whole comment around CommentText(Text).
QByteArray BuildComment(const QByteArray &text);

} // namespace CommentMarkup
