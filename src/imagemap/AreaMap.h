#pragma once
// The model of one image map: its areas in map order (the order of the area lines in the markup),
// the selection and the area under the pointer, the one-slot area clipboard and the map-wide values.
// Painting and the mouse live in TAreawrightPanel; this class knows only picture pixels.
#include "imagemap/AreaGeometry.h"
#include "imagemap/AreawrightTypes.h"

#include <QList>

#include <functional>

// Where AreaUnderPoint found an area: its index and the handle under the point (-1 when the point
// is only inside the area's region).
struct TAreaHit {
    int Index = -1;
    AreaGeometry::HandleHit Handle;
    bool found() const { return Index >= 0; }
};

class AreaMap
{
public:
    AreaMap();

    // Map-wide values. MapName, Border and the clipboard outlive ClearAreas.
    QByteArray MapName = "NotNamed";
    qint32 Border = 0;
    QByteArray DefaultURL; // empty: no default area
    QByteArray DefaultTarget;
    TAreaColors Colors;

    // Runs after every change that alters the map's markup (adding, cutting, deleting, pasting an
    // area, changing an area's text).
    std::function<void()> RegenerateHTML;

    // The lists come into being with the first picture or the first cleared map; until then the
    // map counts as having no areas and every area operation does nothing.
    bool HasAreaLists() const { return m_hasLists; }
    // Removes every area and starts empty lists; the selection and the hover area become none.
    void StartEmptyLists();

    int Count() const { return int(m_areas.size()); }
    const QList<TAreaRec> &Areas() const { return m_areas; }
    const TAreaRec *Area(int index) const;
    TAreaRec *Area(int index);

    int SelectedIndex() const { return m_selectedIndex; }
    const TAreaRec *SelectedArea() const { return Area(m_selectedIndex); }
    // An index outside the list selects nothing.
    void SetSelectedIndex(int index);
    int HoverIndex() const { return m_hoverIndex; }
    const TAreaRec *HoverArea() const { return Area(m_hoverIndex); }
    void SetHoverIndex(int index);

    // Append an area in the regular colours and return its index (-1 before the lists exist).
    // Each clears the selection and then rebuilds the markup.
    int AddRectArea(int X1, int Y1, int X2, int Y2, const TAreaTexts &texts = {});
    int AddCircleArea(int X1, int Y1, int X2, int Y2, const TAreaTexts &texts = {});
    // Copies every point; with Offset, each moved by (8, 8).
    int AddPolygonArea(bool Offset, const QList<QPoint> &Points, const TAreaTexts &texts = {});
    // One of the three above by the geometry's shape (a polygon without offset).
    int AddArea(const TAreaGeometry &geometry, const TAreaTexts &texts);
    // Removes the area without rebuilding the markup; the selection and the hover area follow it.
    void RemoveArea(int index);

    // The operations on the selection do nothing (and return false) without one.
    bool SetSelectedAreaText(TAreaTextField field, const QByteArray &text);
    bool CopySelectedArea();
    bool CutSelectedArea();
    bool DeleteSelectedArea();
    // Appends the clipboard area moved by (8, 8), or in place when `inPlace` (the Shift key is
    // down), and selects it; -1 when the clipboard is empty.
    int PasteArea(bool inPlace);
    bool CanPasteArea() const { return m_clipboard.Shape != asNone; }
    const TAreaRec &AreaClipboard() const { return m_clipboard; }

    // The texts the panel shows for an area: "Rectangle (x1,y1) (x2,y2)", "Circle (cx,cy) Radius: r",
    // "Polygon with n points", followed by "  [handle]" for a handle above 0. Empty for an index
    // outside the list.
    QString AreaHint(int index, int handle) const;
    AreaGeometry::HandleHit HitTestAreaHandles(int index, QPoint point) const;
    // The first area, in list order, whose region holds the point; -1 when none does.
    int AreaIndexAtPoint(QPoint point) const;
    // An area with a handle under the point wins over one whose region merely holds the point;
    // otherwise the earliest area in the list wins.
    TAreaHit AreaUnderPoint(QPoint point) const;

private:
    int Append(TAreaRec area, const TAreaTexts &texts);
    void Regenerate();

    bool m_hasLists = false;
    QList<TAreaRec> m_areas;
    int m_selectedIndex = -1;
    int m_hoverIndex = -1;
    TAreaRec m_clipboard;
};
