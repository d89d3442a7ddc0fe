#pragma once
#include "common/PageCharset.h"
#include "documents/editor/EditorPositions.h"
#include "documents/editor/SynMemo.h"

#include <array>
#include <memory>

class QsciDocument;
class QsciScintilla;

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
    // The stored document's encoding (UTF-8 for a new one); it goes with the document into a view.
    const PageCharset &Charset() const { return m_charset; }
    void SetCharset(const PageCharset &charset) { m_charset = charset; }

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
    PageCharset m_charset;
    std::array<int, TSynMemo::BookmarkCount> m_bookmarkColumns{};
};

// Brings the document of the object back into the memo with its view state.
void RestoreFileObject(TFileObject &object, TSynMemo &memo);
