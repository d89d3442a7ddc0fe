/*
 * Builds the Insert Comment dialog (a label, an HTML editor for the comment text and a note above
 * the buttons) and runs it through ExecuteCommentForm.
 */
#include "markup/comment/CommentForm.h"

#include "markup/SmallHtmlEditor.h"
#include "markup/comment/CommentMarkup.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmComment::TfrmComment(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Comment"));
    setHelpTopic(QStringLiteral("comment.html"));

    auto *label = new QLabel(QStringLiteral("Comment Text:"), this);
    synEdit = new SmallHtmlEditor(this);
    synEdit->setMinimumHeight(120);
    auto *note = new QLabel(QStringLiteral("Comments are just for readability of your HTML code, they are not "
                                           "rendered by web browsers. You can use them to leave notes for yourself."),
                            this);
    note->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    // Stretch 1 gives the editor all the extra height.
    layout->addWidget(synEdit, 1);
    layout->addWidget(note);
    layout->addLayout(createButtonRow());
    resize(440, 280);
}

bool ExecuteCommentForm(QByteArray &text)
{
    // The first lambda loads Text into the editor. The second, on OK, replaces Text with
    // CommentText of the edited bytes, so trailing line breaks are dropped and hyphen pairs are
    // split.
    return ExecuteDialog<TfrmComment>([&](TfrmComment &d) { d.synEdit->setBytes(text); },
                                      [&](TfrmComment &d) { text = CommentMarkup::CommentText(d.synEdit->bytes()); });
}
