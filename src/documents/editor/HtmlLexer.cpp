#include "documents/editor/HtmlLexer.h"

#include "common/HtmlStyling.h"

#include <Qsci/qsciscintilla.h>

HtmlLexer::HtmlLexer(QObject *parent)
    : QsciLexerCustom(parent)
{
}

const char *HtmlLexer::language() const
{
    return "HTML";
}

QString HtmlLexer::description(int style) const
{
    return m_look.description(style);
}

QColor HtmlLexer::defaultColor(int style) const
{
    return m_look.defaultColor(style);
}

QColor HtmlLexer::defaultPaper(int style) const
{
    return m_look.defaultPaper(style);
}

QFont HtmlLexer::defaultFont(int style) const
{
    return m_look.defaultFont(style);
}

bool HtmlLexer::defaultEolFill(int style) const
{
    return m_look.defaultEolFill(style);
}

const char *HtmlLexer::wordCharacters() const
{
    return m_look.wordCharacters();
}

int HtmlLexer::restartPoint(int position) const
{
    QsciScintilla *view = editor();
    while (position > 0
           && view->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(position - 1))
                  != HtmlStyle::Text)
        --position;
    return position;
}

void HtmlLexer::styleText(int start, int end)
{
    QsciScintilla *view = editor();
    if (!view || end <= start)
        return;
    const int length = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_GETLENGTH));
    const int from = restartPoint(start);
    // A direct view of the text from the restart point on; nothing changes the text while styling.
    const auto *data = reinterpret_cast<const char *>(view->SendScintilla(
        QsciScintilla::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(length - from)));
    if (!data && length > from)
        return;
    startStyling(from);
    PaintHtmlStyles(QByteArrayView(data, length - from), end - from,
                    [this](qsizetype runLength, int style) { setStyling(static_cast<int>(runLength), style); });
}
