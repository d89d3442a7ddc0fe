/*
 * Sets up a Scintilla editor for short HTML fragments and moves its text in and out as raw bytes
 * through Scintilla messages.
 */
#include "markup/SmallHtmlEditor.h"

#include "documents/editor/HtmlLexer.h"

SmallHtmlEditor::SmallHtmlEditor(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(QsciScintilla::EolWindows);
    setWrapMode(QsciScintilla::WrapWord);
    SendScintilla(SCI_SETHSCROLLBAR, 0L);
    for (int margin = 0; margin < 3; ++margin)
        setMarginWidth(margin, 0);
    setLexer(new HtmlLexer(this));
}

QByteArray SmallHtmlEditor::bytes() const
{
    const long length = SendScintilla(SCI_GETTEXTLENGTH);
    // GETTEXT also writes a terminating NUL, so the buffer gets one byte more, which truncate
    // drops: 5 bytes of text need 6.
    QByteArray text(length + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), static_cast<void *>(text.data()));
    text.truncate(length);
    return text;
}

void SmallHtmlEditor::setBytes(const QByteArray &text)
{
    // The length form keeps NUL bytes and what follows them.
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    // Emptying the undo history keeps Undo from going back past the loaded text.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

bool SmallHtmlEditor::isEmpty() const
{
    return SendScintilla(SCI_GETTEXTLENGTH) == 0;
}
