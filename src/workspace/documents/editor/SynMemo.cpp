/*
 * Wraps a QScintilla editor in a widget whose text calls use CR LF, while the editor stores UTF-8
 * bytes with the document's own line ends. ScintillaLineSource answers line queries from the
 * editor for EditorPositions, which maps raw byte offsets to the positions that the selection
 * calls return; edits and document swaps invalidate its cache. Edits, scrolling and loads schedule
 * one live-spelling pass over the visible lines, which marks unknown words with a squiggle
 * indicator. Bookmarks are editor markers, and their columns are kept in an array. TFileObject
 * parks a document with its caret, scroll, wrap and line-end state and swaps it with the memo's
 * document.
 */
#include "workspace/documents/editor/SynMemo.h"

#include "workspace/documents/editor/LiveSpeller.h"
#include "workspace/documents/FileTypes.h"
#include "workspace/documents/editor/ParserFile.h"
#include "workspace/documents/editor/ScintillaBytes.h"
#include "workspace/documents/dialogs/SpellingDialog.h"
#include "common/GeneralUtils.h"
#include "platform/PromptService.h"

#include <Qsci/qscidocument.h>
#include <Qsci/qsciscintilla.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The indicator slot used for spelling marks; only this slot is cleared and filled.
constexpr int SpellIndicator = 8;
constexpr int BookmarkMarkerBase = 0;   // markers 0..9 are the ten bookmarks
constexpr int LineNumberMargin = 0;
// The margin that shows the bookmark markers.
constexpr int GutterMargin = 1;

} // namespace

// Line facts straight from the editor's own line index.
class ScintillaLineSource : public LineSource
{
public:
    // Holds the editor without owning it; the editor is a child widget of the memo.
    explicit ScintillaLineSource(QsciScintilla *editor) : m_editor(editor) {}
    qsizetype lineCount() const override { return m_editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT); }
    qsizetype lineStart(qsizetype line) const override
    {
        return m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    }
    qsizetype lineContentEnd(qsizetype line) const override
    {
        // Ends before the line-end characters, so the result minus lineStart is the line's content
        // length in bytes.
        return m_editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    }
    qsizetype lineFromPosition(qsizetype position) const override
    {
        return m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    }
    qsizetype length() const override { return m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH); }

private:
    QsciScintilla *m_editor;
};

TSynMemo::TSynMemo(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QsciScintilla(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    setFocusProxy(m_editor);

    // The line source is created first because EditorPositions is built on a reference to it.
    m_lineSource = std::make_unique<ScintillaLineSource>(m_editor);
    m_positions = std::make_unique<EditorPositions>(*m_lineSource);

    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setUtf8(true);
    m_editor->setMarginType(LineNumberMargin, QsciScintilla::NumberMargin);
    // Line numbers start hidden; SetLineNumbers sizes the margin when it is turned on.
    m_editor->setMarginWidth(LineNumberMargin, 0);
    m_editor->setMarginWidth(GutterMargin, 0);
    m_editor->setMarginSensitivity(GutterMargin, false);
    // The mask has one bit for each bookmark marker, so only bookmark markers appear in the
    // gutter.
    m_editor->setMarginMarkerMask(GutterMargin, (1 << BookmarkCount) - 1);
    for (int n = 0; n < BookmarkCount; ++n)
        m_editor->markerDefine(QsciScintilla::Bookmark, BookmarkMarkerBase + n);
    // Pasted text is converted to the document's line ends.
    send(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1);
    send(QsciScintillaBase::SCI_INDICSETSTYLE, SpellIndicator, QsciScintillaBase::INDIC_SQUIGGLE);
    send(QsciScintillaBase::SCI_INDICSETFORE, SpellIndicator, 0x0000FF);   // BGR: red
    m_editor->setIndentationWidth(2);
    m_editor->setIndentationsUseTabs(false);
    // The viewport receives mouse and drop events and the editor receives key events, so the
    // filter is installed on both.
    m_editor->viewport()->installEventFilter(this);
    m_editor->installEventFilter(this);
    m_editor->setAcceptDrops(true);

    connect(m_editor, &QsciScintilla::textChanged, this, [this] {
        Q_EMIT OnChange();
        Q_EMIT OnUpdateSelection();
    });
    connect(m_editor, &QsciScintillaBase::SCN_MODIFIED, this, &TSynMemo::onModified);
    connect(m_editor, &QsciScintilla::selectionChanged, this, &TSynMemo::OnUpdateSelection);
    // A vertical scroll brings new lines into view, and those lines need a spelling pass.
    connect(m_editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_V_SCROLL)
            scheduleSpelling();
    });

    SetWordWrap(true);
    m_parserFolder = GeneralUtils::GetProgramFolder() + QStringLiteral("Parsers2/");
    // The HTML highlighting is loaded only when its file is present, because LoadParserFile shows
    // a message for a missing file.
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
    // The document's bytes, with its own line ends.
    return ScintillaBytes::Text(*m_editor);
}

QByteArray TSynMemo::Text() const
{
    // The same text with every line end turned into CR LF.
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
    // Incoming text is converted to the document's line ends before it replaces the whole range,
    // and the caret is then placed at 0 with no selection.
    replaceRawRange(0, send(QsciScintillaBase::SCI_GETLENGTH), ConvertLineEnds(text, DocumentLineEnds()));
    send(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0);
}

void TSynMemo::LoadRawText(const QByteArray &bytes)
{
    // The bytes are loaded as they are; the position cache is dropped in full, and both change
    // signals are emitted here.
    ScintillaBytes::Load(*m_editor, bytes);
    m_positions->invalidate();
    scheduleSpelling();
    Q_EMIT OnChange();
    Q_EMIT OnUpdateSelection();
}

bool TSynMemo::Modified() const
{
    return send(QsciScintillaBase::SCI_GETMODIFY) != 0;
}

void TSynMemo::SetModified(bool modified)
{
    // False sets a save point, so the editor counts the current text as unmodified; true goes
    // through QScintilla.
    if (!modified)
        send(QsciScintillaBase::SCI_SETSAVEPOINT);
    else
        m_editor->setModified(true);
}

// ---- selection -------------------------------------------------------------------------------

qsizetype TSynMemo::rawSelectionStart() const
{
    return send(QsciScintillaBase::SCI_GETSELECTIONSTART);
}

qsizetype TSynMemo::rawSelectionEnd() const
{
    return send(QsciScintillaBase::SCI_GETSELECTIONEND);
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
    // An empty selection at the converted position.
    send(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(raw), long(raw));
}

int TSynMemo::SelLength() const
{
    // The length is measured in memo positions, not in bytes.
    return int(m_positions->memoFromRaw(rawSelectionEnd()) - m_positions->memoFromRaw(rawSelectionStart()));
}

void TSynMemo::SetSelLength(int value)
{
    const qsizetype start = rawSelectionStart();
    // A negative length counts as 0; the end is found by adding the length in memo space and
    // converting back to a raw offset.
    const qsizetype end = m_positions->rawFromMemo(m_positions->memoFromRaw(start) + std::max(value, 0));
    send(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), long(end));
}

QByteArray TSynMemo::SelText() const
{
    const qsizetype start = rawSelectionStart();
    // The selected byte range, cut from the raw text and returned with CR LF line ends.
    return ConvertLineEnds(RawText().mid(start, rawSelectionEnd() - start), LineEndStyle::CrLf);
}

void TSynMemo::SetSelText(const QByteArray &value)
{
    const qsizetype start = rawSelectionStart();
    const QByteArray bytes = ConvertLineEnds(value, DocumentLineEnds());
    replaceRawRange(start, rawSelectionEnd(), bytes);
    // The inserted text ends up selected.
    send(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), long(start + bytes.size()));
}

void TSynMemo::WrapSelection(const QByteArray &prefix, const QByteArray &suffix, const QByteArray &text)
{
    // An empty text argument wraps the current selection. For example, selecting "abc" with prefix
    // "<b>" and suffix "</b>" gives "<b>abc</b>", with "abc" selected again.
    const QByteArray inner = text.isEmpty() ? SelText() : text;
    // The replacement and the new selection form one undo step.
    BeginEditGroup();
    const qsizetype start = rawSelectionStart();
    const LineEndStyle style = DocumentLineEnds();
    const QByteArray rawPrefix = ConvertLineEnds(prefix, style);
    const QByteArray rawInner = ConvertLineEnds(inner, style);
    replaceRawRange(start, rawSelectionEnd(), rawPrefix + rawInner + ConvertLineEnds(suffix, style));
    const qsizetype innerStart = start + rawPrefix.size();
    send(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(innerStart), long(innerStart + rawInner.size()));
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
    // The gutter counts as shown whenever its width is above 0.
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
    // The width is sized to six digits when the margin is on, and set to 0 when it is off.
    m_editor->setMarginWidth(LineNumberMargin, on ? QStringLiteral("000000") : QString());
    if (!on)
        m_editor->setMarginWidth(LineNumberMargin, 0);
    // With AutoGutter set, turning line numbers on also shows the gutter.
    if (on && AutoGutter)
        SetGutter(true);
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
    // A name that contains '/' is used as a path; SetFileType passes such a path, built from the
    // parser folder.
    const QString path = name.contains(QLatin1Char('/')) ? name : m_parserFolder + name;
    if (!QFileInfo(path).isFile()) {
        ShowMessage(QStringLiteral("The following parser file could not be found:\n\n") + name);
        return false;
    }
    QString error;
    const std::optional<ParserDefinition> definition = ReadParserFile(path, &error);
    // On failure the previous highlighting and m_parserFile stay in place and the error is shown.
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
    // The wrap state is saved and set again after the highlighting changes, and SetWordWrap then
    // wraps the text anew.
    const bool wrap = WordWrap();
    const QString parserName = GetParserFileName(index);
    if (parserName.isEmpty()) {
        // Unknown and out-of-range types get an empty definition.
        ApplyParserDefinition(ParserDefinition{}, m_editor);
    } else if (QFileInfo::exists(m_parserFolder + parserName)) {
        LoadParserFile(m_parserFolder + parserName);
    }
    SetWordWrap(wrap);
}

// ---- editing commands ------------------------------------------------------------------------

bool TSynMemo::CanUndo() const { return m_editor->isUndoAvailable(); }
bool TSynMemo::CanRedo() const { return m_editor->isRedoAvailable(); }
void TSynMemo::Undo() { if (CanUndo()) m_editor->undo(); }
void TSynMemo::Redo() { if (CanRedo()) m_editor->redo(); }
void TSynMemo::CopyToClipboard() { m_editor->copy(); }
void TSynMemo::CutToClipboard() { m_editor->cut(); }
void TSynMemo::PasteFromClipboard() { m_editor->paste(); }
void TSynMemo::DeleteSelection() { m_editor->removeSelectedText(); }
void TSynMemo::SelectAll() { m_editor->selectAll(true); }

void TSynMemo::shiftLines(int direction)
{
    // The editor's indent step, twice, on every line the selection touches (the caret's line
    // when nothing is selected).
    const qsizetype firstLine = m_lineSource->lineFromPosition(rawSelectionStart());
    qsizetype lastLine = m_lineSource->lineFromPosition(rawSelectionEnd());
    if (lastLine > firstLine && rawSelectionEnd() == m_lineSource->lineStart(lastLine))
        --lastLine;
    // With an indentation width of 2 each shift moves the lines by 4 columns.
    const int step = 2 * m_editor->indentationWidth();
    BeginEditGroup();
    for (qsizetype line = firstLine; line <= lastLine; ++line) {
        const int current = m_editor->indentation(int(line));
        // Outdenting stops at column 0.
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
    // Clearing first keeps each bookmark on a single line; the marker holds only the line, so the
    // column is stored beside it.
    ClearBookmark(n);
    const QPoint caret = GetCaretPos();
    m_editor->markerAdd(caret.y(), BookmarkMarkerBase + n);
    m_bookmarkColumns[size_t(n)] = caret.x();
}

void TSynMemo::ClearBookmark(int n)
{
    if (n >= BookmarkCount)
        return;
    // A negative number clears every bookmark; the stored columns are left as they are.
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
    // SetCaretPos clamps the stored column to the line's current length.
    SetCaretPos(QPoint(m_bookmarkColumns[size_t(n)], line));
    m_editor->ensureLineVisible(line);
}

int TSynMemo::LastSetBookmark() const
{
    // The highest-numbered bookmark that is set, or -1 when none is set.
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
    // The bookmark is cleared only when it sits on the caret's line and column; otherwise it moves
    // to the caret.
    const bool here = IsBookmarkSet(n)
        && m_editor->markerFindNext(0, 1u << (BookmarkMarkerBase + n)) == caret.y()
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
    // x holds the index within the line and y holds the line.
    return QPoint(index, line);
}

void TSynMemo::SetCaretPos(const QPoint &position)
{
    const int lines = m_editor->lines();
    const int line = std::clamp(position.y(), 0, std::max(lines - 1, 0));
    const int length = int(m_lineSource->lineContentEnd(line) - m_lineSource->lineStart(line));
    // The column is clamped to the line's content length.
    m_editor->setCursorPosition(line, std::clamp(position.x(), 0, length));
}

int TSynMemo::CharIndexFromPoint(int x, int y) const
{
    // This variant returns -1 when the point is not close to any text, and that is passed on as
    // -1.
    const long raw = send(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINTCLOSE, static_cast<unsigned long>(x), y);
    if (raw < 0)
        return -1;
    return int(m_positions->memoFromRaw(raw));
}

void TSynMemo::MoveCaretToPoint(int x, int y)
{
    // This variant always returns the nearest position, so the caret always moves.
    const long raw = send(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINT, static_cast<unsigned long>(x), y);
    send(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(raw));
}

// ---- documents -------------------------------------------------------------------------------

QsciDocument TSynMemo::CurrentDocument() const
{
    return m_editor->document();
}

void TSynMemo::SwapDocument(const QsciDocument &document)
{
    // The new document needs its code page and position cache reset, which prepareDocument does.
    m_editor->setDocument(document);
    prepareDocument();
}

void TSynMemo::prepareDocument()
{
    // Code page and the position cache belong to the document now showing.
    send(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    m_positions->invalidate();
    scheduleSpelling();
}

void TSynMemo::onModified(int position, int modificationType, const char *, int, int linesAdded, int line,
                          int, int, int, int)
{
    // Only inserted and deleted text matters; style and marker changes leave the positions and
    // spelling as they are.
    if (!(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    // Cached positions before the changed line stay valid; only those from that line on are
    // dropped.
    m_positions->invalidateFrom(m_lineSource->lineFromPosition(position));
    Q_UNUSED(linesAdded);
    Q_UNUSED(line);
    Q_EMIT OnTextChange(position, modificationType);
    scheduleSpelling();
}

// ---- spelling --------------------------------------------------------------------------------

bool TSynMemo::IsWordAccepted(const QString &word)
{
    // The speller is created on first use.
    if (!m_speller)
        m_speller = std::make_unique<LiveSpeller>();
    bool accepted = m_speller->isCorrect(word);
    Q_EMIT OnSpellWord(word, accepted);
    return accepted;
}

void TSynMemo::SetLiveSpell(bool on)
{
    m_liveSpell = on;
    if (!on) {
        // Turning spelling off clears every spelling mark in the whole document.
        send(QsciScintillaBase::SCI_SETINDICATORCURRENT, SpellIndicator);
        send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, send(QsciScintillaBase::SCI_GETLENGTH));
        return;
    }
    scheduleSpelling();
}

void TSynMemo::scheduleSpelling()
{
    // At most one pass is pending at a time.
    if (!m_liveSpell || m_spellingScheduled)
        return;
    m_spellingScheduled = true;
    QTimer::singleShot(250, this, [this] {
        // The flag is cleared before the check runs, so an edit made during the check schedules
        // another pass.
        m_spellingScheduled = false;
        checkVisibleSpelling();
    });
}

void TSynMemo::checkVisibleSpelling()
{
    if (!m_liveSpell)
        return;
    // Only what the user can see is checked, so a large document costs nothing extra; of a very
    // long line only the part on the screen (and a margin) is checked.
    constexpr qsizetype longLine = 4096;
    constexpr qsizetype margin = 256;
    const long firstVisible = send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long firstLine = send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstVisible));
    // One line more than fits on the screen is checked, clamped to the document's last line.
    const long lastLine = std::min<long>(
        send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
             static_cast<unsigned long>(firstVisible + send(QsciScintillaBase::SCI_LINESONSCREEN) + 1)),
        m_editor->lines() - 1);
    const QSize screen = m_editor->viewport()->size();
    const auto positionAt = [this](int x, long y) {
        return qsizetype(send(QsciScintillaBase::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(x), y));
    };
    const auto isContinuation = [this](qsizetype position) {
        return (send(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(position)) & 0xC0) == 0x80;
    };
    send(QsciScintillaBase::SCI_SETINDICATORCURRENT, SpellIndicator);
    // insideTag starts false at the first visible line and carries from line to line.
    bool insideTag = false;
    for (long line = firstLine; line <= lastLine; ++line) {
        qsizetype start = m_lineSource->lineStart(line);
        qsizetype end = m_lineSource->lineContentEnd(line);
        if (end - start > longLine) {
            // For a long line only the span between the screen's corners is checked; without wrap
            // the corners are taken at this line's y, so they fall on this line.
            qsizetype from = positionAt(0, 0);
            qsizetype to = positionAt(screen.width(), screen.height());
            if (!WordWrap()) {
                const long y = send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, long(start));
                from = positionAt(0, y);
                to = positionAt(screen.width(), y);
            }
            // The span is widened by 256 bytes on each side, clamped to the line.
            start = std::max(start, from - margin);
            end = std::min(end, to + margin);
            // The bounds are moved off UTF-8 continuation bytes (those matching 10xxxxxx), so
            // decoding starts and ends on whole characters.
            while (start < end && isContinuation(start))
                ++start;
            while (end > start && isContinuation(end))
                --end;
        }
        if (end <= start)
            continue;
        // Old marks in the range are removed before the words are checked again.
        send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), long(end - start));
        const auto *data = reinterpret_cast<const char *>(
            send(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), long(end - start)));
        const QString text = QString::fromUtf8(data, end - start);
        // Byte offsets of the words, counted on from one word to the next.
        qsizetype characters = 0;
        qsizetype bytes = start;
        for (const SpellWord &word : FindSpellWords(text, insideTag)) {
            // The byte offset is advanced by the bytes between the previous word and this one; for
            // example, in "café au" the word "au" at character 5 lies 6 bytes after start.
            bytes += text.mid(characters, word.start - characters).toUtf8().size();
            characters = word.start;
            const QString spelling = text.mid(word.start, word.length);
            const qsizetype wordLength = spelling.toUtf8().size();
            if (!IsWordAccepted(spelling))
                send(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(bytes), long(wordLength));
        }
    }
}

void TSynMemo::CheckSpelling()
{
    if (!m_speller)
        m_speller = std::make_unique<LiveSpeller>();
    // The count of changed words is not used here.
    RunSpellingDialog(*this, *m_speller, this);
}

// ---- events ----------------------------------------------------------------------------------

void TSynMemo::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Focus is always passed on to the editor.
    m_editor->setFocus();
}

// Key and mouse events are reported through signals and then passed on unchanged; drops of local
// files are handled here.
bool TSynMemo::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        Q_EMIT OnKeyDown(key->key(), key->modifiers());
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        Q_EMIT OnKeyUp(key->key(), key->modifiers());
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        Q_EMIT OnMouseDown(mouse->button(), mouse->position().toPoint());
        // The selection update runs from the event loop, after the editor has handled the click.
        QTimer::singleShot(0, this, &TSynMemo::OnUpdateSelection);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        Q_EMIT OnMouseUp(mouse->button(), mouse->position().toPoint());
        QTimer::singleShot(0, this, &TSynMemo::OnUpdateSelection);
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Only URL drops on the viewport are handled; every other drop goes on to the editor.
        if (!drop->mimeData()->hasUrls() || watched != m_editor->viewport())
            break;
        const QPoint point = drop->position().toPoint();
        MoveCaretToPoint(point.x(), point.y());
        for (const QUrl &url : drop->mimeData()->urls()) {
            if (!url.isLocalFile())
                continue;
            bool cancel = false;
            // A handler can set cancel to skip the remaining files.
            Q_EMIT OnFileDropped(url.toLocalFile(), cancel);
            if (cancel)
                break;
        }
        drop->acceptProposedAction();
        // Returning true keeps the editor from inserting the dropped URLs as text.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- TFileObject -----------------------------------------------------------------------------

TFileObject::TFileObject()
    : m_document(std::make_unique<QsciDocument>())
{
}

TFileObject::~TFileObject() = default;

// The memo shows the parked document and the object keeps the one that was showing; the bookmark
// columns are exchanged with it.
void TFileObject::swapWith(TSynMemo &memo)
{
    const QsciDocument showing = memo.CurrentDocument();
    memo.SwapDocument(*m_document);
    *m_document = showing;
    std::swap(m_bookmarkColumns, memo.bookmarkColumns());
}

void TFileObject::StoreFrom(TSynMemo &memo)
{
    QsciScintilla *editor = memo.Editor();
    // The view state is saved before the swap, while the editor still shows the memo's own
    // document.
    m_firstVisibleLine = int(editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    m_xOffset = int(editor->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET));
    m_anchor = editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    m_caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    m_wordWrap = memo.WordWrap();
    m_lineEnds = memo.DocumentLineEnds();
    swapWith(memo);
}

// Shows the parked document in another view with its line ends and selection.
void TFileObject::LendTo(QsciScintilla &view) const
{
    view.setDocument(*m_document);
    ScintillaBytes::SetLineEnds(view, m_lineEnds);
    view.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(m_anchor), m_caret);
}

void TFileObject::TakeBackFrom(QsciScintilla &view)
{
    m_lineEnds = ScintillaBytes::LineEnds(view);
    m_anchor = view.SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    m_caret = view.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The view is given a new empty document, which detaches the parked one.
    view.setDocument(QsciDocument());
}

void RestoreFileObject(TFileObject &object, TSynMemo &memo)
{
    QsciScintilla *editor = memo.Editor();
    // Painting is off while the document, selection, wrap and scroll are restored.
    editor->setUpdatesEnabled(false);
    object.swapWith(memo);
    ScintillaBytes::SetLineEnds(*editor, object.m_lineEnds);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(object.m_anchor), object.m_caret);
    // Setting the opposite wrap and then the stored one makes the swapped-in text wrap again.
    memo.SetWordWrap(!object.m_wordWrap);
    memo.SetWordWrap(object.m_wordWrap);
    // Scroll is restored after the wrap, because the first visible line is counted in wrapped
    // display lines.
    editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(object.m_firstVisibleLine));
    editor->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, static_cast<unsigned long>(object.m_xOffset));
    editor->setUpdatesEnabled(true);
    editor->update();
}
