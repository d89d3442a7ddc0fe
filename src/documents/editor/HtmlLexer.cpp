#include "documents/editor/HtmlLexer.h"

#include "common/HtmlStyling.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

HtmlLexer::HtmlLexer(QObject *parent) : QsciLexerCustom(parent)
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
    // The runs go to the editor a block at a time: one call and one change notice a block, instead
    // of one a run, while a run as long as the page takes no more memory than a block.
    constexpr qsizetype blockSize = 1 << 16;
    m_styles.clear();
    m_styles.reserve(blockSize);
    const auto flush = [this, view] {
        if (m_styles.isEmpty())
            return;
        view->SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, static_cast<unsigned long>(m_styles.size()),
                            m_styles.constData());
        m_styles.clear();
    };
    startStyling(from);
    PaintHtmlStyles(QByteArrayView(data, length - from), end - from, [this, &flush](qsizetype runLength, int style) {
        while (runLength > 0) {
            const qsizetype part = std::min(runLength, blockSize - m_styles.size());
            m_styles.append(part, static_cast<char>(style));
            runLength -= part;
            if (m_styles.size() == blockSize)
                flush();
        }
    });
    flush();
}
