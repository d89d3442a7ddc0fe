/*
 * Keeps the areas of one image map as a QList<TAreaRec>, together with two indices into it, one
 * for the selection and one for hover. Every insertion funnels through Append, which copies in the
 * texts, builds the hit region, applies the regular colours, clears the selection and fires
 * RegenerateHTML. Removal shifts the two indices through IndexAfterRemoval. The clipboard is a
 * single TAreaRec that holds only geometry and texts, and Shape asNone marks it empty. Pointer
 * lookup tries every area's handles before any region.
 */
#include "imagemap/AreaMap.h"

namespace {

constexpr int PasteOffset = 8;

// Follows an index into the list across the removal of the entry at `removed`.
int IndexAfterRemoval(int index, int removed)
{
    if (index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}

} // namespace

AreaMap::AreaMap()
{
    // asNone is what CanPasteArea reads as an empty clipboard.
    m_clipboard.Shape = asNone;
}

void AreaMap::StartEmptyLists()
{
    m_areas.clear();
    m_hasLists = true;
    m_selectedIndex = -1;
    m_hoverIndex = -1;
}

const TAreaRec *AreaMap::Area(int index) const
{
    return index >= 0 && index < m_areas.size() ? &m_areas[index] : nullptr;
}

TAreaRec *AreaMap::Area(int index)
{
    return index >= 0 && index < m_areas.size() ? &m_areas[index] : nullptr;
}

void AreaMap::SetSelectedIndex(int index)
{
    m_selectedIndex = Area(index) ? index : -1;
}

void AreaMap::SetHoverIndex(int index)
{
    m_hoverIndex = Area(index) ? index : -1;
}

int AreaMap::Append(TAreaRec area, const TAreaTexts &texts)
{
    if (!m_hasLists)
        return -1;
    // The texts are copied into the record's TAreaTexts part, replacing whatever texts the
    // caller's record held.
    static_cast<TAreaTexts &>(area) = texts;
    // The region is built from the geometry at insertion. The record's Region is not rebuilt
    // anywhere in this class, so its geometry is expected to stay as added.
    area.Region = AreaGeometry::MakeRegion(area);
    area.GridColor = Colors.RegularGridColor;
    area.BoxColor = Colors.RegularBoxColor;
    m_areas.append(std::move(area));
    // The selection is cleared before the markup is rebuilt, so RegenerateHTML sees no selected
    // area.
    m_selectedIndex = -1;
    Regenerate();
    return Count() - 1;
}

int AreaMap::AddRectArea(int X1, int Y1, int X2, int Y2, const TAreaTexts &texts)
{
    TAreaRec area;
    area.Shape = asRectangle;
    area.Box = {X1, Y1, X2, Y2};
    return Append(std::move(area), texts);
}

int AreaMap::AddCircleArea(int X1, int Y1, int X2, int Y2, const TAreaTexts &texts)
{
    TAreaRec area;
    area.Shape = asCircle;
    area.Box = {X1, Y1, X2, Y2};
    return Append(std::move(area), texts);
}

int AreaMap::AddPolygonArea(bool Offset, const QList<QPoint> &Points, const TAreaTexts &texts)
{
    TAreaRec area;
    area.Shape = asPolygon;
    area.Points = Points;
    if (Offset)
        for (QPoint &p : area.Points)
            p += QPoint(PasteOffset, PasteOffset);
    return Append(std::move(area), texts);
}

int AreaMap::AddArea(const TAreaGeometry &geometry, const TAreaTexts &texts)
{
    const TAreaBox &b = geometry.Box;
    switch (geometry.Shape) {
    case asRectangle: return AddRectArea(b.X1, b.Y1, b.X2, b.Y2, texts);
    case asCircle: return AddCircleArea(b.X1, b.Y1, b.X2, b.Y2, texts);
    case asPolygon: return AddPolygonArea(false, geometry.Points, texts);
    case asNone: break;
    }
    return -1;
}

void AreaMap::RemoveArea(int index)
{
    // Out-of-range indices are ignored. The markup is not rebuilt here; DeleteSelectedArea does
    // that itself.
    if (!Area(index))
        return;
    m_areas.removeAt(index);
    m_selectedIndex = IndexAfterRemoval(m_selectedIndex, index);
    m_hoverIndex = IndexAfterRemoval(m_hoverIndex, index);
}

bool AreaMap::SetSelectedAreaText(TAreaTextField field, const QByteArray &text)
{
    TAreaRec *area = Area(m_selectedIndex);
    if (!area)
        return false;
    switch (field) {
    case atfName: area->Name = text; break;
    case atfHref: area->Href = text; break;
    case atfAlt: area->Alt = text; break;
    case atfTarget: area->Target = text; break;
    case atfStatusText: area->StatusText = text; break;
    }
    Regenerate();
    return true;
}

bool AreaMap::CopySelectedArea()
{
    const TAreaRec *area = Area(m_selectedIndex);
    if (!area)
        return false;
    // Resetting first leaves the clipboard's region and colours at their defaults; only geometry
    // and texts come from the area.
    m_clipboard = TAreaRec();
    static_cast<TAreaGeometry &>(m_clipboard) = *area;
    static_cast<TAreaTexts &>(m_clipboard) = *area;
    return true;
}

bool AreaMap::CutSelectedArea()
{
    // If the copy fails, && skips the delete, so nothing is removed without a selection.
    return CopySelectedArea() && DeleteSelectedArea();
}

bool AreaMap::DeleteSelectedArea()
{
    if (!Area(m_selectedIndex))
        return false;
    RemoveArea(m_selectedIndex);
    // RemoveArea has already turned the selection into -1; this sets it explicitly before the
    // markup is rebuilt.
    m_selectedIndex = -1;
    Regenerate();
    return true;
}

int AreaMap::PasteArea(bool inPlace)
{
    if (!CanPasteArea())
        return -1;
    const int d = inPlace ? 0 : PasteOffset;
    const TAreaBox &b = m_clipboard.Box;
    int index = -1;
    switch (m_clipboard.Shape) {
    // m_clipboard is passed as the texts, so the pasted area takes its name, href, alt, target and
    // status text.
    case asRectangle: index = AddRectArea(b.X1 + d, b.Y1 + d, b.X2 + d, b.Y2 + d, m_clipboard); break;
    case asCircle: index = AddCircleArea(b.X1 + d, b.Y1 + d, b.X2 + d, b.Y2 + d, m_clipboard); break;
    // The polygon gets the offset as a flag; AddPolygonArea adds the same 8 pixels to each point.
    case asPolygon: index = AddPolygonArea(d == PasteOffset, m_clipboard.Points, m_clipboard); break;
    case asNone: break;
    }
    if (index < 0)
        return -1;
    // Append cleared the selection and ran RegenerateHTML once; it runs again here with the new
    // area selected.
    m_selectedIndex = index;
    Regenerate();
    return index;
}

QString AreaMap::AreaHint(int index, int handle) const
{
    const TAreaRec *area = Area(index);
    if (!area)
        return {};
    const TAreaBox &b = area->Box;
    QString hint;
    switch (area->Shape) {
    case asRectangle: hint = QStringLiteral("Rectangle (%1,%2) (%3,%4)").arg(b.X1).arg(b.Y1).arg(b.X2).arg(b.Y2); break;
    case asCircle: {
        const QPoint centre = AreaGeometry::BoxCentre(b);
        // The radius comes from the width alone: box 40..60 gives centre 50 and radius 10.
        hint = QStringLiteral("Circle (%1,%2) Radius: %3").arg(centre.x()).arg(centre.y()).arg((b.X2 - b.X1) / 2);
        break;
    }
    case asPolygon: hint = QStringLiteral("Polygon with %1 points").arg(area->Points.size()); break;
    case asNone: hint = QStringLiteral("Unknown"); break;
    }
    if (handle > 0)
        hint += QStringLiteral("  [%1]").arg(handle);
    return hint;
}

AreaGeometry::HandleHit AreaMap::HitTestAreaHandles(int index, QPoint point) const
{
    const TAreaRec *area = Area(index);
    return area ? AreaGeometry::HitTestHandles(*area, point) : AreaGeometry::HandleHit();
}

int AreaMap::AreaIndexAtPoint(QPoint point) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_areas[i].Region.contains(point))
            return i;
    return -1;
}

TAreaHit AreaMap::AreaUnderPoint(QPoint point) const
{
    // Every area's handles are tried before any region, so a handle that pokes outside one area
    // still beats another area's interior.
    for (int i = 0; i < Count(); ++i) {
        const AreaGeometry::HandleHit handle = HitTestAreaHandles(i, point);
        if (handle.found())
            return {i, handle};
    }
    const int index = AreaIndexAtPoint(point);
    if (index < 0)
        return {};
    // This handle test can never succeed, because every area's handles were tried above, so Handle
    // is -1 here.
    return {index, HitTestAreaHandles(index, point)};
}

void AreaMap::Regenerate()
{
    // RegenerateHTML may be unset, in which case changes only update the model.
    if (RegenerateHTML)
        RegenerateHTML();
}
