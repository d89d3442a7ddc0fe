#include "documents/editor/SynMemo.h"
#include "documents/editor/CaretScintilla.h"

#include "common/GeneralUtils.h"
#include "documents/editor/EditorChangeNotices.h"
#include "documents/editor/FileTypes.h"
#include "documents/editor/LiveSpeller.h"
#include "documents/editor/ParserFile.h"
#include "documents/editor/ScintillaBytes.h"
#include "platform/PromptService.h"

#include <Qsci/qscidocument.h>
#include <Qsci/qsciscintilla.h>

#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A selection split where a text made from it (a dialog showed it trimmed, perhaps edited) left
// line breaks out: the blanks (bytes up to the space) at the selection's end, and at its start,
// that hold line breaks the text has fewer of, when the text does not end (or start) with a blank
// itself; and what lies between.
struct SelectionEnds {
    QByteArray before;
    QByteArray kept;
    QByteArray after;
};

bool IsBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

qsizetype LineBreakCount(QByteArrayView text)
{
    return text.count('\n') + text.count('\r') - text.count("\r\n");
}

SelectionEnds EndsLeftOut(const QByteArray &selection, const QByteArray &text)
{
    qsizetype missing = LineBreakCount(selection) - LineBreakCount(text);
    qsizetype afterLength = 0;
    while (afterLength < selection.size() && IsBlankByte(selection[selection.size() - 1 - afterLength]))
        ++afterLength;
    const qsizetype trailingBreaks = LineBreakCount(selection.last(afterLength));
    if (text.isEmpty() || IsBlankByte(text.back()) || trailingBreaks == 0 || trailingBreaks > missing)
        afterLength = 0;
    else
        missing -= trailingBreaks;
    qsizetype beforeLength = 0;
    while (beforeLength < selection.size() - afterLength && IsBlankByte(selection[beforeLength]))
        ++beforeLength;
    const qsizetype leadingBreaks = LineBreakCount(selection.first(beforeLength));
    if (text.isEmpty() || IsBlankByte(text.front()) || leadingBreaks == 0 || leadingBreaks > missing)
        beforeLength = 0;
    return {selection.first(beforeLength),
            selection.sliced(beforeLength, selection.size() - beforeLength - afterLength), selection.last(afterLength)};
}

constexpr int BookmarkMarkerBase = 0; // markers 0..9 are the ten bookmarks
constexpr int LineNumberMargin = 0;
constexpr int GutterMargin = 1;

} // namespace

// Line facts straight from the editor's own line index, in offsets of the document's bytes.
class ScintillaLineSource : public LineSource
{
public:
    explicit ScintillaLineSource(QsciScintilla *editor) : m_editor(editor) {}
    qsizetype lineCount() const override { return m_editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT); }
    qsizetype lineStart(qsizetype line) const override { return ScintillaBytes::LineStart(*m_editor, line); }
    qsizetype lineContentEnd(qsizetype line) const override { return ScintillaBytes::LineContentEnd(*m_editor, line); }
    qsizetype lineFromPosition(qsizetype position) const override
    {
        return ScintillaBytes::LineFromOffset(*m_editor, position);
    }
    qsizetype length() const override { return ScintillaBytes::Length(*m_editor); }

private:
    QsciScintilla *m_editor;
};

TSynMemo::TSynMemo(QWidget *parent) : QWidget(parent), m_editor(new CaretScintilla(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    setFocusProxy(m_editor);

    m_lineSource = std::make_unique<ScintillaLineSource>(m_editor);
    m_positions = std::make_unique<EditorPositions>(*m_lineSource);

    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setUtf8(true);
    m_editor->setMarginType(LineNumberMargin, QsciScintilla::NumberMargin);
    m_editor->setMarginWidth(LineNumberMargin, 0);
    m_editor->setMarginWidth(GutterMargin, 0);
    m_editor->setMarginSensitivity(GutterMargin, false);
    m_editor->setMarginMarkerMask(GutterMargin, (1 << BookmarkCount) - 1);
    for (int n = 0; n < BookmarkCount; ++n)
        m_editor->markerDefine(QsciScintilla::Bookmark, BookmarkMarkerBase + n);
    send(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1);
    send(QsciScintillaBase::SCI_INDICSETSTYLE, SpellIndicator, QsciScintillaBase::INDIC_SQUIGGLE);
    send(QsciScintillaBase::SCI_INDICSETFORE, SpellIndicator, 0x0000FF); // BGR: red
    m_editor->viewport()->installEventFilter(this);
    m_editor->installEventFilter(this);
    m_editor->setAcceptDrops(true);

    auto *notices = new EditorChangeNotices(m_editor);
    // The notices speak of the editor's positions; the memo's listeners of the file's bytes.
    connect(notices, &EditorChangeNotices::changing, this, [this](qsizetype position) {
        const qsizetype start = ScintillaBytes::FileOffset(*m_editor, position);
        emit OnTextChanging(int(start));
        // Nothing before the change moves, so the cached counts up to it stay right. (After the
        // notice, so that counts a listener made of the old text go too.)
        m_positions->textChangedAt(start);
    });
    connect(notices, &EditorChangeNotices::changed, this, [this](qsizetype position, qsizetype length) {
        const qsizetype start = ScintillaBytes::FileOffset(*m_editor, position);
        const qsizetype extent = ScintillaBytes::FileOffset(*m_editor, position + length) - start;
        emit OnTextChange(int(start), int(extent));
        scheduleSpelling();
        emit OnChange();
        emit OnUpdateSelection();
    });
    connect(m_editor, &QsciScintilla::selectionChanged, this, &TSynMemo::OnUpdateSelection);
    connect(m_editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_V_SCROLL)
            scheduleSpelling();
        // Also after a load or a document swap, which send no change notices.
        if (updated & QsciScintillaBase::SC_UPDATE_CONTENT)
            fitLineNumberMargin();
    });

    SetWordWrap(true);
    m_parserFolder = GeneralUtils::GetProgramFolder() + QStringLiteral("Parsers2/");
    if (QFileInfo::exists(m_parserFolder + QStringLiteral("html.tsm")))
        LoadParserFile(QStringLiteral("html.tsm"));
    SetLiveSpell(true);
}

TSynMemo::~TSynMemo() = default;

long TSynMemo::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_editor->SendScintilla(message, wParam, lParam);
}

// ---- text ------------------------------------------------------------------------------------

QByteArray TSynMemo::RawText() const
{
    return ScintillaBytes::Text(*m_editor);
}

QByteArray TSynMemo::Text() const
{
    return ConvertLineEnds(RawText(), LineEndStyle::CrLf);
}

LineEndStyle TSynMemo::DocumentLineEnds() const
{
    return ScintillaBytes::LineEnds(*m_editor);
}

void TSynMemo::replaceRawRange(qsizetype start, qsizetype end, const QByteArray &bytes)
{
    ScintillaBytes::ReplaceRange(*m_editor, start, end, bytes);
}

void TSynMemo::SetText(const QByteArray &text)
{
    replaceRawRange(0, ScintillaBytes::Length(*m_editor), ConvertLineEnds(text, DocumentLineEnds()));
    send(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0);
}

void TSynMemo::LoadRawText(const QByteArray &bytes)
{
    ScintillaBytes::Load(*m_editor, bytes);
    m_positions->invalidate();
    scheduleSpelling();
    emit OnChange();
    emit OnUpdateSelection();
}

bool TSynMemo::Modified() const
{
    return send(QsciScintillaBase::SCI_GETMODIFY) != 0;
}

void TSynMemo::SetModified(bool modified)
{
    if (!modified)
        send(QsciScintillaBase::SCI_SETSAVEPOINT);
    else
        m_editor->setModified(true);
}

// ---- selection -------------------------------------------------------------------------------

qsizetype TSynMemo::rawSelectionStart() const
{
    return ScintillaBytes::SelectionStart(*m_editor);
}

qsizetype TSynMemo::rawSelectionEnd() const
{
    return ScintillaBytes::SelectionEnd(*m_editor);
}

int TSynMemo::SelStart() const
{
    // The selection start's own line, also for a selection made downward (the caret then sits
    // at its end, on a later line).
    return int(m_positions->programFromRaw(rawSelectionStart()));
}

void TSynMemo::SetSelStart(int value)
{
    const qsizetype raw = m_positions->rawFromProgram(value);
    ScintillaBytes::Select(*m_editor, raw, raw);
}

int TSynMemo::SelLength() const
{
    return int(m_positions->memoFromRaw(rawSelectionEnd()) - m_positions->memoFromRaw(rawSelectionStart()));
}

void TSynMemo::SetSelLength(int value)
{
    const qsizetype start = rawSelectionStart();
    const qsizetype end = m_positions->rawFromMemo(m_positions->memoFromRaw(start) + std::max(value, 0));
    ScintillaBytes::Select(*m_editor, start, end);
}

QByteArray TSynMemo::SelText() const
{
    const QByteArray bytes = ScintillaBytes::Range(*m_editor, rawSelectionStart(), rawSelectionEnd());
    return ConvertLineEnds(m_charset.toProgramText(bytes), LineEndStyle::CrLf);
}

QByteArray TSynMemo::StoredForm(const QByteArray &programText) const
{
    return ConvertLineEnds(m_charset.toPageBytes(programText), DocumentLineEnds());
}

void TSynMemo::SetSelText(const QByteArray &value)
{
    const qsizetype start = rawSelectionStart();
    const QByteArray bytes = StoredForm(value);
    replaceRawRange(start, rawSelectionEnd(), bytes);
    // The inserted text ends up selected.
    ScintillaBytes::Select(*m_editor, start, start + bytes.size());
}

void TSynMemo::ChangeSelection(const std::function<QByteArray(const QByteArray &)> &change)
{
    const qsizetype start = rawSelectionStart();
    const qsizetype end = rawSelectionEnd();
    const QByteArray bytes = ScintillaBytes::Range(*m_editor, start, end);
    const QByteArray changed = m_charset.toPageBytes(change(m_charset.toProgramText(bytes)));
    if (changed == bytes)
        return;
    BeginEditGroup();
    replaceRawRange(start, end, changed);
    ScintillaBytes::Select(*m_editor, start, start + changed.size());
    EndEditGroup();
}

void TSynMemo::WrapSelection(const QByteArray &prefix, const QByteArray &suffix, const QByteArray &text)
{
    BeginEditGroup();
    const qsizetype start = rawSelectionStart();
    const qsizetype end = rawSelectionEnd();
    const QByteArray rawPrefix = StoredForm(prefix);
    const QByteArray rawSuffix = StoredForm(suffix);
    qsizetype innerStart = start + rawPrefix.size();
    qsizetype innerEnd = innerStart + (end - start);
    if (text.isEmpty()) {
        // The selection itself is not touched: its bytes and line breaks stay as written.
        if (!rawSuffix.isEmpty())
            replaceRawRange(end, end, rawSuffix);
        if (!rawPrefix.isEmpty())
            replaceRawRange(start, start, rawPrefix);
    } else {
        // Text was made from the selection (a dialog showed it trimmed, perhaps edited): the blanks
        // it left out at either end stay outside the tags as written, and so do its line breaks.
        const QByteArray selection = m_charset.toProgramText(ScintillaBytes::Range(*m_editor, start, end));
        const SelectionEnds ends = EndsLeftOut(selection, text);
        const QByteArray before = m_charset.toPageBytes(ends.before);
        const QByteArray inner = m_charset.toPageBytes(KeepLineBreaksOf(ends.kept, text, DocumentLineEnds()));
        replaceRawRange(start, end, before + rawPrefix + inner + rawSuffix + m_charset.toPageBytes(ends.after));
        innerStart += before.size();
        innerEnd = innerStart + inner.size();
    }
    ScintillaBytes::Select(*m_editor, innerStart, innerEnd);
    EndEditGroup();
}

void TSynMemo::BeginEditGroup()
{
    send(QsciScintillaBase::SCI_BEGINUNDOACTION);
}

void TSynMemo::EndEditGroup()
{
    send(QsciScintillaBase::SCI_ENDUNDOACTION);
}

// ---- options ---------------------------------------------------------------------------------

void TSynMemo::SetParserFolder(const QString &folder)
{
    m_parserFolder = GeneralUtils::AddTrailingBackslash(folder);
}

bool TSynMemo::Gutter() const
{
    return m_editor->marginWidth(GutterMargin) > 0;
}

void TSynMemo::SetGutter(bool on)
{
    m_editor->setMarginWidth(GutterMargin, on ? 16 : 0);
}

bool TSynMemo::LineNumbers() const
{
    return m_editor->marginWidth(LineNumberMargin) > 0;
}

void TSynMemo::SetLineNumbers(bool on)
{
    m_lineNumberDigits = 0;
    if (on)
        fitLineNumberMargin(true);
    else
        m_editor->setMarginWidth(LineNumberMargin, 0);
    if (on && AutoGutter)
        SetGutter(true);
}

void TSynMemo::fitLineNumberMargin(bool turningOn)
{
    if (!turningOn && !LineNumbers())
        return;
    // Wide enough for the last line's number, and never narrower than five digits so that the
    // text does not jump sideways while a short document grows.
    const int digits = std::max(5, int(QString::number(send(QsciScintillaBase::SCI_GETLINECOUNT)).size()));
    if (digits == m_lineNumberDigits)
        return;
    m_lineNumberDigits = digits;
    // One digit more than the number holds: the margin keeps a little room on each side of it.
    m_editor->setMarginWidth(LineNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

bool TSynMemo::WordWrap() const
{
    return m_editor->wrapMode() != QsciScintilla::WrapNone;
}

void TSynMemo::SetWordWrap(bool on)
{
    // Off first, so the text is always wrapped anew.
    m_editor->setWrapMode(QsciScintilla::WrapNone);
    if (on)
        m_editor->setWrapMode(QsciScintilla::WrapWord);
}

void TSynMemo::ToggleWordWrap()
{
    SetWordWrap(!WordWrap());
}

void TSynMemo::ToggleGutter()
{
    SetGutter(!Gutter());
}

bool TSynMemo::LoadParserFile(const QString &name)
{
    const QString path = name.contains(QLatin1Char('/')) ? name : m_parserFolder + name;
    if (!QFileInfo(path).isFile()) {
        ShowMessage(QStringLiteral("The following parser file could not be found:\n\n") + name);
        return false;
    }
    QString error;
    const std::optional<ParserDefinition> definition = ReadParserFile(path, &error);
    if (!definition) {
        ShowMessage(error);
        return false;
    }
    ApplyParserDefinition(*definition, m_editor);
    m_parserFile = path;
    return true;
}

void TSynMemo::SetFileType(int index)
{
    const bool wrap = WordWrap();
    const QString parserName = GetParserFileName(index);
    if (parserName.isEmpty()) {
        ApplyParserDefinition(ParserDefinition{}, m_editor);
    } else if (QFileInfo::exists(m_parserFolder + parserName)) {
        LoadParserFile(m_parserFolder + parserName);
    }
    SetWordWrap(wrap);
}

// ---- editing commands ------------------------------------------------------------------------

bool TSynMemo::CanUndo() const
{
    return m_editor->isUndoAvailable();
}
bool TSynMemo::CanRedo() const
{
    return m_editor->isRedoAvailable();
}
void TSynMemo::Undo()
{
    if (CanUndo())
        m_editor->undo();
}
void TSynMemo::Redo()
{
    if (CanRedo())
        m_editor->redo();
}
void TSynMemo::CopyToClipboard()
{
    // The clipboard gets the characters the page's bytes stand for in its encoding (the editor's
    // own copy hands on what it holds: in its 8-bit mode the bytes read as Latin-1, and a NUL as a
    // blank), every one of them.
    const qsizetype start = rawSelectionStart();
    const qsizetype end = rawSelectionEnd();
    if (end > start)
        QGuiApplication::clipboard()->setText(m_charset.decodeKeeping(ScintillaBytes::Range(*m_editor, start, end)));
}
void TSynMemo::CutToClipboard()
{
    if (m_editor->isReadOnly())
        return;
    CopyToClipboard();
    m_editor->removeSelectedText();
}
void TSynMemo::PasteFromClipboard()
{
    if (!insertText(QGuiApplication::clipboard()->text()))
        m_editor->paste();
}
void TSynMemo::DeleteSelection()
{
    m_editor->removeSelectedText();
}
void TSynMemo::SelectAll()
{
    m_editor->selectAll(true);
}

void TSynMemo::shiftLines(int direction)
{
    // The editor's indent step, twice, on every line the selection touches (the caret's line
    // when nothing is selected).
    const qsizetype firstLine = m_lineSource->lineFromPosition(rawSelectionStart());
    qsizetype lastLine = m_lineSource->lineFromPosition(rawSelectionEnd());
    if (lastLine > firstLine && rawSelectionEnd() == m_lineSource->lineStart(lastLine))
        --lastLine;
    // The step is the memo's own: the editor's indent width is a setting of each document, and
    // every page's document leaves it at 0 (the Tab key's own width), which would shift nothing.
    // The new indentation is written as the document writes it, with a tab where a whole one fits.
    const int step = 2 * IndentStep;
    BeginEditGroup();
    for (qsizetype line = firstLine; line <= lastLine; ++line) {
        const int current = m_editor->indentation(int(line));
        m_editor->setIndentation(int(line), std::max(0, current + direction * step));
    }
    EndEditGroup();
}

void TSynMemo::IndentSelection()
{
    shiftLines(+1);
}

void TSynMemo::OutdentSelection()
{
    shiftLines(-1);
}

// ---- bookmarks -------------------------------------------------------------------------------

void TSynMemo::SetBookmark(int n)
{
    if (n < 0 || n >= BookmarkCount)
        return;
    ClearBookmark(n);
    const QPoint caret = GetCaretPos();
    m_editor->markerAdd(caret.y(), BookmarkMarkerBase + n);
    m_bookmarkColumns[size_t(n)] = caret.x();
}

void TSynMemo::ClearBookmark(int n)
{
    if (n >= BookmarkCount)
        return;
    if (n < 0) {
        for (int i = 0; i < BookmarkCount; ++i)
            ClearBookmark(i);
        return;
    }
    m_editor->markerDeleteAll(BookmarkMarkerBase + n);
}

bool TSynMemo::IsBookmarkSet(int n) const
{
    if (n < 0 || n >= BookmarkCount)
        return false;
    return m_editor->markerFindNext(0, 1u << (BookmarkMarkerBase + n)) >= 0;
}

void TSynMemo::GotoBookmark(int n)
{
    if (!IsBookmarkSet(n))
        return;
    const int line = m_editor->markerFindNext(0, 1u << (BookmarkMarkerBase + n));
    SetCaretPos(QPoint(m_bookmarkColumns[size_t(n)], line));
    m_editor->ensureLineVisible(line);
}

int TSynMemo::LastSetBookmark() const
{
    for (int n = BookmarkCount - 1; n >= 0; --n)
        if (IsBookmarkSet(n))
            return n;
    return -1;
}

void TSynMemo::ToggleBookmark(int n)
{
    if (n < 0 || n >= BookmarkCount)
        return;
    const QPoint caret = GetCaretPos();
    const bool here = IsBookmarkSet(n) && m_editor->markerFindNext(0, 1u << (BookmarkMarkerBase + n)) == caret.y()
                      && m_bookmarkColumns[size_t(n)] == caret.x();
    if (here)
        ClearBookmark(n);
    else
        SetBookmark(n);
}

// ---- caret -----------------------------------------------------------------------------------

QPoint TSynMemo::GetCaretPos() const
{
    int line = 0, index = 0;
    m_editor->getCursorPosition(&line, &index);
    return QPoint(index, line);
}

void TSynMemo::SetCaretPos(const QPoint &position)
{
    const int lines = m_editor->lines();
    const int line = std::clamp(position.y(), 0, std::max(lines - 1, 0));
    const int length = int(m_lineSource->lineContentEnd(line) - m_lineSource->lineStart(line));
    m_editor->setCursorPosition(line, std::clamp(position.x(), 0, length));
}

int TSynMemo::CharIndexFromPoint(int x, int y) const
{
    const long position = send(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINTCLOSE, static_cast<unsigned long>(x), y);
    if (position < 0)
        return -1;
    return int(m_positions->memoFromRaw(ScintillaBytes::FileOffset(*m_editor, position)));
}

void TSynMemo::MoveCaretToPoint(int x, int y)
{
    const long position = send(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINT, static_cast<unsigned long>(x), y);
    send(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(position));
}

// ---- documents -------------------------------------------------------------------------------

QsciDocument TSynMemo::CurrentDocument() const
{
    return m_editor->document();
}

void TSynMemo::SwapDocument(const QsciDocument &document)
{
    m_editor->setDocument(document);
    prepareDocument();
}

void TSynMemo::prepareDocument()
{
    // Code page and the position cache belong to the document now showing.
    ScintillaBytes::ApplyCharset(*m_editor, m_charset);
    m_positions->invalidate();
    scheduleSpelling();
    fitLineNumberMargin();
}

void TSynMemo::SetCharset(const PageCharset &charset)
{
    m_charset = charset;
    ScintillaBytes::ApplyCharset(*m_editor, m_charset);
    m_positions->invalidate();
}

bool TSynMemo::insertInCharset(const QString &text)
{
    if (m_charset.kind() == PageCharset::Kind::Utf8)
        return false;
    const bool plainAscii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (plainAscii)
        return false; // the editor's own handling keeps ASCII as it is
    return insertText(text);
}

bool TSynMemo::insertText(const QString &text)
{
    if (text.isEmpty() || m_editor->isReadOnly())
        return false;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = ConvertLineEnds(m_charset.encode(normalised), DocumentLineEnds());
    if (bytes.contains('\0')) {
        // The editor's replacement of the selection ends its text at a NUL.
        const qsizetype start = rawSelectionStart();
        BeginEditGroup();
        replaceRawRange(start, rawSelectionEnd(), bytes);
        ScintillaBytes::Select(*m_editor, start + bytes.size(), start + bytes.size());
        EndEditGroup();
        send(QsciScintillaBase::SCI_SCROLLCARET);
        return true;
    }
    // A decoded document takes the characters those bytes stand for.
    const QByteArray held = ScintillaBytes::HeldForm(*m_editor, bytes);
    send(QsciScintillaBase::SCI_REPLACESEL, 0, reinterpret_cast<long>(held.constData()));
    return true;
}

// ---- events ----------------------------------------------------------------------------------

void TSynMemo::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_editor->setFocus();
}

bool TSynMemo::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        emit OnKeyDown(key->key(), key->modifiers());
        if (watched != m_editor)
            break;
        // The clipboard keys take the same way as the Edit menu's items.
        if (key->matches(QKeySequence::Paste)) {
            PasteFromClipboard();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            CopyToClipboard();
            return true;
        }
        if (key->matches(QKeySequence::Cut)) {
            CutToClipboard();
            return true;
        }
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!command && insertInCharset(key->text()))
            return true;
        break;
    }
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (watched == m_editor && input->preeditString().isEmpty() && insertInCharset(input->commitString()))
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        emit OnKeyUp(key->key(), key->modifiers());
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        emit OnMouseDown(mouse->button(), mouse->position().toPoint());
        QTimer::singleShot(0, this, &TSynMemo::OnUpdateSelection);
        // The middle button pastes the text selected in another program, as typed text goes in.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() == Qt::MiddleButton && watched == m_editor->viewport()
            && m_charset.kind() != PageCharset::Kind::Utf8 && clipboard->supportsSelection()) {
            const QPoint point = mouse->position().toPoint();
            MoveCaretToPoint(point.x(), point.y());
            if (insertInCharset(clipboard->text(QClipboard::Selection)))
                return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        emit OnMouseUp(mouse->button(), mouse->position().toPoint());
        QTimer::singleShot(0, this, &TSynMemo::OnUpdateSelection);
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const bool files = drop->mimeData()->hasUrls();
        // Text from another program goes in as typed text does; text moved within the editor is
        // the document's own already.
        const bool outsideText = !files && drop->source() != m_editor && m_charset.kind() != PageCharset::Kind::Utf8;
        if (watched != m_editor->viewport() || !(files || outsideText))
            break;
        const QPoint point = drop->position().toPoint();
        MoveCaretToPoint(point.x(), point.y());
        if (outsideText) {
            if (!insertInCharset(drop->mimeData()->text()))
                break;
            drop->acceptProposedAction();
            return true;
        }
        for (const QUrl &url : drop->mimeData()->urls()) {
            if (!url.isLocalFile())
                continue;
            bool cancel = false;
            emit OnFileDropped(url.toLocalFile(), cancel);
            if (cancel)
                break;
        }
        drop->acceptProposedAction();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
