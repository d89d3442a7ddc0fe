#pragma once
// The editing component with a caret painted by the editor itself. The component repaints the
// caret's whole line at each blink, and that line's text with it: twice a second, all the while
// the editor sits idle. Here the component paints no caret; the plain caret is inverted into the
// pixels the component painted last (the window keeps them between paints), so that a blink
// changes only the caret's own few pixels and asks nothing of the component. The caret blinks at
// the desktop's flash time, restarts shown at every move, change and focus, and shows only while
// the editor has the keyboard, as the component's own did. Where the component's caret shows
// more than a plain caret (a rectangular or multiple selection, the overwrite caret, the caret
// that follows a drag), the component paints and blinks it itself, as before.
#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QTimer>

class QPainter;

class CaretScintilla : public QsciScintilla
{
    Q_OBJECT

public:
    explicit CaretScintilla(QWidget *parent = nullptr);

    // Where the editor's own caret belongs in the viewport now, whatever the blink's phase: empty
    // while it shows none (no keyboard, the caret scrolled out of sight, the component's caret).
    QRect CaretRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    bool plainCaret() const;
    void followComponent(bool restartBlink);
    void restartBlink();
    void blink();
    // The pixels that should be inverted now: the caret in its shown phase, else none.
    void readCaret();
    QRegion wantedInversion() const;
    QRgb inversion() const;
    void invert(QPainter &painter, const QRegion &region) const;
    void invertTo(QPainter &painter, const QRegion &painted, const QRegion &wanted);
    bool paintsOnScreen(const QPainter &painter) const;

    QTimer m_blink;
    bool m_shown = true;       // the blink's phase
    bool m_ownCaret = false;   // the component's caret is hidden and this one painted
    bool m_dragging = false;
    // The pixels of the viewport inverted on screen now (in the window's kept pixels).
    QRegion m_inverted;
    QRgb m_inversion = RGB_MASK;
    // Where the caret belongs and what it is inverted with there, as last read from the component.
    QRect m_caret;
    QRgb m_caretInversion = RGB_MASK;
};
