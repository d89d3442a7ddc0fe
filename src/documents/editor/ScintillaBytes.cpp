#include "documents/editor/ScintillaBytes.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace ScintillaBytes {

namespace {

long send(const QsciScintilla &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return const_cast<QsciScintilla &>(editor).SendScintilla(message, wParam, lParam);
}

} // namespace

qsizetype Length(const QsciScintilla &editor)
{
    return send(editor, QsciScintillaBase::SCI_GETLENGTH);
}

QByteArray Text(const QsciScintilla &editor)
{
    const qsizetype length = Length(editor);
    const auto *data = static_cast<const char *>(
        const_cast<QsciScintilla &>(editor).SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QByteArray(data, length);
}

QByteArray Range(const QsciScintilla &editor, qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, Length(editor));
    end = std::clamp<qsizetype>(end, start, Length(editor));
    if (end == start)
        return {};
    const auto *data = reinterpret_cast<const char *>(
        send(editor, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), long(end - start)));
    return QByteArray(data, end - start);
}

bool Equals(const QsciScintilla &editor, QByteArrayView bytes)
{
    const qsizetype length = Length(editor);
    if (length != bytes.size())
        return false;
    // The text lies in two parts around the editor's gap; each part read in place moves nothing.
    const qsizetype gap = std::clamp<qsizetype>(send(editor, QsciScintillaBase::SCI_GETGAPPOSITION), 0, length);
    const auto part = [&editor](qsizetype start, qsizetype size) {
        return QByteArrayView(reinterpret_cast<const char *>(send(editor, QsciScintillaBase::SCI_GETRANGEPOINTER,
                                                                  static_cast<unsigned long>(start), long(size))),
                              size);
    };
    return (gap == 0 || part(0, gap) == bytes.first(gap))
           && (gap == length || part(gap, length - gap) == bytes.sliced(gap));
}

void ReplaceRange(QsciScintilla &editor, qsizetype start, qsizetype end, const QByteArray &bytes)
{
    send(editor, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    send(editor, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    // The length form keeps NUL bytes.
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                         bytes.constData());
}

void Load(QsciScintilla &editor, const QByteArray &bytes)
{
    send(editor, QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    SetLineEnds(editor, DetectLineEndStyle(bytes));
    // A load is no edit: without change notices the widget does not copy the whole text into a
    // string for its accessibility events, which would cost more than the load itself.
    const long eventMask = send(editor, QsciScintillaBase::SCI_GETMODEVENTMASK);
    send(editor, QsciScintillaBase::SCI_SETMODEVENTMASK, 0);
    ReplaceRange(editor, 0, Length(editor), bytes);
    send(editor, QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    send(editor, QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
    send(editor, QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    send(editor, QsciScintillaBase::SCI_SETSAVEPOINT);
    send(editor, QsciScintillaBase::SCI_GOTOPOS, 0);
}

LineEndStyle LineEnds(const QsciScintilla &editor)
{
    switch (send(editor, QsciScintillaBase::SCI_GETEOLMODE)) {
    case QsciScintillaBase::SC_EOL_LF: return LineEndStyle::Lf;
    case QsciScintillaBase::SC_EOL_CR: return LineEndStyle::Cr;
    default: return LineEndStyle::CrLf;
    }
}

void SetLineEnds(QsciScintilla &editor, LineEndStyle style)
{
    int mode = QsciScintillaBase::SC_EOL_CRLF;
    if (style == LineEndStyle::Lf)
        mode = QsciScintillaBase::SC_EOL_LF;
    else if (style == LineEndStyle::Cr)
        mode = QsciScintillaBase::SC_EOL_CR;
    send(editor, QsciScintillaBase::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

void ApplyCharset(QsciScintilla &editor, const PageCharset &charset)
{
    const unsigned long codePage = charset.kind() == PageCharset::Kind::Utf8 ? QsciScintillaBase::SC_CP_UTF8 : 0;
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE) != long(codePage))
        editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, codePage);
}

} // namespace ScintillaBytes
