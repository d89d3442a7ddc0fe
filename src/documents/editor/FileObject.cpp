/*
 * Moves a document's text store and view state between the visible memo and a stored object by
 * swapping stores, and lends a stored document to another view and takes it back. The memo's
 * selection, scroll, wrap and line-end style are read before a swap and reapplied after it,
 * because a view applies its own settings to whatever document it shows.
 */
#include "documents/editor/FileObject.h"

#include "documents/editor/ScintillaBytes.h"

#include <Qsci/qscidocument.h>
#include <Qsci/qsciscintilla.h>

TFileObject::TFileObject() : m_document(std::make_unique<QsciDocument>())
{
}

TFileObject::~TFileObject() = default;

void TFileObject::swapWith(TSynMemo &memo)
{
    // The shown document and charset are read before the swap replaces them.
    const QsciDocument showing = memo.CurrentDocument();
    const PageCharset showingCharset = memo.Charset();
    memo.m_charset = m_charset; // applied by the swap
    memo.SwapDocument(*m_document);
    *m_document = showing;
    m_charset = showingCharset;
    // Bookmark columns follow their document across the swap.
    std::swap(m_bookmarkColumns, memo.bookmarkColumns());
}

void TFileObject::StoreFrom(TSynMemo &memo)
{
    QsciScintilla *editor = memo.Editor();
    // The view state is read first, since after the swap the memo shows the other document.
    m_firstVisibleLine = int(editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    m_xOffset = int(editor->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET));
    m_anchor = editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    m_caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    m_wordWrap = memo.WordWrap();
    m_lineEnds = memo.DocumentLineEnds();
    swapWith(memo);
}

void TFileObject::LendTo(QsciScintilla &view) const
{
    view.setDocument(*m_document);
    ScintillaBytes::ApplyCharset(view, m_charset);
    // The charset, line-end style and selection are applied after setDocument, so that they act on
    // the lent document.
    ScintillaBytes::SetLineEnds(view, m_lineEnds);
    view.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(m_anchor), m_caret);
}

void TFileObject::TakeBackFrom(QsciScintilla &view)
{
    m_lineEnds = ScintillaBytes::LineEnds(view);
    m_anchor = view.SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    m_caret = view.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The line ends and selection are read first; showing an empty document then detaches the
    // stored one.
    view.setDocument(QsciDocument());
}

void RestoreFileObject(TFileObject &object, TSynMemo &memo)
{
    QsciScintilla *editor = memo.Editor();
    // Painting is held off so that the intermediate states between the swap and the restored
    // scroll are never shown.
    editor->setUpdatesEnabled(false);
    object.swapWith(memo);
    ScintillaBytes::SetLineEnds(*editor, object.m_lineEnds);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(object.m_anchor), object.m_caret);
    // The wrap is set to the opposite value and then back, so that the setting changes even when
    // the memo already holds the stored value.
    memo.SetWordWrap(!object.m_wordWrap);
    memo.SetWordWrap(object.m_wordWrap);
    // The scroll is set last, after the wrap has laid out the lines and after the selection, which
    // brings the caret into view.
    editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                          static_cast<unsigned long>(object.m_firstVisibleLine));
    editor->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, static_cast<unsigned long>(object.m_xOffset));
    editor->setUpdatesEnabled(true);
    editor->update();
}
