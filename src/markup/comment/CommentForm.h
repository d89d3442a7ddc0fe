#pragma once
// "Insert Comment": a note in the page's markup that browsers do not show.
#include "platform/DialogBase.h"

#include <QByteArray>

class SmallHtmlEditor;

class TfrmComment : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmComment(QWidget *parent = nullptr);

    SmallHtmlEditor *synEdit;
};

// The editor starts with Text as it is. On OK Text is the comment's text, which goes between
// CommentMarkup::CommentOpen and CommentClose: the edited text without trailing line breaks
// (CommentMarkup::CommentText). True exactly on OK.
bool ExecuteCommentForm(QByteArray &text);
