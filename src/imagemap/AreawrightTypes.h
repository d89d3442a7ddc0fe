#pragma once
// The records of the image-map editor: drawing modes, area geometry and texts, picture information.
// All coordinates are picture pixels unless a name says otherwise.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

// The drawing mode of the panel and the shape of an area; the ordinals are stored in TAreaRec::Shape.
enum TAreaStyle : quint8 { asRectangle = 0, asCircle = 1, asPolygon = 2, asNone = 3 };

// TGraphicFileInfo::GraphicType values.
enum TGraphicType : quint8 {
    gtJPEG = 0,
    gtBitmap = 1,
    gtGIF = 2,
    gtPNG = 3,
    gtUnknown = 4,
};

struct TGraphicFileInfo {
    quint8 GraphicType = gtUnknown;
    QString FileName; // full path
    qint32 Width = 1; // 1 by 1 until a picture is loaded, so conversions never divide by 0
    qint32 Height = 1;
    qint32 ColorCount = 0; // the picture's "Color Depth"
    double Zoom = 1.0;     // factor of the displayed copy
};

// A rectangle, or the box a circle is inscribed in. Boxes made from the mouse hold the smaller
// values in X1/Y1; boxes read from a page keep the order the page gives.
struct TAreaBox {
    qint32 X1 = 0;
    qint32 Y1 = 0;
    qint32 X2 = 0;
    qint32 Y2 = 0;
    friend bool operator==(const TAreaBox &, const TAreaBox &) = default;
};

// The shape of an area: Box for rectangles and circles, Points for polygons.
struct TAreaGeometry {
    TAreaStyle Shape = asNone;
    TAreaBox Box;
    QList<QPoint> Points; // every vertex of a polygon, in order; no upper limit
    friend bool operator==(const TAreaGeometry &, const TAreaGeometry &) = default;
};

// The hit-test region of an area: the picture pixels its shape covers, the same pixels as the
// window system's region of the shape. Pixel (x, y) stands for the point (x, y); the outline (the
// polygon, the rectangle's corners or the ellipse drawn as a polygon) covers it by the winding
// rule; points on left and top edges are inside, points on right and bottom edges are not. The
// test takes time by the number of corners, not by the size of the shape.
class AreaRegion
{
public:
    AreaRegion() = default;
    explicit AreaRegion(const TAreaGeometry &geometry);
    bool contains(QPoint point) const;

private:
    TAreaStyle m_shape = asNone;
    QList<QPoint> m_outline;
};

// Which text SetSelectedAreaText changes.
enum TAreaTextField { atfName = 0, atfHref = 1, atfAlt = 2, atfTarget = 3, atfStatusText = 4 };

// The five texts of an area, kept whole as the bytes they were given.
struct TAreaTexts {
    QByteArray Name;
    QByteArray Href;
    QByteArray StatusText; // shown in the browser's status bar over the area
    QByteArray Alt;
    QByteArray Target;
    friend bool operator==(const TAreaTexts &, const TAreaTexts &) = default;
};

// One area of the map: its shape, its hit-test region, the colour pair it was last painted with
// and its texts.
struct TAreaRec : TAreaGeometry, TAreaTexts {
    AreaRegion Region;
    QColor GridColor;
    QColor BoxColor;
};

// The three colour pairs areas are painted with (grid = hatch colour, box = outline colour, drawn
// as its complement).
struct TAreaColors {
    QColor MouseOverGridColor = QColor(0xEC, 0x00, 0x00);
    QColor MouseOverBoxColor = QColor(0, 0, 0);
    QColor RegularGridColor = QColor(0xA0, 0xA0, 0xA0);
    QColor RegularBoxColor = QColor(0, 0, 0);
    QColor SelectedGridColor = QColor(0x00, 0x80, 0xFF);
    QColor SelectedBoxColor = QColor(0, 0, 0);
};
