/*
 * Keeps the component's notice mask in step with whether a screen reader listens, and turns each
 * before-change notice into an immediate changing signal. It also merges the changes made during
 * one event into a pending range, held as a start and an untouched tail, which deliver later
 * reports as a single changed signal in offsets of the text as it is then.
 */
#include "documents/editor/EditorChangeNotices.h"
#include "documents/editor/EditorScreenReader.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

// The widget's own after-change notices, wanted only while a screen reader listens.
constexpr int ScreenReaderEvents = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;

qsizetype editorLength(QsciScintilla *editor)
{
    return editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

} // namespace

EditorChangeNotices::EditorChangeNotices(QsciScintilla *editor) : QObject(editor), m_editor(editor)
{
    // The watcher is owned by this object, and the mask is applied from the current state before
    // any state change can arrive through the connection below.
    auto *screenReader = new EditorScreenReader(editor, this);
    m_screenReader = EditorScreenReader::Listening();
    applyEventMask();
    connect(screenReader, &EditorScreenReader::listeningChanged, this, [this](bool listening) {
        m_screenReader = listening;
        applyEventMask();
    });
    connect(m_editor, &QsciScintillaBase::SCN_MODIFIED, this, &EditorChangeNotices::onModified);
}

void EditorChangeNotices::applyEventMask()
{
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                            static_cast<unsigned long>(EventMask | (m_screenReader ? ScreenReaderEvents : 0)));
}

void EditorChangeNotices::onModified(int position, int modificationType, const char *, int length, int, int, int,
                                     int, int, int)
{
    const bool inserting = modificationType & QsciScintillaBase::SC_MOD_BEFOREINSERT;
    if (!inserting && !(modificationType & QsciScintillaBase::SC_MOD_BEFOREDELETE))
        return; // an after-change notice, let through for a screen reader
    const qsizetype lengthBefore = editorLength(m_editor);
    // The bytes after the change that it leaves alone, measured before it is made: with 100 bytes,
    // inserting at 20 leaves a tail of 80, and deleting 5 at 20 leaves 75.
    const qsizetype tail = inserting ? lengthBefore - position : lengthBefore - position - length;
    m_start = m_pending ? std::min<qsizetype>(m_start, position) : position;
    // A later change narrows the range: the earliest start and the shortest untouched tail both
    // win.
    m_untouchedTail = m_pending ? std::min(m_untouchedTail, tail) : tail;
    emit changing(position);
    if (!m_pending) {
        m_pending = true;
        // Queued, so deliver runs only after the event that made the changes has finished;
        // m_pending allows a single queued call per batch.
        QMetaObject::invokeMethod(this, &EditorChangeNotices::deliver, Qt::QueuedConnection);
    }
}

void EditorChangeNotices::deliver()
{
    if (!m_pending)
        return;
    m_pending = false;
    // Kept within the text now shown, which another document may have replaced meanwhile.
    const qsizetype length = editorLength(m_editor);
    const qsizetype start = std::min(m_start, length);
    // In the deletion example the text now holds 95 bytes, so the extent is 95 - 75 - 20 = 0.
    emit changed(start, std::clamp<qsizetype>(length - m_untouchedTail - start, 0, length - start));
}
