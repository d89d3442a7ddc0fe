#pragma once
// The one source editor shared by all documents: a panel hosting a QScintilla editor. The rest of
// the program sees text and selections in its own convention (every line break counted as CR LF,
// 1-based positions), while the editor keeps each document's own bytes untouched.
#include "common/PageCharset.h"
#include "documents/editor/EditorPositions.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QsciScintilla;
class QsciDocument;
class LiveSpeller;
class ScintillaLineSource;

class TSynMemo : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BookmarkCount = 10;

    explicit TSynMemo(QWidget *parent = nullptr);
    ~TSynMemo() override;

    QsciScintilla *Editor() const { return m_editor; }

    // The whole text with every line break as CR LF; writing splits at CR LF, CR or LF and stores
    // the lines with the document's own line-end style.
    QByteArray Text() const;
    void SetText(const QByteArray &text);
    // The document's bytes exactly as the editor holds them, and loading bytes without conversion
    // (no undo step, not modified); the document takes the style of its first line break.
    QByteArray RawText() const;
    void LoadRawText(const QByteArray &bytes);
    LineEndStyle DocumentLineEnds() const;
    // The encoding the document is shown and typed in: UTF-8 mode for a UTF-8 document, UTF-8 mode
    // holding one character for each byte for a windows-1252 one (ScintillaBytes converts), the
    // editor's 8-bit mode (every byte kept as it is) for any other. Typed, pasted and dropped text
    // is stored in the document's encoding; a character it cannot hold becomes a numeric reference
    // (&#322;). Positions and bytes going in and out are always the file's.
    const PageCharset &Charset() const { return m_charset; }
    void SetCharset(const PageCharset &charset);

    int SelStart() const; // 1-based, line breaks counted as two
    void SetSelStart(int value);
    int SelLength() const; // line breaks counted as one
    void SetSelLength(int value);
    // The selection as program text (PageCharset::toProgramText: UTF-8, a byte the document's
    // encoding cannot read kept as itself), line breaks as CR LF; writing takes program text,
    // stores it in the document's encoding and line-end style, and leaves it selected.
    QByteArray SelText() const;
    void SetSelText(const QByteArray &value);
    // Program text as this document stores it, line breaks in its own style.
    QByteArray StoredForm(const QByteArray &programText) const;
    // The selection as program text with its line breaks as they are, replaced by what Change
    // makes of it; only what Change changes differs in the document, and the result stays
    // selected.
    void ChangeSelection(const std::function<QByteArray(const QByteArray &)> &change);

    bool Modified() const;
    void SetModified(bool modified);

    bool AutoGutter = true;
    QString ParserFile() const { return m_parserFile; }
    QString ParserFolder() const { return m_parserFolder; }
    void SetParserFolder(const QString &folder);

    bool Gutter() const;
    void SetGutter(bool on);
    bool LineNumbers() const;
    void SetLineNumbers(bool on);
    bool WordWrap() const;
    void SetWordWrap(bool on);
    bool LiveSpell() const { return m_liveSpell; }
    void SetLiveSpell(bool on);

    bool LoadParserFile(const QString &name);
    void SetFileType(int index);

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();
    void SelectAll();
    void IndentSelection();
    void OutdentSelection();
    // Prefix and Suffix (program text) around Text, or around the selection's bytes as they are.
    void WrapSelection(const QByteArray &prefix, const QByteArray &suffix, const QByteArray &text);
    void BeginEditGroup();
    void EndEditGroup();
    void CheckSpelling();
    // The word lists the editor checks with, read when first needed; the visual editor's spelling
    // check shares them.
    LiveSpeller &Speller();

    void SetBookmark(int n);
    void ClearBookmark(int n); // n below 0 clears all ten
    void GotoBookmark(int n);
    bool IsBookmarkSet(int n) const;
    int LastSetBookmark() const;
    void ToggleBookmark(int n);

    QPoint GetCaretPos() const; // x = column, y = line, both 0-based
    void SetCaretPos(const QPoint &position);
    int CharIndexFromPoint(int x, int y) const; // memo units; -1 when outside the text
    void MoveCaretToPoint(int x, int y);
    void ToggleWordWrap();
    void ToggleGutter();

    // Words the live speller and the spelling dialog ask about; the owner may accept a word.
    bool IsWordAccepted(const QString &word);

    // The document store and view state swap behind TFileObject.
    QsciDocument CurrentDocument() const;
    void SwapDocument(const QsciDocument &document);
    std::array<int, BookmarkCount> &bookmarkColumns() { return m_bookmarkColumns; }

signals:
    // The change notices of edits (typing, pasting, undo, program edits; a load sends none).
    // OnTextChanging comes as a change is about to be made, at its byte offset, with the text
    // still as it was: for what must know at once. The others come once the event that made the
    // changes is done, so they see the new text, one set for all its changes: OnTextChange with
    // the changed byte range of the text as it is now, then OnChange, then OnUpdateSelection.
    void OnTextChanging(int start);
    void OnChange();
    void OnTextChange(int start, int extent);
    void OnFileDropped(const QString &fileName, bool &cancel);
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OnKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void OnMouseDown(Qt::MouseButton button, const QPoint &position);
    void OnMouseUp(Qt::MouseButton button, const QPoint &position);
    void OnSpellWord(const QString &word, bool &accepted);
    void OnUpdateSelection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    friend class TFileObject;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The squiggle under misspelt words.
    static constexpr int SpellIndicator = 8;
    // Columns the editor's indent step moves a line; Indent and Un-Indent take two steps.
    static constexpr int IndentStep = 2;

    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    qsizetype rawSelectionStart() const;
    qsizetype rawSelectionEnd() const;
    void replaceRawRange(qsizetype start, qsizetype end, const QByteArray &bytes);
    void prepareDocument();
    // The line-number margin made as wide as the document's last line number needs.
    void fitLineNumberMargin(bool turningOn = false);
    // Typed or pasted text in a document that is not UTF-8: stored in the document's encoding.
    bool insertInCharset(const QString &text);
    // Text at the selection, stored in the document's encoding (a NUL and a byte the encoding
    // could not read, U+DC80 to U+DCFF, as themselves) and line-end style; false when there is
    // nothing to insert or the editor is read-only.
    bool insertText(const QString &text);
    void scheduleSpelling();
    void checkVisibleSpelling();
    void shiftLines(int direction);

    QsciScintilla *m_editor = nullptr;
    PageCharset m_charset;
    std::unique_ptr<ScintillaLineSource> m_lineSource;
    std::unique_ptr<EditorPositions> m_positions;
    std::unique_ptr<LiveSpeller> m_speller;
    QString m_parserFile;
    QString m_parserFolder;
    bool m_liveSpell = false;
    bool m_spellingScheduled = false;
    int m_lineNumberDigits = 0;
    std::array<int, BookmarkCount> m_bookmarkColumns{};
};
