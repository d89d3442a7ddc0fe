#pragma once
// The source editor's change notices, made from the notices the editing component sends just
// before each change. The component's own after-change notice, once it reaches the widget, makes
// the widget count the characters from the start of the text up to the change for its screen-reader
// support, whether or not a screen reader listens: a key near the end of a big page would cost
// time in proportion to the page. So the editor lets through only the before-change notices (and
// the after-change ones too while a screen reader is active, which then needs them); what must be
// known at once is told at the before-notice, what must see the changed text is told once the
// event that made the changes is done, all its changes in one notice.
#include <Qsci/qsciscintillabase.h>

#include <QObject>
#include <QtGlobal>

class QsciScintilla;

class EditorChangeNotices : public QObject
{
    Q_OBJECT

public:
    // The notices the editor runs with while no screen reader is active.
    static constexpr int EventMask = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

    explicit EditorChangeNotices(QsciScintilla *editor);

signals:
    // A change is about to be made at this byte offset; the text is still as it was, and nothing
    // before the offset will move.
    void changing(qsizetype start);
    // The text changed: [start, start + extent) in bytes of the text as it is now covers every
    // change since the last notice (extent 0 where text was only removed).
    void changed(qsizetype start, qsizetype extent);

private:
    void onModified(int position, int modificationType, const char *text, int length, int linesAdded, int line,
                    int foldNow, int foldPrev, int token, int annotationLinesAdded);
    void applyEventMask();
    void deliver();

    QsciScintilla *m_editor;
    bool m_screenReader = false;
    bool m_pending = false;
    // The changed range so far: its start, and the length of the text after it that no change
    // has touched (which stays put whatever changes before it).
    qsizetype m_start = 0;
    qsizetype m_untouchedTail = 0;
};
