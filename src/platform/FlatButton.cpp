/*
 * Paints and drives the flat glyph button. Mouse enter, leave, press and release events set the
 * hot and pressed flags. Each paint asks FlatButtonRules for the glyph cell, the caption and glyph
 * placement, the look and its outlines, then draws them with the widget's colours. Property
 * setters repaint only when a value actually changes, and the glyph setter also derives the cell
 * count from the picture's proportions.
 */
#include "platform/FlatButton.h"

#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

using namespace FlatButtonRules;

TkxFlatBtn::TkxFlatBtn(QWidget *parent)
    : QAbstractButton(parent), m_frameColor(palette().color(QPalette::Dark)),
      m_topColor(palette().color(QPalette::Light)), m_bottomColor(palette().color(QPalette::Dark))
{
    // The button never takes keyboard focus, so clicking it leaves focus where it was in the
    // dialog.
    setFocusPolicy(Qt::NoFocus);
    // WA_Hover makes Qt repaint the widget as the mouse enters and leaves, on top of the explicit
    // updates below.
    setAttribute(Qt::WA_Hover);
    resize(75, 25);
    // Clearing the pressed flag on clicked ensures the next paint after a click shows the hot look
    // and not the sunk one.
    connect(this, &QAbstractButton::clicked, this, [this] { m_pressed = false; });
}

template <typename T>
void TkxFlatBtn::assign(T &field, const T &value)
{
    // An unchanged value causes no repaint; this needs operator== on T, which every property type
    // used here provides.
    if (field == value)
        return;
    field = value;
    update();
}

void TkxFlatBtn::SetCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption); // also binds the caption's accelerator key
    update();
}

void TkxFlatBtn::SetDrawFrame(bool on)
{
    assign(m_drawFrame, on);
}
void TkxFlatBtn::SetFrameColor(const QColor &color)
{
    assign(m_frameColor, color);
}
void TkxFlatBtn::SetGlyphLayout(TGlyphLayout layout)
{
    assign(m_glyphLayout, layout);
}
void TkxFlatBtn::SetButtonOrientation(TButtonOrientation orientation)
{
    assign(m_orientation, orientation);
}
void TkxFlatBtn::SetA3DTopCl(const QColor &color)
{
    assign(m_topColor, color);
}
void TkxFlatBtn::SetA3DBotCl(const QColor &color)
{
    assign(m_bottomColor, color);
}
void TkxFlatBtn::SetElliptic(bool on)
{
    assign(m_elliptic, on);
}

void TkxFlatBtn::SetNumGlyphs(int numGlyphs)
{
    assign(m_numGlyphs, ClampNumGlyphs(numGlyphs));
}

void TkxFlatBtn::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    // A null or zero-height picture keeps the previous cell count; otherwise a 64 x 16 picture
    // gives 4 cells and a 50 x 16 one gives 1.
    if (!m_glyph.isNull() && m_glyph.height() > 0)
        m_numGlyphs = NumGlyphsForGlyph(m_glyph.size());
    update();
}

int TkxFlatBtn::currentCell() const
{
    return GlyphCell(m_numGlyphs, isEnabled(), m_hot, m_pressed);
}

void TkxFlatBtn::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // A disabled button never becomes hot, so it keeps the normal look while the mouse passes over
    // it.
    if (!isEnabled())
        return;
    m_hot = true;
    m_pressed = false;
    update();
}

void TkxFlatBtn::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (!isEnabled())
        return;
    m_hot = false;
    m_pressed = false;
    update();
}

void TkxFlatBtn::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_hot = true;
    update();
}

void TkxFlatBtn::mouseReleaseEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    // The flag is cleared before the base handler, which may emit clicked, so slots reacting to
    // the click already see the button as released.
    if (left)
        m_pressed = false;
    QAbstractButton::mouseReleaseEvent(event);
    // It repaints only when the left button is released inside the button while it is hot, where
    // the look changes from pressed to hot.
    if (left && rect().contains(event->position().toPoint()) && m_hot)
        update();
}

void TkxFlatBtn::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // The look, the glyph cell and the caption colours all depend on the enabled state, so that
    // change needs a repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void TkxFlatBtn::drawCaption(QPainter &painter, QRect textRect, Qt::Alignment alignment) const
{
    const int flags = int(alignment) | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, flags, text());
        return;
    }
    // The disabled caption is engraved: a light copy first, then a dark copy one pixel up and to
    // the left over it.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(textRect, flags, text());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(textRect.translated(-1, -1), flags, text());
}

void TkxFlatBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Edges client{0, 0, width(), height()};
    const int diameter = Diameter(m_orientation, size());
    const int cell = currentCell();
    const QRect cellRect = m_glyph.isNull() ? QRect() : GlyphCellRect(m_glyph.size(), m_numGlyphs, cell);
    painter.setFont(font());
    const int textWidth = painter.fontMetrics().horizontalAdvance(text());
    // The placement uses the size of the cell actually drawn, or an empty size without a glyph, so
    // the text moves aside only for a real picture.
    const CaptionPlacement placement = PlaceCaption(m_glyphLayout, size(), diameter, cellRect.size(), textWidth);
    const Look look = PickLook(false, m_pressed, m_hot, isEnabled());

    const QWidget *owner = window();
    // Filling with the window's background, not the button colour, makes the normal look blend
    // flat into the surrounding dialog.
    painter.fillRect(rect(), owner->palette().color(owner->backgroundRole()));

    QRect textRect = placement.text.toRect();
    QPoint glyphAt = placement.glyph;
    if (look == Look::Pressed) {
        // Shifting only the left and top by 2 shrinks the text box rather than moving it, while
        // the glyph moves by 2 both ways; together they give the sunk look.
        textRect.setLeft(textRect.left() + 2);
        textRect.setTop(textRect.top() + 2);
        glyphAt += QPoint(2, 2);
    }
    drawCaption(painter, textRect, placement.alignment);

    painter.setBrush(Qt::NoBrush);
    for (const Outline &outline : Outlines(look, m_elliptic, m_drawFrame, client)) {
        QColor color;
        switch (outline.role) {
        case Outline::Frame: color = m_frameColor; break;
        case Outline::TopColor: color = m_topColor; break;
        case Outline::BottomColor: color = m_bottomColor; break;
        case Outline::Face: color = palette().color(QPalette::Button); break;
        }
        painter.setPen(QPen(color, 1));
        // The outline covers the pixels from left/top up to, not including, right/bottom.
        const QRect r = outline.edges.toRect().adjusted(0, 0, -1, -1);
        if (m_elliptic)
            painter.drawRoundedRect(r, diameter / 2.0, diameter / 2.0);
        else
            painter.drawRect(r);
    }
    if (cellRect.isEmpty())
        return;
    QPixmap glyph = m_glyph.copy(cellRect);
    // A picture without a cell of its own for the disabled look is greyed as the style greys icons,
    // so that a disabled button does not look usable.
    if (!isEnabled() && cell != DisabledGlyphCell) {
        QStyleOption option;
        option.initFrom(this);
        glyph = style()->generatedIconPixmap(QIcon::Disabled, glyph, &option);
    }
    painter.drawPixmap(glyphAt, glyph);
}
