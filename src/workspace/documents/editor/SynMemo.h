#pragma once
// The one source editor shared by all documents: a panel hosting a QScintilla editor. The rest of
// the program sees text and selections in its own convention (every line break counted as CR LF,
// 1-based positions), while the editor keeps each document's own bytes untouched.
#include "workspace/documents/editor/EditorPositions.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QsciScintilla;
class QsciDocument;
class LiveSpeller;
class ScintillaLineSource;
class TFileObject;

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

    int SelStart() const;             // 1-based, line breaks counted as two
    void SetSelStart(int value);
    int SelLength() const;            // line breaks counted as one
    void SetSelLength(int value);
    QByteArray SelText() const;       // line breaks as CR LF
    void SetSelText(const QByteArray &value);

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
    void WrapSelection(const QByteArray &prefix, const QByteArray &suffix, const QByteArray &text);
    void BeginEditGroup();
    void EndEditGroup();
    void CheckSpelling();

    void SetBookmark(int n);
    void ClearBookmark(int n);        // n below 0 clears all ten
    void GotoBookmark(int n);
    bool IsBookmarkSet(int n) const;
    int LastSetBookmark() const;
    void ToggleBookmark(int n);

    QPoint GetCaretPos() const;       // x = column, y = line, both 0-based
    void SetCaretPos(const QPoint &position);
    int CharIndexFromPoint(int x, int y) const;   // memo units; -1 when outside the text
    void MoveCaretToPoint(int x, int y);
    void ToggleWordWrap();
    void ToggleGutter();

    // Words the live speller and the spelling dialog ask about; the owner may accept a word.
    bool IsWordAccepted(const QString &word);

    // The document store and view state swap behind TFileObject.
    QsciDocument CurrentDocument() const;
    void SwapDocument(const QsciDocument &document);
    std::array<int, BookmarkCount> &bookmarkColumns() { return m_bookmarkColumns; }

Q_SIGNALS:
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
    void focusInEvent(QFocusEvent *event) override;

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    qsizetype rawSelectionStart() const;
    qsizetype rawSelectionEnd() const;
    void replaceRawRange(qsizetype start, qsizetype end, const QByteArray &bytes);
    void prepareDocument();
    void onModified(int position, int modificationType, const char *text, int length, int linesAdded, int line,
                    int foldNow, int foldPrev, int token, int annotationLinesAdded);
    void scheduleSpelling();
    void checkVisibleSpelling();
    void shiftLines(int direction);

    QsciScintilla *m_editor = nullptr;
    std::unique_ptr<ScintillaLineSource> m_lineSource;
    std::unique_ptr<EditorPositions> m_positions;
    std::unique_ptr<LiveSpeller> m_speller;
    QString m_parserFile;
    QString m_parserFolder;
    bool m_liveSpell = false;
    bool m_spellingScheduled = false;
    std::array<int, BookmarkCount> m_bookmarkColumns{};
};

// One document's text store and view state while its tab is not active. Switching tabs swaps
// stores, so no text is copied and each document keeps its undo history, caret and scroll.
class TFileObject
{
public:
    TFileObject();
    ~TFileObject();
    TFileObject(const TFileObject &) = delete;
    TFileObject &operator=(const TFileObject &) = delete;

    // Takes the memo's store and gives the memo this object's (empty or older) store instead.
    void StoreFrom(TSynMemo &memo);
    bool WordWrap() const { return m_wordWrap; }
    // The line-end style of the stored document (CR LF for a new one). A QScintilla view imposes
    // its own style on every document it shows, so the object carries the document's style.
    LineEndStyle LineEnds() const { return m_lineEnds; }

    // Lends the stored document to another view (an invisible one) so that it can be read or
    // changed while its tab is inactive: the view gets the document, its line-end style and its
    // selection. TakeBackFrom keeps what the view changed (line ends, the selection as moved by
    // edits) and detaches the document from the view again.
    void LendTo(QsciScintilla &view) const;
    void TakeBackFrom(QsciScintilla &view);

private:
    friend void RestoreFileObject(TFileObject &object, TSynMemo &memo);
    void swapWith(TSynMemo &memo);

    std::unique_ptr<QsciDocument> m_document;
    int m_firstVisibleLine = 0;
    int m_xOffset = 0;
    long m_anchor = 0;
    long m_caret = 0;
    bool m_wordWrap = false;
    LineEndStyle m_lineEnds = LineEndStyle::CrLf;
    std::array<int, TSynMemo::BookmarkCount> m_bookmarkColumns{};
};

// Brings the document of the object back into the memo with its view state.
void RestoreFileObject(TFileObject &object, TSynMemo &memo);
