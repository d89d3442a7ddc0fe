#pragma once
// The small HTML-coloured editor of the link, e-mail and comment dialogs: word wrap, a vertical
// scroll bar only, no margins, CR LF line breaks. Its text moves as bytes, never through QString.
#include <Qsci/qsciscintilla.h>

#include <QByteArray>

class SmallHtmlEditor : public QsciScintilla
{
    Q_OBJECT
public:
    explicit SmallHtmlEditor(QWidget *parent = nullptr);

    QByteArray bytes() const;
    void setBytes(const QByteArray &text);
    bool isEmpty() const;
};
