/*
 * Holds the widget-free geometry and state rules of the flat button. The glyph count is derived
 * and clamped to 1 to 4, and GlyphCell picks a 1-based cell from the enabled, hot and pressed
 * state, with 0 meaning the whole picture. GlyphCellRect turns a cell into a slice of the picture.
 * PlaceCaption positions glyph and caption for each layout, and PickLook with Outlines chooses the
 * look and the outline rectangles it draws, inner ones last.
 */
#include "platform/FlatButtonRules.h"

namespace FlatButtonRules {

int ClampNumGlyphs(int numGlyphs)
{
    return qBound(1, numGlyphs, MaxGlyphs);
}

int NumGlyphsForGlyph(QSize glyph)
{
    // A non-positive height also avoids dividing by zero here.
    if (glyph.height() <= 0 || glyph.width() % glyph.height() != 0)
        return 1;
    const int quotient = glyph.width() / glyph.height();
    // A 80 x 16 picture has quotient 5, above MaxGlyphs, so it counts as a single glyph, not as
    // four cells and a spare.
    return quotient >= 1 && quotient <= MaxGlyphs ? quotient : 1;
}

int GlyphCell(int numGlyphs, bool enabled, bool hot, bool pressed)
{
    if (numGlyphs <= 1)
        return 0;
    int wanted = 1;
    if (!enabled)
        wanted = DisabledGlyphCell;
    else if (hot && pressed)
        wanted = 4;
    else if (hot)
        wanted = 3;
    // With two cells, a hot button wants cell 3, which does not exist, and shows cell 1; a
    // disabled one shows cell 2.
    return wanted <= numGlyphs ? wanted : 1;
}

QRect GlyphCellRect(QSize glyph, int numGlyphs, int cell)
{
    if (cell <= 0)
        return QRect(QPoint(0, 0), glyph);
    const int cellWidth = glyph.width() / ClampNumGlyphs(numGlyphs);
    // Cells are laid left to right; cell 3 of a 64 x 16 four-cell picture is x 32, width 16.
    return QRect((cell - 1) * cellWidth, 0, cellWidth, glyph.height());
}

int Diameter(TButtonOrientation orientation, QSize client)
{
    return orientation == TButtonOrientation::boVertical ? client.width() : client.height();
}

CaptionPlacement PlaceCaption(TGlyphLayout layout, QSize control, int diameter, QSize chosenCell, int textWidth)
{
    const bool hasCell = !chosenCell.isEmpty();
    const QSize cell = hasCell ? chosenCell : QSize(0, 0);
    const int w = control.width();
    const int h = control.height();
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    CaptionPlacement p{{0, 0, w, h}, centred, {}};
    switch (layout) {
    case TGlyphLayout::glGlyphLeft:
        // For a 75 x 25 button with a 16 x 16 cell, the glyph sits at (9, 4) and the centred text
        // starts at 25/4 + 5 = 11.
        p.glyph = {w / 8, h / 2 - cell.height() / 2};
        p.text = {diameter / 4 + 5, 0, w, h};
        // Only when the 48 pixels right of the glyph are too narrow for the caption is the text
        // started just past the glyph, at 27, and left-aligned.
        if (hasCell && w - cell.width() - p.glyph.x() - 2 < textWidth) {
            p.text = {cell.width() + w / 8 + 2, 0, w, h};
            p.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        break;
    case TGlyphLayout::glGlyphRight:
        p.glyph = {w - w / 4, h / 2 - cell.height() / 2};
        p.text = {0, 0, diameter / 4 + p.glyph.x(), h};
        // On the right layout with w 75 the glyph is at x 57; a caption wider than 55 ends at 55
        // and is right-aligned instead of centred in 0..63.
        if (hasCell && p.glyph.x() - 2 < textWidth) {
            p.text = {0, 0, p.glyph.x() - 2, h};
            p.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        break;
    // The top and bottom layouts move only the glyph; the caption keeps the whole button, centred.
    case TGlyphLayout::glGlyphTop: p.glyph = {w / 2 - cell.width() / 2, h / 8}; break;
    case TGlyphLayout::glGlyphBottom: p.glyph = {w / 2 - cell.width() / 2, h - h / 4}; break;
    }
    return p;
}

Look PickLook(bool designTime, bool pressed, bool hot, bool enabled)
{
    if (designTime)
        return Look::Hot;
    // Disabled always gives Normal, even while pressed or hot.
    if ((!pressed && !hot) || !enabled)
        return Look::Normal;
    return pressed ? Look::Pressed : Look::Hot;
}

QList<Outline> Outlines(Look look, bool elliptic, bool drawFrame, Edges c)
{
    if (look == Look::Normal) {
        // A normal look without DrawFrame draws no outlines at all, leaving only the background,
        // caption and glyph.
        if (!drawFrame)
            return {};
        return {{Outline::Frame, elliptic ? c : Edges{c.left + 2, c.top, c.right, c.bottom}}};
    }
    const Edges outer = elliptic ? c : Edges{c.left + 1, c.top, c.right, c.bottom};
    const Edges inner = elliptic ? Edges{c.left + 1, c.top + 1, c.right, c.bottom}
                                 : Edges{c.left + 2, c.top + 1, c.right, c.bottom};
    const Edges face = elliptic ? Edges{c.left + 1, c.top + 1, c.right - 1, c.bottom - 1}
                                : Edges{c.left + 2, c.top + 1, c.right - 1, c.bottom - 1};
    // Hot puts the top colour outside and the bottom colour inside, which looks raised; Pressed
    // swaps them and looks sunk. The face fills in last, one pixel in.
    const auto first = look == Look::Hot ? Outline::TopColor : Outline::BottomColor;
    const auto second = look == Look::Hot ? Outline::BottomColor : Outline::TopColor;
    return {{first, outer}, {second, inner}, {Outline::Face, face}};
}

} // namespace FlatButtonRules
