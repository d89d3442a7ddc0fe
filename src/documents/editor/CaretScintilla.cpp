#include "documents/editor/CaretScintilla.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>

namespace {

QRgb fromBgr(long bgr)
{
    return qRgb(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// The desktop's caret flash time is a whole cycle, shown and hidden; none (0) keeps it shown.
int blinkPhaseMs()
{
    return std::max(0, QGuiApplication::styleHints()->cursorFlashTime() / 2);
}

} // namespace

CaretScintilla::CaretScintilla(QWidget *parent) : QsciScintilla(parent)
{
    // The caret's pixels are inverted into what the component painted last: the window must keep
    // those between paints rather than fill them with the background first. The component paints
    // every pixel it is asked for anyway.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_blink.callOnTimeout(this, &CaretScintilla::blink);
    // Queued: the component tells of moves while it paints, and its caret settings must not
    // change in the middle of that. Not every change of the selection's kind is told as a move,
    // but each is painted.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this,
            [this](int updated) {
                followComponent(updated & (QsciScintillaBase::SC_UPDATE_SELECTION | QsciScintillaBase::SC_UPDATE_CONTENT));
            },
            Qt::QueuedConnection);
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, [this] { followComponent(false); }, Qt::QueuedConnection);
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] { followComponent(true); });
    followComponent(true);
}

long CaretScintilla::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return SendScintilla(message, wParam, lParam);
}

bool CaretScintilla::plainCaret() const
{
    return !m_dragging && send(SCI_GETSELECTIONS) == 1 && send(SCI_GETOVERTYPE) == 0;
}

QRect CaretScintilla::CaretRect() const
{
    const int width = int(send(SCI_GETCARETWIDTH));
    if (!m_ownCaret || !hasFocus() || width <= 0)
        return {};
    const long position = send(SCI_GETCURRENTPOS);
    const long line = send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const int x = int(send(SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(send(SCI_POINTYFROMPOSITION, 0, position));
    const int lineStartX = int(send(SCI_POINTXFROMPOSITION, 0, send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line))));
    // As the component draws it: over the edge of the two characters' cells, one pixel into the
    // one before, except at the start of a line.
    const QRect caret(x > lineStartX ? x - 1 : x, y, width, int(send(SCI_TEXTHEIGHT, static_cast<unsigned long>(line))));
    int textLeft = int(send(SCI_GETMARGINLEFT));
    const long margins = send(SCI_GETMARGINS);
    for (long margin = 0; margin < margins; ++margin)
        textLeft += int(send(SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin)));
    const int textRight = viewport()->width() - int(send(SCI_GETMARGINRIGHT));
    return caret & QRect(QPoint(textLeft, 0), QPoint(textRight - 1, viewport()->height() - 1));
}

// A blink reads nothing of the component: where the caret is and its colour are read again at
// every change the component tells of or paints, and at every change of the keyboard's place.
void CaretScintilla::readCaret()
{
    m_caret = CaretRect();
    m_caretInversion = inversion();
}

QRegion CaretScintilla::wantedInversion() const
{
    return m_shown ? QRegion(m_caret) : QRegion();
}

void CaretScintilla::followComponent(bool restart)
{
    const bool own = plainCaret();
    if (own != m_ownCaret) {
        m_ownCaret = own;
        send(SCI_SETCARETSTYLE, own ? CARETSTYLE_INVISIBLE : CARETSTYLE_LINE);
    }
    // The component's blink would repaint its caret's line, which shows nothing of its own now.
    send(SCI_SETCARETPERIOD, own ? 0 : static_cast<unsigned long>(blinkPhaseMs()));
    if (restart || !own || !hasFocus())
        restartBlink();
    readCaret();
    const QRegion change = m_inverted.xored(wantedInversion());
    if (!change.isEmpty())
        viewport()->update(change);
}

void CaretScintilla::restartBlink()
{
    m_shown = true;
    const int phase = blinkPhaseMs();
    if (m_ownCaret && hasFocus() && phase > 0)
        m_blink.start(phase);
    else
        m_blink.stop();
}

void CaretScintilla::blink()
{
    // Painted at once rather than at the next turn of the event loop: a blink wakes the program
    // once, not twice.
    m_shown = !m_shown;
    const QRegion change = m_inverted.xored(wantedInversion());
    if (!change.isEmpty())
        viewport()->repaint(change);
}

// What the caret's pixels are inverted with: the caret's colour where it stands on the background
// of the character it is at (or the caret line's, where that shows) gives exactly that colour
// there, and inverts the strokes of a character it crosses.
QRgb CaretScintilla::inversion() const
{
    const long position = send(SCI_GETCURRENTPOS);
    const long style = send(SCI_GETSTYLEAT, static_cast<unsigned long>(position));
    const long back = send(SCI_GETCARETLINEVISIBLE) ? send(SCI_GETCARETLINEBACK)
                                                     : send(SCI_STYLEGETBACK, static_cast<unsigned long>(style));
    const QRgb difference = (fromBgr(send(SCI_GETCARETFORE)) ^ fromBgr(back)) & RGB_MASK;
    return difference ? difference : RGB_MASK;
}

void CaretScintilla::invert(QPainter &painter, const QRegion &region) const
{
    if (region.isEmpty())
        return;
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const QRect &rect : region)
        painter.fillRect(rect, QColor::fromRgb(m_inversion));
}

// A paint for the screen draws into the pixels the window keeps; one for QWidget::render or grab
// draws into a picture of its own.
bool CaretScintilla::paintsOnScreen(const QPainter &painter) const
{
    QBackingStore *store = viewport()->window()->backingStore();
    return store && painter.paintEngine() && painter.paintEngine()->paintDevice() == store->paintDevice();
}

void CaretScintilla::paintEvent(QPaintEvent *event)
{
    const QRegion painted = event->region();
    // A paint that covers no more than the caret's pixels, as they are and as they should be, is
    // the blink's or the caret's own: the component changed nothing there (what it changes, it
    // repaints by whole lines), and the window still holds what it painted beneath the caret.
    const QRegion wanted = wantedInversion();
    if ((painted - (m_inverted | wanted)).isEmpty()) {
        QPainter painter(viewport());
        if (paintsOnScreen(painter)) {
            invertTo(painter, painted, wanted);
            return;
        }
    }
    QsciScintilla::paintEvent(event);
    QPainter painter(viewport());
    if (!paintsOnScreen(painter)) {
        // A picture of the editor shows what the screen does.
        invert(painter, m_inverted & painted);
        return;
    }
    m_inverted -= painted;
    readCaret();
    invertTo(painter, painted, wantedInversion());
}

// Inverts what this paint can reach of the difference between the pixels inverted and the ones
// that should be, and asks for a paint of the rest.
void CaretScintilla::invertTo(QPainter &painter, const QRegion &painted, const QRegion &wanted)
{
    const QRegion flip = m_inverted.xored(wanted) & painted;
    // Pixels inverted one way are restored the same way.
    if (m_inverted.isEmpty())
        m_inversion = m_caretInversion;
    if (!flip.isEmpty()) {
        invert(painter, flip);
        m_inverted ^= flip;
    }
    if (m_inverted != wanted)
        viewport()->update(m_inverted.xored(wanted));
}

void CaretScintilla::focusInEvent(QFocusEvent *event)
{
    QsciScintilla::focusInEvent(event);
    m_dragging = false;
    followComponent(true);
}

void CaretScintilla::focusOutEvent(QFocusEvent *event)
{
    QsciScintilla::focusOutEvent(event);
    followComponent(true);
}

void CaretScintilla::keyPressEvent(QKeyEvent *event)
{
    // The overwrite key changes the caret's kind without moving it. (A drop another part of the
    // editor took in ends the drag too.)
    QsciScintilla::keyPressEvent(event);
    m_dragging = false;
    followComponent(false);
}

void CaretScintilla::dragEnterEvent(QDragEnterEvent *event)
{
    // The component shows where the text would go with a caret of its own.
    m_dragging = true;
    followComponent(false);
    QsciScintilla::dragEnterEvent(event);
}

void CaretScintilla::dragLeaveEvent(QDragLeaveEvent *event)
{
    QsciScintilla::dragLeaveEvent(event);
    m_dragging = false;
    followComponent(true);
}

void CaretScintilla::dropEvent(QDropEvent *event)
{
    QsciScintilla::dropEvent(event);
    m_dragging = false;
    followComponent(true);
}
