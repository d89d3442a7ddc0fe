#pragma once
// The arithmetic of the flat glyph button: how many cells a glyph holds, which cell a state shows,
// where caption and glyph go, which look is painted and which outlines it draws. Kept free of
// widgets so it can be checked directly. Rectangles are given as left, top, right, bottom with the
// right and bottom edges exclusive, as the painting code draws them.
#include <QList>
#include <QRect>
#include <QSize>
#include <Qt>

enum class TGlyphLayout { glGlyphLeft, glGlyphRight, glGlyphTop, glGlyphBottom };
enum class TButtonOrientation { boHorizontal, boVertical };

namespace FlatButtonRules {

constexpr int MaxGlyphs = 4;

struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
    QRect toRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const Edges &) const = default;
};

// A stored NumGlyphs value: 1 to 4, larger values become 4, smaller ones 1.
int ClampNumGlyphs(int numGlyphs);
// NumGlyphs implied by a new glyph: width div height when the width is an exact multiple of the
// height and the quotient is 1 to 4, else 1.
int NumGlyphsForGlyph(QSize glyph);

// The cell (1-based) the button shows; 0 means the whole glyph (a single-cell glyph).
// Disabled shows cell 2, hot cell 3, hot and pressed cell 4, otherwise cell 1; a state whose cell
// the glyph does not have falls back to cell 1, so the glyph never vanishes.
int GlyphCell(int numGlyphs, bool enabled, bool hot, bool pressed);
inline constexpr int DisabledGlyphCell = 2;
// The part of the glyph picture a cell covers (cell 0: the whole picture).
QRect GlyphCellRect(QSize glyph, int numGlyphs, int cell);

// Width and height of the corner ellipse: the client width for a vertical button, else its height.
int Diameter(TButtonOrientation orientation, QSize client);

struct CaptionPlacement {
    Edges text;
    Qt::Alignment alignment;
    QPoint glyph;
};
// Where caption and glyph go. `cell` is the size of the chosen cell, empty when there is none;
// `textWidth` the caption's width in the button's font.
CaptionPlacement PlaceCaption(TGlyphLayout layout, QSize control, int diameter, QSize cell, int textWidth);

enum class Look { Normal, Hot, Pressed };
Look PickLook(bool designTime, bool pressed, bool hot, bool enabled);

// One outline of a look: which colour it takes and its corners.
struct Outline {
    enum Role { Frame, TopColor, BottomColor, Face };
    Role role;
    Edges edges;
    bool operator==(const Outline &) const = default;
};
// The outlines of a look over the client rectangle, in drawing order; rounded when elliptic,
// else plain rectangles with their own corners.
QList<Outline> Outlines(Look look, bool elliptic, bool drawFrame, Edges client);

} // namespace FlatButtonRules
