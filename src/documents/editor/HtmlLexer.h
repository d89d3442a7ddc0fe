#pragma once
// The colouring of HTML pages in the source editor and the small HTML editors of the dialogs,
// on the shared tokenizer. It takes the editor's HTML style numbers and their default look, so
// highlighting files colour it as before; unlike the editor's built-in HTML colouring it cannot
// reach an inconsistent state on unusual markup (a script after an external script holding a
// bare CDATA section aborted the built-in one).
#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexerhtml.h>

class HtmlLexer : public QsciLexerCustom
{
    Q_OBJECT
public:
    explicit HtmlLexer(QObject *parent = nullptr);

    const char *language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;
    const char *wordCharacters() const override;

    void styleText(int start, int end) override;

private:
    // A position at or before `position` from which the page can be styled again: the start of the
    // page or a place after plain text.
    int restartPoint(int position) const;

    QsciLexerHTML m_look;
    // The styles of the runs not yet handed to the editor.
    QByteArray m_styles;
};
